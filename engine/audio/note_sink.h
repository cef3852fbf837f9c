// Where the games' notes go: the engine's playNote, unless a test or a benchmark puts a
// recorder or a silencer in its place to see what a rule plays. Every program sends its
// notes through this one sink, whatever it does to a note before.
#pragma once
#include <functional>

#include "engine/audio/note.h"

using NoteSink = std::function<void(const Note& note)>;
// Read on the audio thread by the music steps; changed only while no audio runs.
extern NoteSink noteSink;
