// The unit of all sound in the engine: one output frame, or one frame of a sample, a tone
// buffer, the delay line or the scope ring.
#pragma once
#include <cstdint>

constexpr int32_t kOutputRate = 44100;  // frames per second

struct StereoFrame {
    int16_t left = 0, right = 0;
};
