/*
 * Points the sound port at the engine's playSfx and builds music notes on the grid.
 */
#include "album/sound_port.h"

#include "engine/audio/audio.h"

SoundPort engineSoundPort() { return {playSfx}; }

SoundPort soundPort = engineSoundPort();

Note musicNote(int32_t instrument, float volume, Envelope envelope, uint32_t delay) {
    return Note::of(instrument, volume).onGrid().shaped(envelope).delayed(delay);
}
