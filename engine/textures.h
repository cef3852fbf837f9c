// Placeholder interface until texture sets land.
#pragma once
#include <cstdint>

void useTextures(const int32_t* ids);
