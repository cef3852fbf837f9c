// The music of the title screen and of the game, run by the audio callback on every beat,
// already under the audio lock.
#pragma once
#include <cstdint>

namespace lanterndrone {

// While no game runs: a tone every beat, a bass, a bell, a key and a slow swell.
void playTitleMusic(int32_t beat);
// While the game runs: layers that thicken with its level, and a warning tone while its
// life is low.
void lanternDroneMusicBeat(int32_t beat);

}  // namespace lanterndrone
