// Where the album games send their notes and sound effects: the engine's playNote and
// playSfx, unless a test has put recorders in their place to see what a rule plays.
#pragma once
#include <cstdint>

using NoteFunction = void (*)(int32_t instrument, bool quantise, float frequency, float volume,
                              float echoSend, bool nonPositional, float x, float y, float z,
                              uint32_t attack, uint32_t hold, uint32_t release, uint32_t delay,
                              int8_t note, int8_t octave);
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
