#include "scales.h"

const int32_t menuScale[] = {0, 2, 4, 7, 9, -1};
void setScale(const int32_t*) {}
