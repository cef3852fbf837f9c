/*
 * Holds the note sink, which starts as the engine's playNote.
 */
#include "engine/audio/note_sink.h"

#include "engine/audio/mixer.h"

NoteSink noteSink = playNote;
