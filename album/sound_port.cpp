#include "album/sound_port.h"

#include "engine/audio/audio.h"

SoundPort engineSoundPort() { return {playNote, playSfx}; }

SoundPort soundPort = engineSoundPort();
