// SiltKeeper without a window: the ants' turns toward the crosshair, the wrap that leaves
// a trail, trails fading by the beat, the clamped crosshair and the bass every 8 beats.
#include <iterator>
#include <memory>

#include "album/silt_keeper/silt_keeper.h"
#include "album/silt_keeper/silt_keeper_music.h"
#include "engine/audio/mixer.h"
#include "engine/audio/scales.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

class SiltKeeperRules : public AlbumTest {
protected:
    void SetUp() override {
        AlbumTest::SetUp();
        setScreenSize(1280, 720);
        game = std::make_unique<SiltKeeper>(false);
    }
    void TearDown() override {
        game.reset();
        AlbumTest::TearDown();
    }
    SiltAnt& first() { return game->ants.front(); }
    SiltAnt& second() { return game->ants.back(); }
    std::unique_ptr<SiltKeeper> game;
};

}  // namespace

// An ant's direction by its number (0 toward -y, 1 toward -x, 2 toward +x, 3 toward +y),
// which the code's names stand for.
TEST(SiltKeeperDirections, NumberedDownLeftRightUp) {
    EXPECT_EQ(kSiltDown, 0);
    EXPECT_EQ(kSiltLeft, 1);
    EXPECT_EQ(kSiltRight, 2);
    EXPECT_EQ(kSiltUp, 3);
}

TEST_F(SiltKeeperRules, StartsWithTwoAntsAndItsSettings) {
    ASSERT_EQ(game->ants.size(), 2u);
    EXPECT_EQ(first().x, 0);
    EXPECT_EQ(second().x, 70);
    EXPECT_EQ(second().colour, 1);
    // Both ants field by field: at the middle height of the two side edges, each its own
    // turn point, heading toward -y, in colours 0 and 1.
    const struct { float x, y, turnX, turnY; int32_t direction, colour; } ants[] = {
        {0, 25, 0, 25, 0, 0},
        {70, 25, 70, 25, 0, 1},
    };
    for (size_t i = 0; i < 2; ++i) {
        const SiltAnt& a = *std::next(game->ants.begin(), static_cast<long>(i));
        EXPECT_EQ(a.x, ants[i].x) << "ant " << i;
        EXPECT_EQ(a.y, ants[i].y) << "ant " << i;
        EXPECT_EQ(a.turnX, ants[i].turnX) << "ant " << i;
        EXPECT_EQ(a.turnY, ants[i].turnY) << "ant " << i;
        EXPECT_EQ(a.direction, ants[i].direction) << "ant " << i;
        EXPECT_EQ(a.colour, ants[i].colour) << "ant " << i;
    }
    EXPECT_TRUE(game->trails.empty());
    EXPECT_EQ(overlayMode, 0);
    EXPECT_EQ(currentScale, (std::vector<int32_t>{8, 10, 11, 13, 15, 16, 19}));
    EXPECT_NEAR(game->camera.direction.x, -0.57735f, 1e-5f);
}

TEST_F(SiltKeeperRules, AtTheStartOnlyTheAntFarFromTheCrosshairTurns) {
    game->update();
    EXPECT_EQ(first().direction, kSiltDown);
    EXPECT_FLOAT_EQ(first().y, 24.9f);
    EXPECT_EQ(second().direction, kSiltLeft);
    EXPECT_FLOAT_EQ(second().x, 69.9f);
    // The turn leaves the stretch so far (none yet) behind, in the ant's colour.
    ASSERT_EQ(game->trails.size(), 1u);
    const SiltTrail& t = game->trails.front();
    EXPECT_EQ(t.colour, 1);
    EXPECT_EQ(t.x1, 70);
    EXPECT_EQ(t.life, 512);
    EXPECT_EQ(second().turnX, 70);
}

TEST_F(SiltKeeperRules, AntsTurnAtRightAnglesOnlyClearOfTheCrosshairsLine) {
    struct Case {
        int32_t direction;
        Vec2 crosshair;
        int32_t turnsTo;  // -1: runs on
    } cases[] = {
        {kSiltDown, {5, 20.5f}, -1},   // within a unit of the line: runs on
        {kSiltDown, {5, 18.5f}, kSiltLeft},
        {kSiltDown, {15, 20}, kSiltRight},  // on the line
        {kSiltUp, {12, 17}, -1},         // more along than across
        {kSiltUp, {4, 18}, kSiltLeft},
        {kSiltRight, {10.5f, 5}, -1},
        {kSiltRight, {8, 5}, kSiltDown},
        {kSiltLeft, {10, 30}, kSiltUp},
        {kSiltLeft, {13, 14}, -1},
        // Across must be under half the distance along: 9 of 20 turns, 11 of 20 does not.
        {kSiltDown, {30, 29}, kSiltRight},
        {kSiltDown, {30, 31}, -1},
        {kSiltRight, {19, 40}, kSiltUp},
        {kSiltRight, {21, 40}, -1},
    };
    for (const Case& c : cases) {
        SiltAnt& ant = first();
        ant = {10, 20, 3, 20, c.direction, 0};
        game->trails.clear();
        game->crosshair = c.crosshair;
        game->stepAnt(ant);
        const int32_t want = c.turnsTo < 0 ? c.direction : c.turnsTo;
        EXPECT_EQ(ant.direction, want) << c.direction << " to " << c.crosshair.x << ", " << c.crosshair.y;
        EXPECT_EQ(game->trails.size(), c.turnsTo < 0 ? 0u : 1u);
        if (c.turnsTo >= 0) {
            EXPECT_EQ(ant.turnX, 10);  // the new stretch starts where it turned
            EXPECT_EQ(game->trails.front().x0, 3);
        }
    }
}

TEST_F(SiltKeeperRules, LeavingTheFieldLeavesATrailAndStartsAcross) {
    struct Case {
        SiltAnt ant;
        Vec2 end, after;
    } cases[] = {
        {{69.95f, 25, 60, 25, kSiltRight, 0}, {70.05f, 25}, {0.05f, 25}},
        {{0.05f, 25, 9, 25, kSiltLeft, 0}, {-0.05f, 25}, {69.95f, 25}},
        {{30, 0.05f, 30, 9, kSiltDown, 0}, {30, -0.05f}, {30, 49.95f}},
        {{30, 49.95f, 30, 40, kSiltUp, 0}, {30, 50.05f}, {30, 0.05f}},
    };
    for (const Case& c : cases) {
        SiltAnt& ant = first();
        ant = c.ant;
        game->trails.clear();
        game->crosshair = {ant.x, ant.y};  // along the ant's own line: no turn
        if (ant.direction == kSiltRight || ant.direction == kSiltLeft) game->crosshair.x = 35;
        else game->crosshair.y = 25;
        game->stepAnt(ant);
        ASSERT_EQ(game->trails.size(), 1u);
        const SiltTrail& t = game->trails.front();
        EXPECT_EQ(t.x0, c.ant.turnX);
        EXPECT_NEAR(t.x1, c.end.x, 1e-4f);
        EXPECT_NEAR(t.y1, c.end.y, 1e-4f);
        EXPECT_NEAR(ant.x, c.after.x, 1e-4f);
        EXPECT_NEAR(ant.y, c.after.y, 1e-4f);
        EXPECT_EQ(ant.turnX, ant.x);
        EXPECT_EQ(ant.turnY, ant.y);
    }
}

TEST_F(SiltKeeperRules, TrailsFadeByTheBeatAndGoAfter512) {
    game->trails.emplace_back(0, 1, 2, 3, 4);
    game->beat(1);
    ASSERT_EQ(game->trails.size(), 1u);
    EXPECT_EQ(game->trails.front().life, 511);  // drawn at alpha 511/512
    for (int b = 2; b < 512; ++b) game->beat(b);
    EXPECT_EQ(game->trails.front().life, 1);
    game->beat(512);
    EXPECT_TRUE(game->trails.empty());
}

TEST_F(SiltKeeperRules, TheCrosshairFollowsTheMouseWithinTheField) {
    struct Case { float x, y, cx, cy; } cases[] = {
        {640, 360, 35, 25}, {1330, 360, 70, 25}, {0, 0, 0, 0}, {-20, 800, 0, 50}, {128, 72, 7, 5},
    };
    for (const Case& c : cases) {
        game->mouseMove(c.x, c.y, 3, 3);
        EXPECT_FLOAT_EQ(game->crosshair.x, c.cx) << c.x;
        EXPECT_FLOAT_EQ(game->crosshair.y, c.cy) << c.y;
    }
    game->mouseDown(10, 10, 1);
    game->mouseUp(10, 10, 1);
    game->keyDown('a', 'a');
    EXPECT_EQ(game->ants.size(), 2u);
    EXPECT_TRUE(game->trails.empty());
}

TEST_F(SiltKeeperRules, ABassNoteOnTheChordRootEveryEightBeats) {
    currentChord = 0;
    for (int b = 0; b <= 24; ++b) {
        recordedNotes.clear();
        siltKeeperMusicBeat(b);
        ASSERT_EQ(recordedNotes.size(), b % 8 == 0 ? 1u : 0u) << b;
        if (recordedNotes.empty()) continue;
        const NoteCall& n = recordedNotes.front();
        EXPECT_EQ(n.instrument, 13);
        EXPECT_EQ(n.note, 8);  // "bass8", one of the loaded samples
        EXPECT_EQ(n.octave, 0);
        EXPECT_FLOAT_EQ(n.volume, 0.1f);
        EXPECT_FLOAT_EQ(n.echoSend, 0.1f);
        EXPECT_TRUE(n.quantise);
        EXPECT_EQ(n.attack + n.hold + n.release + n.delay, 0u);
    }
    // The root follows whatever chord another step chose; the game never changes it.
    currentChord = 1;
    recordedNotes.clear();
    siltKeeperMusicBeat(32);
    EXPECT_EQ(recordedNotes.at(0).note, 10);
    EXPECT_EQ(currentChord, 1);
}

TEST_F(SiltKeeperRules, LaunchIndexNineStartsSiltKeeperWithItsMusic) {
    menuSelection = 9;
    startGame();
    EXPECT_NE(dynamic_cast<SiltKeeper*>(currentState), nullptr);
    EXPECT_EQ(musicStepFor(launchTable, kLaunchIndexCount, 9, 0), siltKeeperMusicBeat);
    leaveState();
    setAppMode(0);
}
