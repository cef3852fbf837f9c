// SiltKeeper's music: the root of whatever chord the last music step chose, as a bass
// sample every eight beats.
#pragma once
#include <cstdint>

// The music hook: the album's launch table runs it on the audio thread, under the audio
// lock, on every music beat while the game runs.
void siltKeeperMusicBeat(int32_t beat);
