// Placeholder interface until models land.
#pragma once
#include <cstdint>

void useModels(const int32_t* ids);
