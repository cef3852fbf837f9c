// vexillon's sound: a sequencer whose patterns follow the game's phase on a beat of 14700
// output frames, one sound event, and the fade of the ending. Every voice is heard the
// same from everywhere. The engine's mixer plays the notes; the music step runs on the
// audio thread at every beat, the sound event on the main thread.
#pragma once
#include <cstdint>

#include "engine/audio/note_sink.h"

namespace vexillon {

// Output frames per music beat (180 beats per minute) and per half beat.
constexpr uint32_t kMusicBeatFrames = 14700;
constexpr uint32_t kHalfBeatFrames = 7350;

// The instruments of the sample table: the drums, then "bass0" to "bass7".
enum VexillonSample : int32_t {
    kBassDrum = 12,
    kSnareDrum = 13,
    kHiHat = 14,
    kFirstBass = 15,
};

// The sound event of a monster bursting or of Escape removing a block.
constexpr int32_t kSfxHit = 1;

// The pitch of scale degree d (0 to 13) times 2^octaveShift, with d / 7 octaves added:
// scaleFrequencies[d mod 7] x 2^(d / 7 + octaveShift), the power of two an exact float.
float degreeFrequency(int32_t degree, int32_t octaveShift);
// The sample of a bass note for chord tone d: "bass" d up to 7, above it d mod 7.
int32_t bassSampleFor(int32_t degree);

// The music of beat b in the current phase (gamePhase): the chord every 16 beats, the
// bass, and the phase's pattern. Audio thread, under the audio lock (the mixer's beat hook).
void musicBeat(int32_t beat);
// Event 1 (kSfxHit): a square chord tone on the next half beat, unless one began less
// than a quarter of a half beat ago. Every event first draws one random number; others
// play nothing. Main thread.
void playSfx(int32_t event, float x, float y, float z);
// The gain of the whole output: 1, and in the ending phase the ticks left of 300, so the
// music and the sounds fade out with it (never below 0 however often Escape shortens it).
float fadeGain(int32_t phase, int32_t phaseTimer);
// Sets the mixer's output gain to the fade of the game's phase now: every frame, after
// its ticks and keys. Main thread.
void applyFade();

}  // namespace vexillon
