// vexillon's audio on its profile: samples from id 12 and seven scale degrees by its own
// pitch formula.
#include <gtest/gtest.h>

#include "games/vexillon/vexillon_profile.h"
#include "tests/engine/audio/audio_profile_fixture.h"

namespace {

TEST_F(AudioProfile, SampleTableAndInstrumentMapping) {
    const SampleCase cases[] = {
        {"vexillon hi-hat", vexillonProfile().settings, 14, 0, 14},
    };
    for (const auto& c : cases) expectSamplePlayed(c);
}

TEST_F(AudioProfile, NoteFrequencyFormula) {
    const FrequencyCase cases[] = {
        {"vexillon", vexillonProfile().settings, {329.63, 369.99, 415.30, 440.00, 493.88, 554.37, 587.33}},
    };
    for (const auto& c : cases) expectNoteFrequencies(c);
}

// The scale degrees to the last bit, by the formula of this engine state: vexillon's ratio multiplied up k times.
TEST_F(AudioProfile, PitchesComeFromItsOwnFormula) {
    const PitchFormulaCase cases[] = {
        {"vexillon", vexillonProfile().settings, pitchByRepeatedRatio, {-5, -3, -1, 0, 2, 4, 5}},
    };
    for (const auto& c : cases) expectPitchFormula(c);
}

}  // namespace
