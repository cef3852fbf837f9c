// Where the album games send their sound effects: the engine's playSfx, unless a test has
// put a recorder in its place to see what a rule plays. Their notes go to noteSink.
#pragma once
#include <cstdint>

#include "engine/audio/note.h"
#include "engine/audio/note_sink.h"

using SfxFunction = void (*)(int32_t id, int32_t degree, float x, float y, float z,
                             bool quantise);

struct SoundPort {
    SfxFunction sfx;
};

// Read on the audio thread by the music hooks; only changed while no audio runs.
extern SoundPort soundPort;

// The engine's own functions.
SoundPort engineSoundPort();

// A note of a game's music: on the music grid and heard the same from everywhere, as the
// album's music plays them; the caller sets what else it changes (frequency, pitch, echo).
Note musicNote(int32_t instrument, float volume, Envelope envelope = {}, uint32_t delay = 0);
