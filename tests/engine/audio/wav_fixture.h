// WAV bytes made in the test: a RIFF WAVE file of 16-bit or 8-bit samples (or whatever a
// case needs to be wrong), chunk by chunk.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline std::string le32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
inline std::string le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

inline std::string wavChunk(const std::string& id, const std::string& body) {
    std::string c = id + le32(static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

struct WavFormat {
    uint16_t tag = 1, channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint16_t blockAlign = 0;  // 0: channels x bits / 8
};

inline std::string wavFormatChunk(const WavFormat& f) {
    const uint16_t align = f.blockAlign ? f.blockAlign : static_cast<uint16_t>(f.channels * f.bits / 8);
    return wavChunk("fmt ", le16(f.tag) + le16(f.channels) + le32(f.rate) + le32(f.rate * align) +
                                le16(align) + le16(f.bits));
}

inline std::string wavSamples(const std::vector<int16_t>& samples) {
    std::string s;
    for (int16_t v : samples) s += le16(static_cast<uint16_t>(v));
    return s;
}

// Format chunks of the two ADPCM encodings SDL decodes: IMA (0x11) and Microsoft's (2)
// with its seven standard coefficient pairs.
inline std::string imaAdpcmFormatChunk(uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t samplesPerBlock) {
    return wavChunk("fmt ", le16(0x11) + le16(channels) + le32(rate) + le32(rate * 4) + le16(blockAlign) + le16(4) +
                                le16(2) + le16(samplesPerBlock));
}
inline std::string msAdpcmFormatChunk(uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t samplesPerBlock) {
    std::string coefficients;
    const int16_t pairs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (const auto& p : pairs) coefficients += le16(static_cast<uint16_t>(p[0])) + le16(static_cast<uint16_t>(p[1]));
    return wavChunk("fmt ", le16(2) + le16(channels) + le32(rate) + le32(rate * 4) + le16(blockAlign) + le16(4) +
                                le16(32) + le16(samplesPerBlock) + le16(7) + coefficients);
}

// Unsigned 8-bit samples, 128 the middle.
inline std::string wavBytes8(const std::vector<uint8_t>& samples) { return std::string(samples.begin(), samples.end()); }

inline std::string riff(const std::string& chunks) {
    return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// A whole file: the format chunk, then the data chunk of the samples (interleaved).
inline std::string wavFile(const WavFormat& f, const std::vector<int16_t>& samples) {
    return riff(wavFormatChunk(f) + wavChunk("data", wavSamples(samples)));
}

// Stereo frames (i x 100, -i x 7), a pattern every frame of which can be told apart.
inline std::vector<int16_t> stereoRamp(int frames) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(static_cast<int16_t>(i * 100));
        s.push_back(static_cast<int16_t>(-i * 7));
    }
    return s;
}
