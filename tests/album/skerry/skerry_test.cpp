// The album's Skerry around its world: what it sets up in the engine, how world events
// reach the engine (scene number, overlay, clear mode, drum flag, sound presets, the
// ending), and long runs of the tick runner with scripted input.
#include <climits>
#include <cmath>
#include <memory>
#include <set>

#include "album/skerry/skerry.h"
#include "album/skerry/skerry_music.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/audio/scales.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/models.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/album_fixture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

class SkerryGame : public AlbumTest {
protected:
    // Each global starts opposite to the value the Skerry constructor is expected to give it, so
    // the start-up test passes only if the constructor writes them: drum flag true against false,
    // overlay 0 against 4, clear mode 1 against 0, tiling 3 against 1.
    void SetUp() override {
        AlbumTest::SetUp();
        skerryDrumFlag = true;
        overlayMode = 0;
        clearMode = 1;
        noiseTilingX = noiseTilingY = 3;
        game = std::make_unique<Skerry>();
    }
    void TearDown() override {
        // The game is destroyed before the base fixture tears down, so its destructor still sees
        // the fixture's state; the scene test shows that destructor sets the clear mode back to 0.
        game.reset();
        AlbumTest::TearDown();
    }

    std::unique_ptr<Skerry> game;
};

TEST_F(SkerryGame, LaunchIndexEightStartsSkerryWithItsMusicInEveryScene) {
    std::unique_ptr<GameState> made(createAlbumGame(8));
    EXPECT_NE(dynamic_cast<Skerry*>(made.get()), nullptr);
    // These phases are the scene numbers the scene-change test walks through; launch index 8 must
    // pick Skerry's beat in every one of them.
    for (int32_t phase : {0, 3, 4, 5, 9, 10, 11}) {
        EXPECT_EQ(musicStepFor(launchTable, kLaunchIndexCount, 8, phase), skerryMusicBeat) << phase;
    }
}

TEST_F(SkerryGame, StartsWithItsScaleMixOverlayAndCamera) {
    EXPECT_FALSE(skerryDrumFlag);
    EXPECT_EQ(overlayMode, 4);
    EXPECT_EQ(clearMode, 0);
    EXPECT_EQ(noiseTilingX, 1);
    EXPECT_EQ(noiseTilingY, 1);
    EXPECT_EQ(mixTarget, &skerryMixPreset);
    const float mix[9] = {0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f};
    ASSERT_NE(mixTarget, nullptr);
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(mixTarget->level[i], mix[i]) << "level " << i;
    EXPECT_EQ(currentScale, (std::vector<int32_t>{8, 10, 11, 13, 15, 16, 19}));
    EXPECT_EQ(game->camera.position.z, 20);
    EXPECT_EQ(game->camera.direction.z, -1);
    EXPECT_EQ(game->camera.up.y, 1);
    EXPECT_TRUE(videoSettings.modelTable[15].builder);
    EXPECT_TRUE(videoSettings.modelTable[16].builder);
    // The world's scene and the engine's phase must agree from the start, since scene changes
    // write both.
    EXPECT_EQ(game->world->scene, gamePhase.load());
}

TEST_F(SkerryGame, SceneChangesSetThePhaseOverlayTilingAndClearMode) {
    struct Case {
        int32_t scene, overlay, clear;
    } cases[] = {
        {11, 8, 0}, {10, 9, 0}, {4, 6, 0}, {3, 7, 0}, {9, 5, 0}, {0, 4, 0}, {5, 4, 2},
    };
    for (const Case& c : cases) {
        // The tiling sum is read before each scene change, and each change must raise it by
        // exactly one: from the constructor's 1 + 1 = 2, the seven cases end at 9.
        const float tiles = noiseTilingX + noiseTilingY;
        game->world->enterScene(c.scene);
        EXPECT_EQ(gamePhase, c.scene);
        EXPECT_EQ(overlayMode, c.overlay) << c.scene;  // the last scene keeps the overlay
        EXPECT_EQ(clearMode, c.clear) << c.scene;
        EXPECT_EQ(noiseTilingX + noiseTilingY, tiles + 1) << c.scene;
    }
    // Scene 5 left the clear mode at 2, so this checks that destroying the game restores it.
    game.reset();
    EXPECT_EQ(clearMode, 0);  // the menu after it is cleared again
}

TEST_F(SkerryGame, WorldSoundsPlayTheirPresetsWhereTheyHappen) {
    struct Case {
        SkerrySound sound;
        int32_t preset;
    } cases[] = {
        {SkerrySound::WaveReleased, 6}, {SkerrySound::CubeMarked, 6},    {SkerrySound::ShotFired, 10},
        {SkerrySound::DartFed, 7},      {SkerrySound::SceneRingMade, 8}, {SkerrySound::FoodRingMade, 8},
        {SkerrySound::ShotHitWanderer, 11},
    };
    for (const Case& c : cases) {
        // Cleared each case so the cue must record exactly one sound, and only that one.
        recordedSfx.clear();
        // Only x and y of the position reach the recorded sound; z is not checked.
        game->world->cues.sound(c.sound, {3, -4, 1});
        ASSERT_EQ(recordedSfx.size(), 1u);
        EXPECT_EQ(recordedSfx[0].id, c.preset);
        EXPECT_EQ(recordedSfx[0].x, 3);
        EXPECT_EQ(recordedSfx[0].y, -4);
    }
}

TEST_F(SkerryGame, ReleasedCreaturesRaiseTheDrumFlagAndTheLastSceneFinishes) {
    // A creature queued in the graph scene, with time left on the scene timer, is released on the
    // next beat and raises the flag; the second beat, with the flag lowered by hand and nothing
    // new queued, must leave it down.
    game->world->queueCreature(0, 0, 0);
    game->world->scene = kSkerryGraph;
    game->world->sceneTimer = 100;
    game->beat(1);
    EXPECT_TRUE(skerryDrumFlag);
    skerryDrumFlag = false;
    game->beat(2);
    EXPECT_FALSE(skerryDrumFlag);

    game->world->enterScene(kSkerryFinale);
    // Beats 0 to 126 in the finale must not end the game; beat 127 is the first that does.
    for (int b = 0; b < 127; ++b) game->beat(b);
    EXPECT_FALSE(game->finished);
    game->beat(127);
    EXPECT_TRUE(game->finished);
}

// The particles' jitter counts every call: a long session takes it past the largest
// signed value, where it wraps instead of overflowing.
TEST_F(SkerryGame, TheJitterCounterWrapsInLongSessions) {
    jitterCounter = INT32_MAX;
    // After wrapping, the jitter value must still be finite and within [-1, 1].
    const float j = game->world->cues.jitter();
    EXPECT_EQ(jitterCounter, INT32_MIN);
    EXPECT_TRUE(std::isfinite(j));
    EXPECT_LE(std::fabs(j), 1.0f);
}

TEST_F(SkerryGame, TheCursorFollowsTheMouseOnTheArenaPlane) {
    setScreenSize(1280, 720);
    struct Case {
        float mouseX, mouseY, x, y;
    } cases[] = {{640, 360, 0, 0}, {1280, 720, 640 * 40 / 720.0f, 20}, {0, 0, -640 * 40 / 720.0f, -20}};
    for (const Case& c : cases) {
        mouseX = c.mouseX;
        mouseY = c.mouseY;
        // The cursor is read from the global mouse position during update, not from a mouse event.
        game->update();
        EXPECT_NEAR(game->world->cursorX, c.x, 1e-4f);
        EXPECT_NEAR(game->world->cursorY, c.y, 1e-4f);
    }
}

// Minutes of play through the tick runner with the mouse wandering and clicking: every
// object stays finite, and the score the engine sees is the world's.
TEST_F(SkerryGame, LongRunsOfScriptedPlayStayFinite) {
    setScreenSize(1280, 720);
    // The tick runner's steps, without leaving the game should it finish.
    auto runFor = [this](int ticks) {
        for (int i = 0; i < ticks && !game->finished; ++i) {
            const uint32_t clock = game->sampleClock;
            // Each tick advances the sample clock by 705, and a beat fires whenever that step
            // crosses a multiple of 11025, numbered by the new clock: 10710 to 11415 crosses 11025
            // and calls beat(1).
            if (clock / 11025 != (clock + 705) / 11025) game->beat(static_cast<int32_t>((clock + 705) / 11025));
            game->tickCount += 1;
            game->sampleClock = clock + 705;
            game->update();
        }
    };
    std::set<int32_t> scenes;
    for (int second = 0; second < 240; ++second) {
        const float a = static_cast<float>(second) * 0.7f;
        const float x = 640 + 500 * std::sin(a), y = 360 + 300 * std::cos(1.3f * a);
        // The deltas are taken from the previous globals before they are overwritten below; the y
        // delta is previous minus new.
        game->mouseMove(x, y, x - mouseX, mouseY - y);
        mouseX = x, mouseY = y;
        // Over each three seconds the button goes down, comes up a second later, then rests a
        // second.
        if (second % 3 == 0) game->mouseDown(x, y, 1);
        if (second % 3 == 1) game->mouseUp(x, y, 1);
        // A special wanderer clicked now and then, so the graph scene comes up too.
        if (second % 20 == 5) {
            // The wanderer is placed on the cursor so the click that follows lands on it.
            game->world->wanderers.emplace_back();
            SkerryWanderer& w = game->world->wanderers.back();
            w.special = true;
            w.x = game->world->cursorX, w.y = game->world->cursorY;
            game->mouseDown(x, y, 1);
            game->mouseUp(x, y, 1);
        }
        // The scene is recorded before the run, so the last run's scene is never counted.
        scenes.insert(game->world->scene);
        runFor(62);
    }
    const SkerryWorld& w = *game->world;
    // The engine's score must track the world's after minutes of play.
    EXPECT_EQ(game->score, w.score);
    for (const Vec3& p : w.pathPoints) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
    for (const SkerryDart& d : w.darts) ASSERT_TRUE(std::isfinite(d.x + d.y + d.heading));
    for (const SkerryFood& f : w.food) ASSERT_TRUE(std::isfinite(f.x + f.y + f.vx + f.vy));
    for (const auto& [id, n] : w.graphNodes) ASSERT_TRUE(std::isfinite(n.x + n.y + n.size));
    for (const SkerryRing& r : w.rings) ASSERT_TRUE(std::isfinite(r.x + r.y));
    for (const SkerryShot& s : w.shots) ASSERT_TRUE(std::isfinite(s.x + s.y + s.z));
    // Four minutes of 62-tick runs must leave at least six path points, and the graph scene must
    // have been reached.
    EXPECT_GE(w.pathPoints.size(), 6u);
    EXPECT_EQ(scenes.count(kSkerryGraph), 1u);
}

}  // namespace
