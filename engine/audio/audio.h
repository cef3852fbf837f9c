// Sound as a game sees it: notes and sound-effect presets, the scale and chord the music
// picks from, the sample working set, the effect mix and the scope ring. Main-thread code
// changes what the audio thread reads only through these calls or under the AudioLock;
// a game's music hook runs on the audio thread, already under it. The folder's other
// headers are the engine's own.
#pragma once

#include "engine/base/audio_lock.h"     // AudioLock
#include "engine/audio/mixer.h"         // playNote, setMixTarget, the scope ring, musicClock
#include "engine/audio/note.h"          // Note and the instruments
#include "engine/audio/note_sink.h"     // noteSink: where the games' notes go
#include "engine/audio/samples.h"       // useSamples
#include "engine/audio/shared_camera.h"  // sharedCamera: what the listener follows
#include "engine/audio/scales.h"        // setScale, degrees and chords, noteFrequencies
#include "engine/audio/sfx.h"           // playSfx and its presets
#include "engine/audio/stereo_frame.h"  // StereoFrame
