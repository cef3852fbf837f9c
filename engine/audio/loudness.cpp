/*
 * Turns a run of stereo frames into a level: the mean absolute mono sum, scaled, above a 0.12
 * floor.
 */
#include "engine/audio/loudness.h"

#include <cstdint>

#include "engine/audio/mixer.h"
#include "engine/audio/stereo_frame.h"
#include "engine/base/audio_lock.h"

float noiseLevelOf(const StereoFrame* frames, int count) {
    if (!frames || count <= 0) return 0.12f;
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        // Done in 32 bits because two int16 channels can sum to a magnitude of 65536.
        const int32_t mono = int32_t{frames[i].left} + int32_t{frames[i].right};
        sum += mono < 0 ? -mono : mono;
    }
    // At full scale the mean is 65536 / 4096 = 16, so the result is 0.12 + 1.6 = 1.72.
    const double mean = static_cast<double>(sum) / 4096.0 / count;
    return static_cast<float>(0.12 + 0.1 * mean);
}

float noiseLevel() {
    AudioLock lock;
    return noiseLevelOf(scopeRing, kScopeLength);
}
