#include "sound_port.h"

#include "mixer.h"
#include "sfx.h"

SoundPort engineSoundPort() { return {playNote, playSfx}; }

SoundPort soundPort = engineSoundPort();
