// skerry's game on the shared world: the title scene in front, its scene numbers, its
// beat, the restarts (last scene, idle), the score that outlives a game, and the rules it
// sets differently from the album.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/games/skerry/skerry_fixture.h"
#include "engine/frame/frame_state.h"
#include "engine/audio/shared_camera.h"

namespace {

using Game = SkerryTest;

TEST_F(Game, WorldScenesGetThisProgramsNumbers) {
    const std::map<int32_t, int32_t> numbers = {
        {kSkerryTitle, 0}, {kSkerryOpen, 1}, {kSkerryCut, 2},   {kSkerryRingScene, 3},
        {kSkerryGraph, 4}, {kSkerryMarks, 5}, {kSkerryCatch, 6}, {kSkerryFinale, 7},
    };
    newGame();
    for (const auto& [world, here] : numbers) {
        EXPECT_EQ(skerry::sceneNumber(world), here) << world;
        if (world == kSkerryTitle) continue;
        const int32_t tiles = game->noiseTilingX + game->noiseTilingY;
        game->world->enterScene(world);
        EXPECT_EQ(gamePhase.load(), here) << world;
        EXPECT_EQ(game->scene(), here);
        // Every scene change makes the grain one step finer.
        EXPECT_EQ(game->noiseTilingX + game->noiseTilingY, tiles + 1) << world;
    }
}

TEST_F(Game, ANewGameStartsInTheTitleWithTheMusicRestarted) {
    musicClock = 5000;
    gamePhase = 3;
    sharedCamera.position = {7, -3, 1};
    sharedCamera.direction = {1, 0, 0};
    sharedCamera.up = {0, 0, 1};
    newGame();
    EXPECT_EQ(musicClock.load(), 0u);
    EXPECT_EQ(gamePhase.load(), skerry::kTitle);
    EXPECT_EQ(game->world->scene, kSkerryTitle);
    EXPECT_EQ(game->noiseTilingX, 1);
    EXPECT_EQ(game->noiseTilingY, 1);
    EXPECT_EQ(sharedCamera.position.z, 5);
    EXPECT_EQ(sharedCamera.direction.z, -1);
    // The listener hears from above the middle of the arena, facing down into it.
    struct Axis {
        const char* what;
        Vec3 got, want;
    };
    for (const Axis& a : {Axis{"position", sharedCamera.position, {0, 0, 5}},
                          Axis{"direction", sharedCamera.direction, {0, 0, -1}},
                          Axis{"up", sharedCamera.up, {0, 1, 0}}}) {
        EXPECT_FLOAT_EQ(a.got.x, a.want.x) << a.what;
        EXPECT_FLOAT_EQ(a.got.y, a.want.y) << a.what;
        EXPECT_FLOAT_EQ(a.got.z, a.want.z) << a.what;
    }
    // The title card comes up in 20 ticks.
    step(19);
    EXPECT_LT(game->titleAlpha, 1);
    step();
    EXPECT_NEAR(game->titleAlpha, 1, 1e-5);
    step(10);
    EXPECT_NEAR(game->titleAlpha, 1, 1e-5);
}

TEST_F(Game, LeftAloneTheTitleSpawnsNothingAndNeverRestarts) {
    newGame();
    // About two minutes of ticks: over 700 beats, past the idle limit.
    step(7500);
    EXPECT_EQ(game->scene(), skerry::kTitle);
    EXPECT_TRUE(game->world->wanderers.empty());
    EXPECT_FALSE(game->restartRequested());
    EXPECT_EQ(game->idleBeats, 0);
}

TEST_F(Game, AnyButtonLeavesTheTitleAndButtonOneAlsoClicks) {
    struct Case {
        uint8_t button;
        size_t food, texts;
    } cases[] = {{1, 1, 1}, {2, 0, 0}, {3, 0, 0}};
    for (const Case& c : cases) {
        newGame();
        parkDarts();
        placeCursor(7, -3);
        game->idleBeats = 40;
        const int32_t remaining = game->world->remainingScenes;
        game->mouseDown(c.button);
        EXPECT_EQ(game->scene(), skerry::kOpen);
        EXPECT_EQ(gamePhase.load(), skerry::kOpen);
        EXPECT_EQ(game->idleBeats, 0);
        // Not a scene change of the world's: no draw for it, the grain as it was.
        EXPECT_EQ(game->world->remainingScenes, remaining);
        EXPECT_EQ(game->noiseTilingX + game->noiseTilingY, 2);
        EXPECT_EQ(game->world->food.size(), c.food) << int(c.button);
        EXPECT_EQ(game->world->texts.size(), c.texts) << int(c.button);
        // The title fades out over 40 ticks.
        game->titleAlpha = 1;
        step(39);
        EXPECT_GT(game->titleAlpha, 0);
        step(2);
        EXPECT_LE(game->titleAlpha, 1e-5);
    }
}

TEST_F(Game, TheBeatFallsEvery7350SamplesFirstInTheEleventhTick) {
    newGame();
    game->mouseDown(2);
    game->world->remainingScenes = 1000000;  // so no wanderer is drawn for
    parkDarts();
    int beats = 0;
    int first = 0;
    std::vector<int> beatTicks, want;
    for (int t = 1; t <= 1000; ++t) {
        const int32_t idle = game->idleBeats;
        step();
        if (game->idleBeats != idle) {
            beats += 1;
            if (first == 0) first = t;
            beatTicks.push_back(t);
        }
        // 705 samples a tick: the beat falls in the tick whose samples cross a multiple of 7350.
        if ((t - 1) * 705 / 7350 != t * 705 / 7350) want.push_back(t);
    }
    EXPECT_EQ(first, 11);
    EXPECT_EQ(beats, 1000 * 705 / 7350);
    // Tick by tick: the seventh beat falls in tick 73, where 700 samples a tick would put it in 74.
    EXPECT_EQ(beatTicks, want);
    ASSERT_GE(want.size(), 7u);
    EXPECT_EQ(want[6], 73);
    EXPECT_EQ(game->tickCount, 1000u);
    EXPECT_EQ(game->world->tickCount, 1000u);
}

TEST_F(Game, FiveHundredTwelveBeatsWithoutMouseInputRestartInScenesOneToSix) {
    struct Case {
        int32_t worldScene;
        bool counts;
    } cases[] = {
        {kSkerryOpen, true},  {kSkerryCut, true},   {kSkerryRingScene, true}, {kSkerryGraph, true},
        {kSkerryMarks, true}, {kSkerryCatch, true}, {kSkerryFinale, false},  {kSkerryTitle, false},
    };
    for (const Case& c : cases) {
        newGame();
        parkDarts();
        game->world->scene = c.worldScene;
        game->world->sceneTimer = 1000000;
        for (int b = 0; b < 511; ++b) game->beat();
        EXPECT_FALSE(game->restartRequested()) << c.worldScene;
        game->beat();
        EXPECT_EQ(game->restartRequested(), c.counts) << c.worldScene;
    }
}

TEST_F(Game, AnyMouseInputKeepsTheGameAlive) {
    enum Input { Motion, Press, Release };
    for (Input input : {Motion, Press, Release}) {
        newGame();
        parkDarts();
        game->mouseDown(2);
        for (int b = 0; b < 500; ++b) game->beat();
        if (input == Motion) game->mouseMove(3, 4);
        if (input == Press) game->mouseDown(3);
        if (input == Release) game->mouseUp(1);
        EXPECT_EQ(game->idleBeats, 0);
        for (int b = 0; b < 511; ++b) game->beat();
        EXPECT_FALSE(game->restartRequested()) << input;
        game->beat();
        EXPECT_TRUE(game->restartRequested()) << input;
    }
}

TEST_F(Game, TheLastSceneStartsThePieceOverAfter128Beats) {
    newGame();
    parkDarts();
    game->mouseDown(2);
    game->world->enterScene(kSkerryFinale);
    EXPECT_EQ(game->world->sceneTimer, 128);
    for (int b = 0; b < 127; ++b) {
        game->beat();
        game->mouseMove(1, 0);  // not idle
    }
    EXPECT_FALSE(game->restartRequested());
    game->beat();
    EXPECT_TRUE(game->restartRequested());
}

TEST_F(Game, TheScoreOutlivesAGame) {
    newGame();
    parkDarts();
    game->mouseDown(2);
    // Catch seven wanderers with special spheres in the catch scene.
    game->world->enterScene(kSkerryCatch);
    for (int i = 0; i < 7; ++i) {
        const float x = static_cast<float>(i * 6 - 18);
        SkerrySphere s(x, 0, 0);
        s.special = true;
        game->world->spheres.push_back(s);
        game->world->wanderers.emplace_back();
        game->world->wanderers.back().x = x + 1;
        game->world->wanderers.back().y = 0;
    }
    step();
    EXPECT_EQ(skerry::score, 7);

    // A later game reaches the last scene at its catch scene's first beat.
    newGame();
    parkDarts();
    EXPECT_EQ(game->world->score, 7);
    game->mouseDown(2);
    game->world->enterScene(kSkerryCatch);
    game->beat();
    EXPECT_EQ(game->scene(), skerry::kFinale);
}

TEST_F(Game, TheGraphSceneRunsNinetySixBeats) {
    newGame();
    game->mouseDown(2);
    game->world->enterScene(kSkerryGraph);
    EXPECT_EQ(game->world->sceneTimer, 96);
}

TEST_F(Game, ClickingASpecialSphereInTheCatchSceneLeavesItSpecial) {
    newGame();
    parkDarts();
    game->mouseDown(2);
    game->world->enterScene(kSkerryCatch);
    placeCursor(4, 4);
    SkerrySphere s(4, 4, 2);
    s.size = 1;
    game->world->spheres.push_back(s);
    for (int click = 0; click < 2; ++click) {
        game->mouseDown(1);
        game->mouseUp(1);
        EXPECT_TRUE(game->world->spheres.front().special) << click;
    }
}

TEST_F(Game, SphereColoursFavourLowIndexes) {
    newGame();
    int counts[7] = {};
    constexpr int kSpheres = 14000;
    double sum = 0;
    for (int i = 0; i < kSpheres; ++i) {
        const int32_t c = game->world->makeSphere(0, 0).colour;
        ASSERT_GE(c, 0);
        ASSERT_LT(c, 7);
        counts[c] += 1;
        sum += c;
    }
    // The smaller of two draws of 0..6: colour k with chance (13 - 2k) / 49.
    for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(static_cast<double>(counts[k]) / kSpheres, (13.0 - 2 * k) / 49, 0.015) << k;
    }
    EXPECT_NEAR(sum / kSpheres, 91.0 / 49, 0.05);
}

TEST_F(Game, SentencesAreTheWorldsWithTwoSpacesAfterGate) {
    newGame();
    const SkerryWorld& w = *game->world;
    EXPECT_EQ(w.sentenceCount, 30);
    for (uint32_t i = 0; i < 30; ++i) {
        if (i == 3) {
            EXPECT_STREQ(w.sentence(i), "vector gate  for metabolism sideways-embarras");
        } else {
            EXPECT_STREQ(w.sentence(i), skerrySentences[i]) << i;
        }
    }
}

TEST_F(Game, TilingGrowsByWholeStepsAndLeansUpFromThreeHalves) {
    struct Case {
        int32_t x, y;
        uint32_t r;
        int32_t x2, y2;
    } cases[] = {
        {1, 1, 0, 2, 1}, {1, 1, 1, 2, 1}, {1, 1, 2, 1, 2}, {1, 1, 3, 1, 2},
        {3, 2, 3, 3, 3}, {2, 2, 3, 3, 2}, {4, 3, 3, 4, 4}, {5, 4, 3, 6, 4},
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        skerry::growTiling(x, y, c.r);
        EXPECT_EQ(x, c.x2) << c.x << "x" << c.y << " r " << c.r;
        EXPECT_EQ(y, c.y2) << c.x << "x" << c.y << " r " << c.r;
    }
}

TEST_F(Game, WorldSoundsBecomeSoundEvents) {
    newGame();
    parkDarts();
    game->mouseDown(2);
    // A released creature asks for the accented drum.
    game->world->queueCreature(0, 0, 0);
    game->beat();
    EXPECT_TRUE(skerry::drumHitPending.load());
    // The scene ring swells: two positional notes at the origin.
    notes.clear();
    game->world->enterScene(kSkerryRingScene);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].instrument, 3);
    EXPECT_EQ(notes[1].instrument, 9);
    EXPECT_FALSE(notes[0].nonPositional);
    EXPECT_EQ(notes[0].attack, 75000u);
}

}  // namespace
