// WAV files through the sample reader: frames within the limit, or an empty sample with a
// reason; a reason never comes with frames.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small, so that the lengths and rates a fuzzer writes cross it often.
    constexpr uint32_t kLimit = 44100;
    std::string error;
    Sample s = decodeWavBytes(std::string(reinterpret_cast<const char*>(data), size), error, kLimit);
    if ((s.frames == 0) != (s.data == nullptr) || s.frames > kLimit || (!error.empty() && s.frames != 0)) {
        std::abort();
    }
    freeSample(s);
    return 0;
}
