// What scorchpile plays: every note goes through noteSink (the engine's playNote unless a
// test records them), quantised to the half beat and heard the same from everywhere; the
// game's own notes, and the music steps in play and on the title and game-over screens.
#pragma once
#include <cstdint>

#include "engine/audio/audio.h"

namespace scorchpile {

// The engine's instrument 12 is one of the seven key samples, chosen by the note.
constexpr int32_t kKeySampleInstrument = 12;

// The delay line's levels in play, and after a game is left: the same values.
extern const MixPreset scorchpileMixPreset;

// Quantised and non-positional, then through noteSink.
void playNote(Note note);
// noteFrequencies[n mod 7] x 2^(n / 7 - 2), integer division: the square-wave pitch of a
// chord degree or a distance step n (0 or more).
float squarePitch(int32_t n);
// Degree k & 3 of the current chord. The music steps change the chord on the audio
// thread, so the main thread reads it under the audio lock (the callback already holds it).
int32_t chordDegree(uint32_t k);
// Output frames of one music beat at the running tempo.
uint32_t musicBeat();

// The music in play, every beat b: a new chord every 16 beats, a key sample every 8, a
// tone-buffer note one beat in four. Audio thread, under the audio lock.
void scorchpileMusicBeat(int32_t b);
// While no game runs: a new chord every 32 beats, a low tone one beat in four.
void playTitleMusic(int32_t b);

}  // namespace scorchpile
