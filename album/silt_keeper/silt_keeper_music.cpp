// SiltKeeper's music: the root of whatever chord the last music step chose, as a bass
// sample every eight beats. Runs on the audio thread.
#include "album/silt_keeper/silt_keeper_music.h"

#include "album/sound_port.h"
#include "engine/audio/audio.h"

void siltKeeperMusicBeat(int32_t b) {
    if (b % 8 != 0) return;
    noteSink(musicNote(kInstrumentBassSample, 0.1f).sent(0.1f).tone(chordSemitone(0), 0));
}
