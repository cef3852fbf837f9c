/*
 * Serializes a stereo Sound as a 44-byte RIFF WAVE header followed by interleaved little-endian
 * 16-bit PCM frames, left then right. The helpers append to one buffer, so fields must be written
 * in the order shown.
 */
#include "tools/assetgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

void put16(Bytes& out, uint16_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t(v >> 8));
}

void put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void putTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

int16_t toPcm(float v) {
    // Clamps to [-1,1] before rounding, so -1 maps to -32767 and never -32768; 0.5 rounds 16383.5
    // up to 16384.
    const double scaled = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
    return int16_t(scaled);
}

}  // namespace

Bytes encodeWav16(const Sound& sound) {
    const uint32_t frames = uint32_t(sound.frames());
    const uint32_t dataBytes = frames * 4;
    Bytes out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after its own 8-byte prefix, so 44 - 8 = 36 plus the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 2);  // channels
    put32(out, kSampleRate);
    put32(out, kSampleRate * 4);  // bytes per second
    put16(out, 4);                // bytes per frame
    put16(out, 16);               // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // The cast keeps the two's-complement bits, so put16 writes the signed sample unchanged.
        put16(out, uint16_t(toPcm(sound.left[i])));
        put16(out, uint16_t(toPcm(sound.right[i])));
    }
    return out;
}

}  // namespace assetgen
