// scorchpile's audio on its profile: seven key samples from id 13 by note, and seven scale
// degrees by its own pitch formula.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/scorchpile/scorchpile_profile.h"
#include "tests/engine/audio/audio_profile_fixture.h"

namespace {

TEST_F(AudioProfile, SampleTableAndInstrumentMapping) {
    const SampleCase cases[] = {
        {"scorchpile key 0", scorchpile::scorchpileProfile().settings, 12, 0, 13},
        {"scorchpile key 6", scorchpile::scorchpileProfile().settings, 12, 6, 19},
        {"scorchpile sample 0", scorchpile::scorchpileProfile().settings, 13, 4, 13},
    };
    for (const auto& c : cases) expectSamplePlayed(c);
}

TEST_F(AudioProfile, InstrumentsBelowTheFirstSampleAreSynthesized) {
    use(scorchpile::scorchpileProfile().settings);
    EXPECT_EQ(sampleName(13), std::string("key0"));
    EXPECT_EQ(sampleName(19), std::string("key6"));
    EXPECT_EQ(sampleName(20), std::string(""));
    EXPECT_EQ(bankSample(12), nullptr);
}

TEST_F(AudioProfile, NoteFrequencyFormula) {
    const FrequencyCase cases[] = {
        {"scorchpile", scorchpile::scorchpileProfile().settings, {329.63, 369.99, 415.30, 440, 493.88, 554.37, 587.33}},
    };
    for (const auto& c : cases) expectNoteFrequencies(c);
}

// The scale degrees to the last bit, by the formula of this engine state: scorchpile's 2^(k/12).
TEST_F(AudioProfile, PitchesComeFromItsOwnFormula) {
    const PitchFormulaCase cases[] = {
        {"scorchpile", scorchpile::scorchpileProfile().settings, pitchByPowerOfTwo, {-5, -3, -1, 0, 2, 4, 5}},
    };
    for (const auto& c : cases) expectPitchFormula(c);
}

}  // namespace
