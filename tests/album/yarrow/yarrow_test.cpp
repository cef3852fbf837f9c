// Yarrow without a window: steering, drift to terminal speed, the wrap, marker dropping
// and checking, and its music with a seeded rng and a recording note port.
#include <cmath>
#include <memory>
#include <random>

#include "album/yarrow/yarrow.h"
#include "album/yarrow/yarrow_music.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "engine/base/math_util.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

class YarrowRules : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        game = std::make_unique<Yarrow>(false);
    }
    void TearDown() override {
        game.reset();
        AlbumTest::TearDown();
    }
    // One tick as the tick runner runs it: the count first, then the update.
    void tick() {
        game->tickCount += 1;
        game->update();
    }
    int hits() const {
        int n = 0;
        for (const YarrowMarker& m : game->markers) n += m.hit ? 1 : 0;
        return n;
    }
    std::unique_ptr<Yarrow> game;
};

class YarrowMusic : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        const int32_t scale[] = {2, 4, 7, 9, 11, -1};
        setScale(scale);
        currentChord = 0;
    }
};

}  // namespace

TEST_F(YarrowRules, StartsInTheMiddleOfTheFieldWithItsSettings) {
    EXPECT_EQ(game->position.x, 75);
    EXPECT_EQ(game->position.y, 50);
    EXPECT_EQ(game->heading, 0);
    EXPECT_TRUE(game->markers.empty());
    EXPECT_EQ(overlayMode, 3);
    EXPECT_EQ(clearMode, 0);
    EXPECT_EQ(currentScale, (std::vector<int32_t>{2, 4, 7, 9, 11}));
    ASSERT_NE(mixTarget, nullptr);
    EXPECT_FLOAT_EQ(mixTarget->level[5], 0.35f);
}

TEST_F(YarrowRules, ALeftwardMotionRaisesTheHeadingAndTheVerticalIsIgnored) {
    game->mouseMove(100, 100, -10, 0);
    EXPECT_FLOAT_EQ(game->heading, 0.05f);
    game->mouseMove(100, 100, 0, 40);
    EXPECT_FLOAT_EQ(game->heading, 0.05f);
    game->mouseMove(100, 100, 30, 0);
    EXPECT_FLOAT_EQ(game->heading, -0.1f);
}

TEST_F(YarrowRules, TheCraftDriftsAgainstItsHeadingAndWrapsOnce) {
    struct Case { float heading, x, y, wantX, wantY; } cases[] = {
        {0, 0.005f, 50, 150 - 0.013f, 50},         // toward -x, out on the left
        {kPi, 149.995f, 50, 0.013f, 50},           // toward +x, out on the right
        {kPi / 2, 75, 0.005f, 75, 100 - 0.013f},   // toward -y, out at the bottom
        {-kPi / 2, 75, 99.995f, 75, 0.013f},       // toward +y, out at the top
    };
    for (const Case& c : cases) {
        game->heading = c.heading;
        game->position = {c.x, c.y};
        game->velocity = {0, 0};
        tick();
        EXPECT_NEAR(game->position.x, c.wantX, 1e-4f) << c.heading;
        EXPECT_NEAR(game->position.y, c.wantY, 1e-4f) << c.heading;
    }
}

TEST_F(YarrowRules, WithNoInputItReachesTheTerminalSpeed) {
    for (int i = 0; i < 600; ++i) tick();
    EXPECT_NEAR(game->velocity.x, -0.342f, 1e-4f);
    EXPECT_NEAR(game->velocity.y, 0, 1e-6f);
}

TEST_F(YarrowRules, MarkersFallEveryFifteenTicksUntilTick500) {
    for (int i = 0; i < 499; ++i) tick();
    ASSERT_EQ(game->markers.size(), 33u);
    // The first at tick 15: 15 ticks of drift from the start.
    Yarrow fresh(false);
    for (uint32_t t = 1; t <= 15; ++t) {
        fresh.tickCount = t;
        fresh.update();
    }
    ASSERT_EQ(fresh.markers.size(), 1u);
    EXPECT_EQ(fresh.markers.front().x, fresh.position.x);
    EXPECT_FALSE(fresh.markers.front().hit);
    EXPECT_EQ(hits(), 0);  // no checking before tick 500

    // Tick 500 starts checking: the craft is still near the marker of tick 495.
    tick();
    EXPECT_EQ(game->tickCount, 500u);
    EXPECT_TRUE(game->markers.back().hit);
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_EQ(game->markers.size(), 33u);  // nothing more is dropped
}

TEST_F(YarrowRules, AMarkerIsHitWithinSixUnitsInTheSameOrTheOppositeHeading) {
    struct Case {
        float distance, headingOffset;
        bool hit;
    } cases[] = {
        {5.9f, 3.0f, true},   // nearly opposite
        {6.0f, 3.0f, false},  // too far
        {5.9f, 0.5f, true},   {5.9f, -0.5f, true}, {5.9f, 1.0f, false}, {0, 1.6f, false},
        {0, kPi + 0.59f, true}, {0, 2 * kPi - 0.1f, true},
        // Just beyond 0.6 of either heading.
        {5.9f, 0.65f, false}, {5.9f, -0.65f, false}, {0, kPi + 0.65f, false}, {0, kPi - 0.65f, false},
    };
    for (const Case& c : cases) {
        game->position = {75, 50};
        game->heading = 1.0f + c.headingOffset;
        const YarrowMarker m{75, 50 - c.distance, 1.0f};
        EXPECT_EQ(game->checkMarker(m), c.hit) << c.distance << " " << c.headingOffset;
    }
    // Distance is measured straight across, not around the wrap.
    game->position = {149, 50};
    game->heading = 0;
    EXPECT_FALSE(game->checkMarker({1, 50, 0}));
}

TEST_F(YarrowMusic, ANewChordEverySixteenBeats) {
    for (int b : {0, 16, 32, 48}) {
        std::mt19937 expected(static_cast<uint32_t>(b) + 1);
        rng.seed(static_cast<uint32_t>(b) + 1);
        currentChord = 99;
        yarrowMusicBeat(b);
        EXPECT_EQ(currentChord, static_cast<int32_t>(expected() % 21)) << b;
    }
    for (int b : {1, 15, 17, 47}) {
        currentChord = 5;
        yarrowMusicBeat(b);
        EXPECT_EQ(currentChord, 5) << b;
    }
}

TEST_F(YarrowMusic, AQuarterOfTheBeatsPlayAChordToneAnOctaveUp) {
    constexpr int kBeats = 4000;
    int played = 0;
    for (int b = 1; b < kBeats; ++b) {
        if (b % 16 == 0) continue;  // keep the chord at row 3
        currentChord = 3;
        std::mt19937 expected(static_cast<uint32_t>(b));
        rng.seed(static_cast<uint32_t>(b));
        recordedNotes.clear();
        yarrowMusicBeat(b);
        if ((expected() & 3) != 0) {
            EXPECT_TRUE(recordedNotes.empty()) << b;
            continue;
        }
        ASSERT_EQ(recordedNotes.size(), 1u) << b;
        played += 1;
        const int32_t k = static_cast<int32_t>(expected() % 4);
        const NoteCall& n = recordedNotes.front();
        EXPECT_EQ(n.instrument, 2);
        EXPECT_TRUE(n.quantise);
        EXPECT_TRUE(n.nonPositional);
        EXPECT_FLOAT_EQ(n.volume, 0.08f);
        EXPECT_FLOAT_EQ(n.echoSend, 1.0f);
        EXPECT_EQ(n.attack, 11025u);
        EXPECT_EQ(n.hold, 11025u);
        EXPECT_EQ(n.release, 11025u);
        EXPECT_EQ(n.delay, 0u);
        EXPECT_EQ(n.note, chordSemitone(k));
        EXPECT_EQ(n.octave, chordOctave(k) + 1);
    }
    EXPECT_GT(played, kBeats / 5);
    EXPECT_LT(played, kBeats * 3 / 10);
}

TEST_F(YarrowMusic, LaunchIndexSevenStartsYarrowWithItsMusic) {
    menuSelection = 7;
    startGame();
    EXPECT_NE(dynamic_cast<Yarrow*>(currentState), nullptr);
    EXPECT_EQ(musicStepFor(launchTable, kLaunchIndexCount, 7, 0), yarrowMusicBeat);
    EXPECT_NO_THROW(currentState->draw());  // draws nothing, and does not end the program
    leaveState();
    setAppMode(0);
}

// The craft starts at rest: its first tick moves it by the thrust alone, 0.018 against the
// heading, and leaves it 0.95 of that speed.
TEST_F(YarrowRules, TheFirstTickStartsFromRest) {
    tick();
    EXPECT_FLOAT_EQ(game->position.x, 75 - 0.018f);
    EXPECT_FLOAT_EQ(game->position.y, 50);
    EXPECT_FLOAT_EQ(game->velocity.x, -0.018f * 0.95f);
    EXPECT_FLOAT_EQ(game->velocity.y, 0);
}
