// Local to the engine; games load samples through engine/audio/audio.h.
// WAV files through SDL's own loader and converter: whatever SDL reads comes out as
// signed 16-bit little-endian stereo at 44100 Hz, converted as SDL converts it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ConvertedWav {
    std::vector<int16_t> samples;  // interleaved left, right
    uint32_t frames = 0;
};

// Reads the WAV file at path (opened with SDL_RWFromFile) and converts it. False with
// `error` set when SDL refuses it, or when it holds more than maxFrames frames once
// converted: the size is checked before anything is allocated for the conversion. The
// caller has made sure the path names a regular file.
bool loadConvertedWav(const std::string& path, uint32_t maxFrames, ConvertedWav& out, std::string& error);
// The same for the bytes of a file in memory.
bool decodeConvertedWav(const uint8_t* bytes, size_t size, uint32_t maxFrames, ConvertedWav& out,
                        std::string& error);
