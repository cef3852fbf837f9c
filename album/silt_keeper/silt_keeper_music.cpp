// SiltKeeper's music: the root of whatever chord the last music step chose, as a bass
// sample every eight beats. Runs on the audio thread.
#include "album/silt_keeper/silt_keeper.h"
#include "album/sound_port.h"
#include "engine/audio/scales.h"

namespace {
constexpr int32_t kBassByNote = 13;
}  // namespace

void siltKeeperMusicBeat(int32_t b) {
    if (b % 8 != 0) return;
    soundPort.note(kBassByNote, true, 0, 0.1f, 0.1f, true, 0, 0, 0, 0, 0, 0, 0,
                   static_cast<int8_t>(chordSemitone(0)), 0);
}
