// lanterndrone's sounds: its sample ids, the two sound-effect presets the board uses and
// the endless chain of mono clips.
#pragma once
#include <cstdint>

#include "engine/audio/audio.h"

namespace lanterndrone {

// The sample table, from the engine's first sample id on.
enum SampleId : int32_t {
    kFirstDrum = 14,    // "r_bd01" .. "r_bd06"
    kAccentDrum = 19,   // "r_bd06"
    kFirstKey = 20,     // "key0" .. "keyB"
    kFirstBass = 32,    // "bass0" .. "bassB"
    kFirstDist = 44,    // "dist0" .. "dist7"
    kFirstBell = 52,    // "bell0" .. "bell6"
    kDeathSample = 59,  // "death"
    kStepSample = 60,   // "step"
    kFirstMonoClip = 61,  // "mono000" .. "mono259"
};
constexpr int32_t kMonoClipCount = 260;
constexpr int32_t kBellCount = 7;
constexpr int32_t kLastSampleId = kFirstMonoClip + kMonoClipCount - 1;  // 320

// The program's tempo and the lengths that follow from it, in output frames.
constexpr int32_t kTempo = 420;
constexpr uint32_t kBeatFrames = 2646000 / kTempo;  // 6300
constexpr uint32_t kHalfBeatFrames = kBeatFrames / 2;

// The game's presets; every call draws twice from rng first, as the engine's presets do.
enum DroneSfx : int32_t {
    kSfxFlip = 1,    // a neuron flipped: a falling square on chord tone 3
    kSfxRefuse = 2,  // nothing to flip here: two low squares
};

// Every voice of this program is heard the same everywhere: the note goes out
// non-positional whatever it says.
void playDroneNote(Note note);
// A quantised sample at a volume and echo send.
void playSample(int32_t id, float volume, float echoSend, bool quantise = true, uint32_t delay = 0);
void playSfx(int32_t id, float x, float y, float z);

// Starts one random mono clip while a game runs (or always, with force); the clips chain:
// each that ends starts the next (onVoiceEnded).
void playNextMonoClip(bool force);
bool isMonoClip(int32_t instrument);
// The mixer's voice-end hook: a mono clip that sounded starts the next. An empty clip
// (its file missing) starts none, so a chain of them cannot spin.
void onVoiceEnded(int32_t instrument, uint32_t soundedFrames);

}  // namespace lanterndrone
