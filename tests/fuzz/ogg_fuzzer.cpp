// Ogg Vorbis files through the sample loader: frames within the limit, or an empty sample.
// Most mutations break a page checksum and stop at the loader's first check; the page
// checksums are made good again first, as a crafted file has them, so the mutations reach
// the decoder itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/engine/audio/ogg_pages.h"
#include "engine/audio/samples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint32_t kLimit = 10 * 44100;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    fixPageChecksums(bytes);
    Sample s = decodeSampleBytes(bytes, kLimit);
    if ((s.frames == 0) != (s.data == nullptr) || s.frames > kLimit) std::abort();
    freeSample(s);
    return 0;
}
