#include "album/sound_port.h"

#include "engine/audio/audio.h"

SoundPort engineSoundPort() { return {playNote, playSfx}; }

SoundPort soundPort = engineSoundPort();

Note musicNote(int32_t instrument, float volume, Envelope envelope, uint32_t delay) {
    Note n;
    n.instrument = instrument;
    n.quantise = true;
    n.volume = volume;
    n.attack = envelope.attack;
    n.hold = envelope.hold;
    n.release = envelope.release;
    n.delay = delay;
    return n;
}
