// Local to the engine; games use engine/audio/audio.h.
// WAV sample files (skerry, vexillon and scorchpile): RIFF WAVE holding 16-bit PCM,
// mono or stereo, at any rate, made 16-bit stereo at 44100 Hz. The files are outside
// input: anything else is refused with a reason, and nothing in a file can make the
// reader go past its bytes or allocate beyond the longest sample it is allowed.
#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/samples.h"

// Decodes the bytes of a WAV file. Empty with `error` set when they are refused; empty
// with no error for a file without frames. A mono file gives each frame on both sides;
// another rate is brought to 44100 Hz by taking, for each output frame, the input frame
// it falls in (a file at 22050 Hz plays each frame twice). A file of more than maxFrames
// frames at 44100 Hz is refused before anything is allocated for it; without maxFrames,
// the profile's longest sample (audio.maxSampleFrames).
Sample decodeWavBytes(const std::string& bytes, std::string& error, uint32_t maxFrames);
Sample decodeWavBytes(const std::string& bytes, std::string& error);
// Reads and decodes the file at path; a file that cannot be read or is refused writes
// "Couldn't load <path>: <reason>" to the standard error stream and gives an empty sample.
// A file larger than maxFrames frames at the highest rate can take is refused unread.
Sample loadWavFile(const std::string& path, uint32_t maxFrames);
Sample loadWavFile(const std::string& path);
