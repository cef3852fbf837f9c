// The program around the game, headless: the title's keys start a game at the game's
// tempo with the music clock restarted; a finished game stays alive under the game-over
// screen, which keeps its score; "z" there returns to the title and folds the score into
// the best; Escape leaves a running game, and quits from the screens; and the engine's
// key samples follow the notes the music asks for.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/frame/main_loop.h"
#include "engine/platform/events.h"
#include "tests/games/scorchpile/scorchpile_fixture.h"
#include "engine/frame/frame_state.h"

using namespace scorchpile;

namespace {

void press(int32_t key) {
    InputEvent e;
    e.type = InputType::KeyDown;
    e.key = key;
    e.unicode = key < 128 ? key : 0;
    dispatchEvent(e);
}

Scorchpile& running() { return *static_cast<Scorchpile*>(currentState); }

// Plays the running game to its end with a score.
void finishWith(int32_t score) {
    running().tickCount = 11999;
    running().score = score;
    runTicks(3);
}

}  // namespace

TEST_F(ScorchpileTest, TitleKeysStartAGameAtItsTempo) {
    struct Case {
        int32_t key;
        bool starts;
    } cases[] = {{'a', false}, {kKeySpace, false}, {'z', true}, {kKeyReturn, true}};
    for (const Case& c : cases) {
        setTempo(120);
        musicClock = 777;
        press(c.key);
        EXPECT_EQ(appMode == kStateMode, c.starts) << c.key;
        EXPECT_EQ(currentState != nullptr, c.starts) << c.key;
        if (!c.starts) continue;
        EXPECT_EQ(currentTempo(), 180);
        EXPECT_EQ(beatLength, 14700u);
        EXPECT_EQ(musicClock.load(), 0u);
        EXPECT_FLOAT_EQ(sharedCamera.position.z, 1);
        press(kKeyEscape);  // Escape leaves the game for the title
        EXPECT_EQ(appMode, kMenuMode);
        EXPECT_EQ(currentState, nullptr);
        EXPECT_FALSE(quitRequested);
    }
    EXPECT_EQ(gamesPlayed, 2);
}

TEST_F(ScorchpileTest, GameOverKeepsTheGameBeneathUntilZ) {
    press('z');
    press(kKeyUp);
    EXPECT_EQ(running().heldKeys.size(), 1u);
    finishWith(40);
    ASSERT_EQ(appMode, kGameOverMode);
    ASSERT_NE(currentState, nullptr);
    EXPECT_EQ(running().tickCount, 12000u);  // no tick after the last
    EXPECT_EQ(lastScore, 40);
    EXPECT_EQ(bestScore, 0);  // folded in when the screen is left
    EXPECT_EQ(gameOverLines(lastScore, bestScore, gamesPlayed).size(), 3u);

    press('x');
    press(kKeyReturn);  // only "z" leaves this screen
    EXPECT_EQ(appMode, kGameOverMode);
    drawFrame();  // the finished game is drawn beneath; no window, so no pixels
    press('z');
    EXPECT_EQ(appMode, kMenuMode);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(bestScore, 40);

    // A better second game reads as a new record over the earlier best.
    press('z');
    finishWith(90);
    const auto lines = gameOverLines(lastScore, bestScore, gamesPlayed);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, "Previous Best: 40");
}

TEST_F(ScorchpileTest, EscapeOnTheGameOverScreenQuitsAndStillKeepsTheScore) {
    press('z');
    finishWith(70);
    ASSERT_EQ(appMode, kGameOverMode);
    press(kKeyEscape);
    EXPECT_TRUE(quitRequested);
    shutdownEngine();
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(bestScore, 70);
}

TEST_F(ScorchpileTest, KeyNotesPlayTheKeySampleOfTheirNote) {
    // Each key sample a constant level of its own: key k at 100 x (k + 1).
    audioHooks.loadSample = [](const std::string& name) {
        const int k = name.back() - '0';
        Sample s;
        s.frames = 64;
        s.data = new StereoFrame[64];
        for (uint32_t i = 0; i < 64; ++i) s.data[i] = {static_cast<int16_t>(100 * (k + 1)), 0};
        return s;
    };
    for (int8_t note = 0; note < 7; ++note) {
        resetAudioState();
        preloadSampleTable();
        Note key;
        key.instrument = kKeySampleInstrument;
        key.note = note;
        key.echoSend = 0;
        ::playNote(key);
        StereoFrame out[8];
        renderAudio(out, 8);
        EXPECT_EQ(out[4].left, 100 * (note + 1)) << int(note);
    }
    freeSampleBank();
}

TEST_F(ScorchpileTest, AMissingOrBrokenKeySampleIsSilentAndTheOthersPlay) {
    // The generated key notes in a dat/ of their own, key3 missing and key5 cut short.
    char pattern[] = "/tmp/scorchpile_keysXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    const std::filesystem::path samples = root / "dat" / "samples";
    std::filesystem::create_directories(samples);
    for (int k = 0; k < 7; ++k) {
        const std::string name = "key" + std::to_string(k) + ".wav";
        if (k == 3) continue;
        std::filesystem::copy_file(std::filesystem::path(SCORCHPILE_DAT) / "samples" / name,
                                   samples / name);
    }
    std::filesystem::resize_file(samples / "key5.wav", 30);
    const std::string savedRoot = assetRoot();
    setAssetRoot(root.string());

    resetAudioState();
    preloadSampleTable();
    for (int8_t note = 0; note < 7; ++note) {
        const Sample* s = bankSample(13 + note);
        ASSERT_NE(s, nullptr) << int(note);
        EXPECT_EQ(s->frames == 0, note == 3 || note == 5) << int(note);
    }
    // Each key on its own: the broken ones render silence, the rest sound.
    for (int8_t note = 0; note < 7; ++note) {
        resetAudioState();
        preloadSampleTable();
        Note key;
        key.instrument = kKeySampleInstrument;
        key.note = note;
        key.echoSend = 0;
        key.volume = 0.5f;
        ::playNote(key);
        std::vector<StereoFrame> out(4096);
        renderAudio(out.data(), static_cast<int>(out.size()));
        int peak = 0;
        for (const StereoFrame& f : out) peak = std::max(peak, std::abs(static_cast<int>(f.left)));
        EXPECT_EQ(peak == 0, note == 3 || note == 5) << int(note) << " peak " << peak;
    }
    freeSampleBank();
    setAssetRoot(savedRoot);
    std::filesystem::remove_all(root);
}
