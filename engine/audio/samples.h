// Sampled sounds decoded whole into memory, and the working set each game asks for.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/note.h"
#include "engine/audio/stereo_frame.h"
#include "engine/base/id_list.h"

// {0, null} is a sample that is not loaded (or failed to load). The frames are owned by
// whoever holds the Sample: the bank, or the caller of a loader.
struct Sample {
    uint32_t frames = 0;
    StereoFrame* data = nullptr;
};

// Sample identifiers are instrument numbers, from the profile's firstSampleId: 14 in the
// album (kFirstSampleId), 12 in skerry and vexillon, 13 in scorchpile.
constexpr int32_t kFirstSampleId = kFirstSampleInstrument;
int32_t firstSampleId();

// The file name of an identifier in the profile's sample table, or "" outside it.
const char* sampleName(int32_t id);

// One entry per name of the profile's sample table, from firstSampleId(); empty until
// initAudio.
extern std::vector<Sample> sampleBank;

// Decodes Ogg Vorbis bytes: the first two channels of each frame (a one-channel file gives
// the same value on both sides). Empty when they cannot be decoded, or hold more than
// maxFrames frames: decoding stops there, so a long file costs no more than that. The
// file's own rate is ignored.
Sample decodeSampleBytes(const std::string& bytes, uint32_t maxFrames);
// The same for the file at path (empty when it is missing); without maxFrames, the
// profile's longest sample.
Sample decodeSampleFile(const std::string& path, uint32_t maxFrames);
Sample decodeSampleFile(const std::string& path);
// Loads a sample by name through the profile's loader hook, or else the file of its kind
// beside the program: dat/samples/<name>.ogg, or .wav (decodeWavBytes, wav.h) in the
// programs whose samples are WAV files. Empty beyond maxFrames (without it, the profile's
// longest sample).
Sample loadSample(const std::string& name, uint32_t maxFrames);
Sample loadSample(const std::string& name);
void freeSample(Sample& s);

// Makes the bank hold the listed identifiers and the samples voices still play, and frees
// the rest. Identifiers outside the table are ignored. Main thread, usually from a game's
// constructor; it decodes outside the audio lock and takes it to store each sample. Does
// nothing in a program that preloads its table or has its audio off. A sample longer than
// the profile's longest, or one that would take the listed samples together past the
// profile's budget, is refused: its entry stays empty, as for a missing file.
void useSamples(IdList ids);
// Loads every sample of the profile's table in id order (initAudio, before the device
// opens, in the programs that preload). Main thread. A table of Ogg files is decoded by
// as many threads as the machine has cores (or `workers`); the bank is the same.
void preloadSampleTable();
void preloadSampleTable(unsigned workers);
// initEngine, before the window opens, in a program that preloads a table of Ogg files:
// starts decoding it across the cores while the window and GL start up, and
// preloadSampleTable takes the samples from there. Otherwise nothing. Main thread.
void startPreloadingSampleTable();

// The bank entry of an identifier, or null outside the bank.
const Sample* bankSample(int32_t id);
// count empty entries (the old ones freed).
void resetSampleBank(int32_t count);
void freeSampleBank();
