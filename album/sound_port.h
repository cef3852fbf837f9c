// Where the album games send their notes and sound effects: the engine's playNote and
// playSfx, unless a test has put recorders in their place to see what a rule plays.
#pragma once
#include <cstdint>

#include "engine/audio/note.h"

using NoteFunction = void (*)(const Note& note);
using SfxFunction = void (*)(int32_t id, int32_t degree, float x, float y, float z,
                             bool quantise);

struct SoundPort {
    NoteFunction note;
    SfxFunction sfx;
};

// Read on the audio thread by the music hooks; only changed while no audio runs.
extern SoundPort soundPort;

// The engine's own functions.
SoundPort engineSoundPort();

// A note of a game's music: on the music grid and heard the same from everywhere, as the
// album's music plays them; the caller sets what else it changes (frequency, pitch, echo).
Note musicNote(int32_t instrument, float volume, Envelope envelope = {}, uint32_t delay = 0);
