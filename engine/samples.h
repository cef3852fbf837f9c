// Placeholder interface until samples land.
#pragma once
#include <cstdint>

#include "voice.h"

struct Sample {
    uint32_t frames = 0;
    StereoFrame* data = nullptr;
};

void useSamples(const int32_t* ids);
