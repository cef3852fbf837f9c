#include "textures.h"

// Ignores the id list and does nothing with it.
void useTextures(const int32_t*) {}
