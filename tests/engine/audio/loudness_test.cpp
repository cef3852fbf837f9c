// How loud the output has just been: the level the film-grain overlay's brightness follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/loudness.h"
#include "engine/audio/mixer.h"
#include "engine/audio/stereo_frame.h"

namespace {

std::vector<StereoFrame> frames(int count, int16_t left, int16_t right) {
    std::vector<StereoFrame> f(count);
    for (auto& s : f) s.left = left, s.right = right;
    return f;
}

}  // namespace

TEST(NoiseLevel, FollowsTheMeanLoudnessOfBothChannels) {
    // The expected levels fit 0.12 plus a tenth of the mean of |left + right| over 4096: one
    // channel at 4096 gives 0.22, and -32768 in both gives 0.12 + 0.1 x 16 = 1.72.
    struct Case { const char* what; std::vector<StereoFrame> ring; float level; } cases[] = {
        {"silence", frames(5000, 0, 0), 0.12f},
        {"full scale in phase", frames(5000, 32767, 32767), 0.12f + 0.1f * 65534 / 4096},
        {"most negative in phase", frames(5000, -32768, -32768), 1.72f},
        {"opposite phases cancel", frames(5000, 20000, -20000), 0.12f},
        {"one channel", frames(5000, 4096, 0), 0.22f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(noiseLevelOf(c.ring.data(), 5000), c.level, 1e-5f) << c.what;
    auto half = frames(5000, 0, 0);
    // Half the frames at 8192 in both channels: each sums to 16384, four times 4096, so the mean
    // over 5000 frames is 2.
    std::fill(half.begin(), half.begin() + 2500, StereoFrame{8192, 8192});
    EXPECT_NEAR(noiseLevelOf(half.data(), 5000), 0.12f + 0.1f * 2, 1e-5f);
    // An empty ring reads as the floor that silence gives.
    EXPECT_NEAR(noiseLevelOf(nullptr, 0), 0.12f, 1e-6f);
}

TEST(NoiseLevel, ReadsTheScopeRing) {
    // The scope ring is shared mixer state, so it is put back afterwards for the tests that
    // follow.
    std::vector<StereoFrame> saved(scopeRing, scopeRing + kScopeLength);
    std::fill(scopeRing, scopeRing + kScopeLength, StereoFrame{2048, 2048});
    // Each frame sums to 2048 + 2048 = 4096, so the level is 0.12 + 0.1 = 0.22.
    EXPECT_NEAR(noiseLevel(), 0.22f, 1e-5f);
    std::copy(saved.begin(), saved.end(), scopeRing);
}
