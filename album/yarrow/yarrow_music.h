// Yarrow's music: a new chord every 16 beats and, one beat in four on average, a long soft
// tone of it an octave up.
#pragma once
#include <cstdint>

// The music hook: the album's launch table runs it on the audio thread, under the audio
// lock, on every music beat while the game runs.
void yarrowMusicBeat(int32_t beat);
