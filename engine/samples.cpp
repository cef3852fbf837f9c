#include "samples.h"

void useSamples(const int32_t*) {}
