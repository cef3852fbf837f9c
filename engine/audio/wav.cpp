#include "engine/audio/wav.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/profile.h"

namespace {

constexpr uint32_t kMaxRate = 384000;
// Room in a file for its chunks other than the samples (names, markers, notes).
constexpr uint64_t kOtherChunkBytes = 1 << 20;
constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
int16_t s16(const std::string& b, size_t at) { return static_cast<int16_t>(u16(b, at)); }

struct Format {
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
};

Sample refuse(std::string& error, const std::string& why) {
    error = why;
    return {};
}

}  // namespace

Sample decodeWavBytes(const std::string& bytes, std::string& error, uint32_t maxFrames) {
    error.clear();
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return refuse(error, "not a RIFF WAVE file");
    }
    Format format;
    bool haveFormat = false;
    size_t dataAt = 0;
    uint64_t dataBytes = 0;
    bool haveData = false;
    // The RIFF length is not trusted: chunks are read up to the end of the bytes.
    for (uint64_t at = 12; !haveData && at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(static_cast<size_t>(at), 4);
        const uint64_t size = u32(bytes, static_cast<size_t>(at + 4));
        const uint64_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + size > bytes.size()) return refuse(error, "damaged format chunk");
            const size_t b = static_cast<size_t>(body);
            format.tag = u16(bytes, b);
            format.channels = u16(bytes, b + 2);
            format.rate = u32(bytes, b + 4);
            format.blockAlign = u16(bytes, b + 12);
            format.bits = u16(bytes, b + 14);
            // The extensible form names its real format in the first bytes of a GUID.
            if (format.tag == kExtensible && size >= 40) format.tag = u16(bytes, b + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return refuse(error, "data before the format chunk");
            if (body + size > bytes.size()) return refuse(error, "data chunk cut short");
            dataAt = static_cast<size_t>(body);
            dataBytes = size;
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) return refuse(error, "no format chunk");
    if (!haveData) return refuse(error, "no data chunk");
    if (format.tag != kPcm || format.bits != 16) return refuse(error, "not 16-bit PCM");
    if (format.channels != 1 && format.channels != 2) return refuse(error, "not mono or stereo");
    if (format.rate == 0 || format.rate > kMaxRate) return refuse(error, "unusable sample rate");
    if (format.blockAlign != format.channels * 2) return refuse(error, "frame size does not match the format");

    const uint64_t inFrames = dataBytes / format.blockAlign;
    const uint64_t outFrames = inFrames * 44100 / format.rate;
    if (outFrames > maxFrames) return refuse(error, "longer than " + std::to_string(maxFrames) + " frames");
    if (outFrames == 0) return {};

    Sample s;
    s.frames = static_cast<uint32_t>(outFrames);
    s.data = new StereoFrame[outFrames];
    const size_t second = format.channels == 2 ? 2 : 0;
    for (uint64_t i = 0; i < outFrames; ++i) {
        const uint64_t from = format.rate == 44100 ? i : i * format.rate / 44100;
        const size_t at = dataAt + static_cast<size_t>(from) * format.blockAlign;
        s.data[i] = {s16(bytes, at), s16(bytes, at + second)};
    }
    return s;
}

Sample decodeWavBytes(const std::string& bytes, std::string& error) {
    return decodeWavBytes(bytes, error, profile.settings.audio.maxSampleFrames);
}

Sample loadWavFile(const std::string& path, uint32_t maxFrames) {
    // The most bytes maxFrames frames can take: stereo at the highest rate, and the other
    // chunks beside them.
    const uint64_t maxFileBytes = kOtherChunkBytes + uint64_t{maxFrames} * 4 * kMaxRate / 44100;
    std::string error;
    Sample s;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    std::ifstream in;
    if (!std::filesystem::exists(status)) {
        error = "no such file";
    } else if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
    } else {
        in.open(path, std::ios::binary | std::ios::ate);
    }
    const std::streamoff size = in.is_open() ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (!error.empty()) {
    } else if (!in || size < 0) {
        error = "cannot open the file";
    } else if (static_cast<uint64_t>(size) > maxFileBytes) {
        error = "file too large";
    } else {
        std::string bytes(static_cast<size_t>(size), '\0');
        in.seekg(0);
        if (!in.read(bytes.data(), size)) error = "cannot read the file";
        else s = decodeWavBytes(bytes, error, maxFrames);
    }
    if (!error.empty()) std::fprintf(stderr, "Couldn't load %s: %s\n", path.c_str(), error.c_str());
    return s;
}

Sample loadWavFile(const std::string& path) { return loadWavFile(path, profile.settings.audio.maxSampleFrames); }
