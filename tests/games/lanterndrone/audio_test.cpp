// The engine's audio under lanterndrone's profile, rendered headless: its tempo, grid and
// instrument mapping, its longer delay line at fixed levels, and the clip chain running
// through the mixer's voice-end hook.
#include <vector>

#include "engine/audio/mixer_local.h"
#include "tests/games/lanterndrone/drone_fixture.h"
#include "engine/frame/frame_state.h"

using namespace lanterndrone;

namespace drone_test {
namespace {

class DroneAudio : public DroneTest {
protected:
    void SetUp() override {
        DroneTest::SetUp();
        noteSink = ::playNote;  // to the mixer
        resetAudioState();
    }
    void TearDown() override {
        setAppMode(kMenuMode);
        audio_internal::prepareAudioState();
        DroneTest::TearDown();
    }
    static std::vector<StereoFrame> render(int n) {
        std::vector<StereoFrame> out(static_cast<size_t>(n));
        renderAudio(out.data(), n);
        return out;
    }
    static const Voice* lastStarted() {
        if (!overflowVoices.empty()) return &overflowVoices.back();
        const Voice* last = nullptr;
        for (const Voice& v : voices)
            if (v.active) last = &v;
        return last;
    }
    static int activeClips() {
        int n = 0;
        for (const Voice& v : voices) n += v.active && isMonoClip(v.instrument);
        for (const Voice& v : overflowVoices) n += isMonoClip(v.instrument);
        return n;
    }
};

TEST_F(DroneAudio, TempoGridAndMapping) {
    EXPECT_EQ(musicBeatFrames(), 6300u);
    EXPECT_EQ(quantiseFrames(), 3150u);
    EXPECT_EQ(delayLine.size(), 100800u);
    EXPECT_EQ(currentScale, (std::vector<int32_t>{8, 10, 11, 13, 15, 16, 19}));
    audioHooks.idleMusicBeat = [](int) {};
    render(3151);  // one frame past the grid point 3150
    struct StartCase {
        Note note;
        int32_t instrument;
        uint32_t delay;
        float volume;
    };
    Note key;
    key.instrument = kInstrumentKeySample;
    key.note = 5;
    Note bass;
    bass.instrument = kInstrumentBassSample;
    bass.note = 5;
    Note square;
    square.instrument = kInstrumentSquare;
    square.quantise = true;
    square.volume = 0.8f;
    square.hold = 100;
    Note offGrid = square;  // waits 3149 frames for 6300, the second grid step
    Note toFourth = square;
    toFourth.delay = 9448;  // 12599: one frame more to 12600, the fourth step
    Note onGrid = square;
    onGrid.delay = 6299;  // 9450, on the grid already
    const StartCase cases[] = {
        {key, 20, 0, 1},   // 20 + (5 + 7) mod 12: "key0"
        {bass, 37, 0, 1},  // 32 + 5: "bass5"
        {offGrid, kInstrumentSquare, 3149, 0.8f * 0.75f},
        {toFourth, kInstrumentSquare, 9449, 0.8f},
        {onGrid, kInstrumentSquare, 6299, 0.8f},
    };
    for (const StartCase& c : cases) {
        playNote(c.note);
        const Voice* v = lastStarted();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->instrument, c.instrument);
        EXPECT_EQ(v->delay, c.delay);
        EXPECT_FLOAT_EQ(v->volume, c.volume);
        EXPECT_TRUE(v->nonPositional);
    }
}

TEST_F(DroneAudio, TheGameMusicFollowsTheTempo) {
    loadFakeSamples(kFirstDrum, kFirstDrum + 5);
    currentState = new LanternDrone();
    setAppMode(kStateMode);
    interludeActive = 0;
    std::vector<uint32_t> drumStarts;
    for (int i = 0; i < 4 * 6300; i += 50) {
        render(50);
        for (const Voice& v : voices) {
            // "r_bd01" to "r_bd05"
            if (v.active && v.instrument >= 14 && v.instrument <= 18 && v.renderedFrames == 50) {
                drumStarts.push_back(musicClock.load() - 50);
            }
        }
    }
    // A drum on every beat of 6300 frames at level 0.
    EXPECT_EQ(drumStarts, (std::vector<uint32_t>{0, 6300, 12600, 18900}));
}

TEST_F(DroneAudio, ClipsFollowOneAnotherWithoutAGap) {
    // Clips of exactly one grid step: each ends on the frame before a grid point, and its
    // end starts the next there. Without the echo the output is the clips alone.
    for (float& level : mixLevels.level) level = 0;
    audioHooks.idleMusicBeat = [](int) {};
    audioHooks.stateMusicBeat = [](int) {};
    loadFakeSamples(kFirstMonoClip, kLastSampleId, kHalfBeatFrames);
    currentState = new LanternDrone();  // starts the chain
    setAppMode(kStateMode);
    interludeActive = 0;
    const std::vector<StereoFrame> out = render(10 * static_cast<int>(kHalfBeatFrames));
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i].left, 300) << i;  // 1000 at volume 0.3
    }
    EXPECT_EQ(activeClips(), 1);
    // Back on the title screen the chain ends with the clip that plays.
    setAppMode(kMenuMode);
    render(2 * static_cast<int>(kHalfBeatFrames));
    EXPECT_EQ(activeClips(), 0);
}

TEST_F(DroneAudio, AQuickRestartRunsASecondChain) {
    for (float& level : mixLevels.level) level = 0;
    audioHooks.stateMusicBeat = [](int) {};
    loadFakeSamples(kFirstMonoClip, kLastSampleId, 5 * kHalfBeatFrames);
    currentState = new LanternDrone();
    setAppMode(kStateMode);
    render(1000);
    // Left and started again while the first chain's clip still plays: the old clip's end
    // keeps its chain going beside the new game's own.
    // As leaving and starting do: the old game gone and the title up before the new one
    // is built.
    delete currentState;
    currentState = nullptr;
    setAppMode(kMenuMode);
    currentState = new LanternDrone();
    setAppMode(kStateMode);
    render(12 * static_cast<int>(kHalfBeatFrames));
    EXPECT_EQ(activeClips(), 2);
}

TEST_F(DroneAudio, EmptyClipsNeverSpin) {
    audioHooks.stateMusicBeat = [](int) {};
    // Every clip present but one empty entry drawn first: the bank's clips are all empty.
    resetSampleBank(static_cast<int32_t>(audioSettings.sampleNames.size()));
    currentState = new LanternDrone();
    setAppMode(kStateMode);
    // Started by hand, an empty clip ends at its start and starts no other.
    Note clip;
    clip.instrument = kFirstMonoClip;
    clip.quantise = true;
    playNote(clip);
    render(4 * 2048);
    EXPECT_EQ(activeClips(), 0);
}

}  // namespace
}  // namespace drone_test
