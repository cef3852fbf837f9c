// Local to the engine; games use engine/audio/audio.h.
// WAV sample files (skerry, vexillon and scorchpile): read and converted by SDL's own WAV
// loader and converter (engine/platform/sdl_wav.h), so every format SDL reads becomes
// 16-bit stereo at 44100 Hz as SDL converts it. The files are outside input: in front of
// SDL stand only a check that the file is a regular one of a bounded size, and that the
// chunks SDL will allocate fit in the file.
#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/samples.h"

// Decodes the bytes of a WAV file. Empty with `error` set when they are refused; empty
// with no error for a file without frames. A file of more than maxFrames frames at 44100
// Hz is refused before anything is allocated for it; without maxFrames, the profile's
// longest sample (audio.maxSampleFrames).
Sample decodeWavBytes(const std::string& bytes, std::string& error, uint32_t maxFrames);
Sample decodeWavBytes(const std::string& bytes, std::string& error);
// Reads and decodes the file at path; a file that cannot be read or is refused writes
// "Couldn't load <path>: <reason>" to the standard error stream and gives an empty sample.
// A file larger than maxFrames frames at the highest rate can take is refused unread.
Sample loadWavFile(const std::string& path, uint32_t maxFrames);
Sample loadWavFile(const std::string& path);
