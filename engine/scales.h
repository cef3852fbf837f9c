#pragma once
#include <cstdint>

extern const int32_t menuScale[];
void setScale(const int32_t* list);
