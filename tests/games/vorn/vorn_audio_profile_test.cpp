// vorn's profile has no audio: no device, no samples, no notes, and still a tempo.
#include <gtest/gtest.h>

#include "games/vorn/vorn_profile.h"
#include "tests/engine/audio/audio_profile_fixture.h"

namespace {

TEST_F(AudioProfile, AudioOffOpensNothingAndStartsNothing) {
    shutdownAudio();
    EngineSettings s = vornProfile().settings;
    s.audio.sampleNames = {"a", "b"};
    s.audio.preloadSamples = true;
    installSettings(s);
    int loads = 0;
    audioHooks.loadSample = [&](const std::string&) {
        ++loads;
        return Sample{};
    };
    audio_internal::releaseAudioState();
    {
        DummyDevice device;
        initAudio();
    }
    EXPECT_FALSE(audioRunning());
    ::playNote(sampleNote(1));
    EXPECT_EQ(activeVoices(), 0);
    useSamples({14, 15});
    EXPECT_EQ(loads, 0);
    // The silent program's tick runner still follows its tempo.
    EXPECT_EQ(beatLength, 14700u);
    shutdownAudio();
}

}  // namespace
