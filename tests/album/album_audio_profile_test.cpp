// The album's audio on its profile: the key and bass samples by note, the sample table from
// id 14, and the twelve pitch classes of the latest engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "album/album_settings.h"
#include "tests/engine/audio/audio_profile_fixture.h"

namespace {

TEST_F(AudioProfile, SampleTableAndInstrumentMapping) {
    const SampleCase cases[] = {
        {"album key", albumSettings(), 12, 5, 53},
        {"album bass", albumSettings(), 13, 5, 70},
        {"album sample", albumSettings(), 14, 0, 14},
    };
    for (const auto& c : cases) expectSamplePlayed(c);
}

TEST_F(AudioProfile, InstrumentsBelowTheFirstSampleAreSynthesized) {
    use(albumSettings());
    EXPECT_FALSE(isSampleInstrument(13));  // mapped to a sample when it starts, not one itself
    EXPECT_EQ(sampleName(12), std::string(""));
}

TEST_F(AudioProfile, NoteFrequencyFormula) {
    const FrequencyCase cases[] = {
        {"album", albumSettings(), {220, 233.08, 246.94, 261.63, 277.18, 293.66, 311.13, 329.63, 349.23, 369.99, 392.0, 415.30}},
    };
    for (const auto& c : cases) expectNoteFrequencies(c);
}

}  // namespace
