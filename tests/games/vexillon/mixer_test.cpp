// vexillon's sound through the engine's mixer: the music on its beat of 14700 frames, the
// samples at instruments 12 to 22 from the generated WAV files, and the ending's fade on
// the whole output.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/base/paths.h"
#include "tests/games/vexillon/vexillon_fixture.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

// SetUp replaces both music-beat hooks with empty ones, so rendering plays no music unless a test
// puts musicBeat back. TearDown restores unit output gain and the saved asset root, and frees the
// sample bank.
class VexillonMixer : public VexillonTest {
protected:
    void SetUp() override {
        VexillonTest::SetUp();
        previousRoot = assetRoot();
        audioHooks.stateMusicBeat = [](int) {};
        audioHooks.idleMusicBeat = [](int) {};
        resetAudioState();
    }
    void TearDown() override {
        setOutputGain(1);
        freeSampleBank();
        setAssetRoot(previousRoot);
        VexillonTest::TearDown();
    }
    // Renders the given number of frames and returns the largest absolute value on either channel.
    // Each sample is widened to int before std::abs is taken.
    static int peak(int frames) {
        std::vector<StereoFrame> out(static_cast<size_t>(frames));
        renderAudio(out.data(), frames);
        int p = 0;
        for (const StereoFrame& f : out) p = std::max({p, std::abs(int(f.left)), std::abs(int(f.right))});
        return p;
    }
    std::string previousRoot;
};

// 14700 * 4 frames cover four beats. Counting instruments 12 and 13 ("bd" and "sd") must give one
// drum per beat.
TEST_F(VexillonMixer, TheMusicStepsOnEveryFourteenThousandSevenHundredFrames) {
    audioHooks.idleMusicBeat = musicBeat;
    audioHooks.stateMusicBeat = musicBeat;
    std::vector<StereoFrame> out(14700 * 4);
    renderAudio(out.data(), static_cast<int>(out.size()));
    int drums = 0;
    for (const Note& n : vexillon_test::notes) drums += n.instrument == 12 || n.instrument == 13;
    EXPECT_EQ(drums, 4) << "beats 0 to 3, one drum each while typing";
}

TEST_F(VexillonMixer, SamplesPlayFromTheGeneratedWavFiles) {
    setAssetRoot(VEXILLON_DIR);
    preloadSampleTable();
    for (int32_t instrument = 12; instrument <= 22; ++instrument) {  // "bd" to "bass7"
        const Sample* s = bankSample(instrument);
        ASSERT_NE(s, nullptr) << instrument;
        EXPECT_GT(s->frames, 1000u) << sampleName(instrument);
    }
    Note n;
    n.instrument = 22;  // "bass7"
    n.volume = 1;
    n.echoSend = 0;
    playNote(n);
    EXPECT_GT(peak(4096), 1000);
}

// With phaseTimer at 150 in the ending, the peak is half the unfaded one, within 2. At 0 it is
// silent. Once the phase is no longer the ending, applyFade restores the full peak.
TEST_F(VexillonMixer, TheEndingFadesEverythingThatSounds) {
    Note tone;
    tone.instrument = 9;  // the square
    tone.frequency = 440;
    tone.volume = 0.5f;
    tone.echoSend = 0;
    tone.hold = 100000;
    playNote(tone);
    const int full = peak(4096);
    ASSERT_GT(full, 1000);
    gamePhase.store(kEnding);
    phaseTimer = 150;
    applyFade();
    EXPECT_NEAR(peak(4096), full / 2, 2);
    phaseTimer = 0;
    applyFade();
    EXPECT_EQ(peak(4096), 0);
    gamePhase.store(kTyping);
    applyFade();
    EXPECT_EQ(peak(4096), full);
}

}  // namespace
