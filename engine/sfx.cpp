#include "sfx.h"

// Ignores every argument and plays nothing.
void playSfx(int32_t, int32_t, float, float, float, bool) {}
