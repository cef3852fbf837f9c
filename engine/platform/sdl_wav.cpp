#include "engine/platform/sdl_wav.h"

#include <SDL/SDL.h>

#include <climits>
#include <cstring>

namespace {

// Rates SDL's converter can bring to 44100 Hz within its ten filters: each halving or
// doubling takes one, so a rate stays within four of them.
constexpr int kMinRate = 2757;
constexpr int kMaxRate = 705600;
// Channel counts SDL's converter folds into stereo; any other leaves the frames apart.
bool convertibleChannels(int channels) { return channels == 1 || channels == 2 || channels == 4 || channels == 6; }

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// SDL reads the sixteen bytes of the format's fields whatever the chunk's length, and its
// ADPCM decoders divide by the block size.
bool formatFits(SDL_RWops* rw, int64_t length, std::string& error) {
    uint8_t fields[16];
    if (length < 16 || SDL_RWread(rw, fields, 16, 1) != 1) {
        error = "damaged format chunk";
        return false;
    }
    const uint16_t encoding = static_cast<uint16_t>(fields[0] | fields[1] << 8);
    const uint16_t blockAlign = static_cast<uint16_t>(fields[12] | fields[13] << 8);
    constexpr uint16_t kMsAdpcm = 2, kImaAdpcm = 0x11;
    if ((encoding == kMsAdpcm || encoding == kImaAdpcm) && blockAlign == 0) {
        error = "damaged format chunk";
        return false;
    }
    return true;
}

// SDL's loader allocates each chunk at the length its header gives before it reads the
// chunk, and reads a format chunk's fields without looking at its length: every chunk up
// to the samples must fit in the file, and a format chunk hold its fields, or the file is
// refused before SDL sees it. Only the eight bytes of each chunk header are read.
bool chunksFit(SDL_RWops* rw, std::string& error) {
    const int size = SDL_RWseek(rw, 0, RW_SEEK_END);
    uint8_t header[12];
    if (size < 12 || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0 || SDL_RWread(rw, header, 12, 1) != 1) {
        error = "not a RIFF WAVE file";
        return false;
    }
    // SDL also takes a file that starts with its length and "WAVE", without "RIFF".
    int64_t at = 12;
    if (std::memcmp(header + 4, "WAVE", 4) == 0) at = 8;
    else if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    for (;;) {
        if (at + 8 > size || SDL_RWseek(rw, static_cast<int>(at), RW_SEEK_SET) != at ||
            SDL_RWread(rw, header, 8, 1) != 1) {
            error = "no data chunk";
            return false;
        }
        const int64_t length = le32(header + 4);
        if (at + 8 + length > size) {
            error = "a chunk is longer than the file";
            return false;
        }
        if (std::memcmp(header, "fmt ", 4) == 0 && !formatFits(rw, length, error)) return false;
        if (std::memcmp(header, "data", 4) == 0) return SDL_RWseek(rw, 0, RW_SEEK_SET) == 0;
        at += 8 + length;
    }
}

bool loadAndConvert(SDL_RWops* rw, uint32_t maxFrames, ConvertedWav& out, std::string& error) {
    out = ConvertedWav{};
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    if (!chunksFit(rw, error)) {
        SDL_RWclose(rw);
        return false;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        error = SDL_GetError();
        // When its ADPCM decoders refuse a damaged block, SDL fails but leaves the buffer
        // it was decoding into with the caller.
        if (data) SDL_FreeWAV(data);
        return false;
    }
    // SDL's converter loops without end, or past its table of filters, on a rate or
    // channel count it was not made for.
    if (spec.freq < kMinRate || spec.freq > kMaxRate) {
        SDL_FreeWAV(data);
        error = "unusable sample rate " + std::to_string(spec.freq);
        return false;
    }
    if (!convertibleChannels(spec.channels)) {
        SDL_FreeWAV(data);
        error = "unusable channel count " + std::to_string(spec.channels);
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16LSB, 2, 44100) < 0) {
        SDL_FreeWAV(data);
        error = SDL_GetError();
        return false;
    }
    // The frames the conversion makes, and the room it works in, are known before
    // anything is allocated for them.
    const double outFrames = static_cast<double>(length) * cvt.len_ratio / 4;
    const uint64_t work = uint64_t{length} * static_cast<uint64_t>(cvt.len_mult);
    if (outFrames >= static_cast<double>(maxFrames) + 1 || work > INT_MAX) {
        SDL_FreeWAV(data);
        error = "longer than " + std::to_string(maxFrames) + " frames";
        return false;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(work));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    const int frames = cvt.len_cvt / 2 / 2;
    if (frames < 0 || static_cast<uint32_t>(frames) > maxFrames) {
        error = "longer than " + std::to_string(maxFrames) + " frames";
        return false;
    }
    out.frames = static_cast<uint32_t>(frames);
    out.samples.assign(reinterpret_cast<const int16_t*>(buffer.data()),
                       reinterpret_cast<const int16_t*>(buffer.data()) + size_t{out.frames} * 2);
    return true;
}

}  // namespace

bool loadConvertedWav(const std::string& path, uint32_t maxFrames, ConvertedWav& out, std::string& error) {
    return loadAndConvert(SDL_RWFromFile(path.c_str(), "rb"), maxFrames, out, error);
}

bool decodeConvertedWav(const uint8_t* bytes, size_t size, uint32_t maxFrames, ConvertedWav& out,
                        std::string& error) {
    if (size > INT_MAX) {
        out = ConvertedWav{};
        error = "file too large";
        return false;
    }
    return loadAndConvert(SDL_RWFromConstMem(bytes, static_cast<int>(size)), maxFrames, out, error);
}
