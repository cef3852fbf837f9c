#include "album/sound_port.h"

#include "engine/audio/mixer.h"
#include "engine/audio/sfx.h"

SoundPort engineSoundPort() { return {playNote, playSfx}; }

SoundPort soundPort = engineSoundPort();
