// Ogg Vorbis files through the sample loader: frames within the limit, or an empty sample.
// Damaged files mostly fail their page checksums; run with -only_ascii=0 and seeds whose
// mutations keep them (the generated samples), and the loader's own checks do the rest.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "samples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint32_t kLimit = 10 * 44100;
    Sample s = decodeSampleBytes(std::string(reinterpret_cast<const char*>(data), size), kLimit);
    if ((s.frames == 0) != (s.data == nullptr) || s.frames > kLimit) std::abort();
    freeSample(s);
    return 0;
}
