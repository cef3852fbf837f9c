/*
 * Declares playSfx, taking a sound id, degree, position and quantise flag.
 */
#pragma once
#include <cstdint>

void playSfx(int32_t id, int32_t degree, float x, float y, float z, bool quantise);
