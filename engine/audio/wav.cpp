#include "engine/audio/wav.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "engine/audio/audio_profile.h"
#include "engine/platform/sdl_wav.h"

namespace {

// The highest rate a file can have and still be converted; a file is never larger than
// its frames take at that rate in 16-bit stereo.
constexpr uint64_t kMaxRate = 705600;
// Room in a file for its chunks other than the samples (names, markers, notes).
constexpr uint64_t kOtherChunkBytes = 1 << 20;

Sample sampleOf(const ConvertedWav& wav) {
    Sample s;
    if (wav.frames == 0) return s;
    s.frames = wav.frames;
    s.data = new StereoFrame[wav.frames]();
    for (uint32_t i = 0; i < wav.frames; ++i) s.data[i] = {wav.samples[2 * i], wav.samples[2 * i + 1]};
    return s;
}

}  // namespace

Sample decodeWavBytes(const std::string& bytes, std::string& error, uint32_t maxFrames) {
    error.clear();
    ConvertedWav wav;
    if (!decodeConvertedWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), maxFrames, wav, error))
        return {};
    return sampleOf(wav);
}

Sample decodeWavBytes(const std::string& bytes, std::string& error) {
    return decodeWavBytes(bytes, error, audioSettings.maxSampleFrames);
}

Sample loadWavFile(const std::string& path, uint32_t maxFrames) {
    // The most bytes maxFrames frames can take: stereo at the highest rate, and the other
    // chunks beside them.
    const uint64_t maxFileBytes = kOtherChunkBytes + uint64_t{maxFrames} * 4 * kMaxRate / 44100;
    std::string error;
    Sample s;
    // A path that is not there is SDL's to report, as it reports any file it cannot open.
    struct stat st;
    const bool found = stat(path.c_str(), &st) == 0;
    if (found && !S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (found && static_cast<uint64_t>(st.st_size) > maxFileBytes) {
        error = "file too large";
    } else {
        ConvertedWav wav;
        if (loadConvertedWav(path, maxFrames, wav, error)) s = sampleOf(wav);
    }
    if (!error.empty()) std::fprintf(stderr, "Couldn't load %s: %s\n", path.c_str(), error.c_str());
    return s;
}

Sample loadWavFile(const std::string& path) { return loadWavFile(path, audioSettings.maxSampleFrames); }
