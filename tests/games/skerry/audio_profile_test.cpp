// skerry's audio on its profile: samples from id 12, seven scale degrees by its own pitch
// formula, and tone buffers made with the float 2 pi.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/skerry/skerry_profile.h"
#include "engine/audio/tone_buffers.h"
#include "tests/engine/audio/audio_profile_fixture.h"

namespace {

TEST_F(AudioProfile, SampleTableAndInstrumentMapping) {
    const SampleCase cases[] = {
        {"skerry drum", skerry::skerryProfile().settings, 12, 3, 12},
        {"skerry bass", skerry::skerryProfile().settings, 24, 0, 24},
    };
    for (const auto& c : cases) expectSamplePlayed(c);
}

TEST_F(AudioProfile, InstrumentsBelowTheFirstSampleAreSynthesized) {
    use(skerry::skerryProfile().settings);
    EXPECT_FALSE(isSampleInstrument(11));
    EXPECT_TRUE(isSampleInstrument(12));
}

TEST_F(AudioProfile, ToneBuffersFollowTheProfilesTwoPi) {
    EngineSettings s = skerry::skerryProfile().settings;
    s.audio.toneTwoPi = 6.283185307179586;
    use(s);
    const std::vector<StereoFrame> exact(toneBuffers[6].begin(), toneBuffers[6].end());
    use(skerry::skerryProfile().settings);
    int differing = 0, most = 0;
    for (uint32_t i = 0; i < kToneBufferLength; ++i) {
        const int d = std::abs(toneBuffers[6][i].left - exact[i].left);
        differing += d != 0;
        most = std::max(most, d);
    }
    // The float 2 pi is 2.8e-8 too large: the phases drift apart by up to 3.7e-4 rad, and
    // rounded to float (steps of 0.001 rad at the buffer's end) they can land a step
    // apart: up to about 22 of the 16383 amplitude.
    EXPECT_GT(differing, 0);
    EXPECT_LE(most, 24);
}

TEST_F(AudioProfile, NoteFrequencyFormula) {
    const FrequencyCase cases[] = {
        {"skerry", skerry::skerryProfile().settings, {246.94, 277.18, 293.66, 329.63, 369.99, 392.00, 466.16}},
    };
    for (const auto& c : cases) expectNoteFrequencies(c);
}

// The scale degrees to the last bit, by the formula of this engine state: skerry's float ratio raised to k.
TEST_F(AudioProfile, PitchesComeFromItsOwnFormula) {
    const PitchFormulaCase cases[] = {
        {"skerry", skerry::skerryProfile().settings, pitchByRatioPower, {-10, -8, -7, -5, -3, -2, 1}},
    };
    for (const auto& c : cases) expectPitchFormula(c);
}

}  // namespace
