// Numbered sound effects that take their pitches from the current chord or scale, so
// they stay in harmony with the music.
#pragma once
#include <cstdint>

// Plays preset id (0 restarts the music clock); ids without a preset play nothing. Takes
// the audio lock itself.
void playSfx(int32_t id, int32_t degree, float x, float y, float z, bool quantise);
