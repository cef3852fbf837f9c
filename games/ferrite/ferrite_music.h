// Ferrite's generative music: on every beat while the game runs, a bass note every eighth
// beat and a soft chord tone on most beats, over a chord progression that moves on every
// 16 beats of play and stands still while the editor is on.
#pragma once
#include <cstdint>

#include "engine/audio/audio.h"

constexpr int32_t kProgressionLength = 32;
constexpr int32_t kBeatsPerChord = 16;
// Rows of the engine's chord table, one per 16 beats.
extern const int32_t CHORD_PROGRESSION[kProgressionLength];
// The row for a count of beats heard in play.
int32_t progressionChord(int32_t beatCount);

// Every ferrite voice is heard the same everywhere and starts on the half-beat grid,
// whatever the note says.
void playFerriteNote(Note note);

// The music step of a running game (the profile's stateMusicBeat): audio thread, under
// the audio lock.
void ferriteMusicBeat(int32_t beat);
