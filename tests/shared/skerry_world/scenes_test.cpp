// The world at its start, the scene machine and the beat.
#include "tests/shared/skerry_world/world_fixture.h"

namespace {

using Scenes = SkerryWorldTest;

// Checks the state the constructor leaves, before any scene is entered. The world starts in the
// open scene with 30 sentences and nine remaining scenes. Each tint channel lies in [0.5, 0.9995].
// The path has six points, and there are nine darts inside ±15 on both axes, each with a size in
// [1.5, 3.5).
TEST_F(Scenes, StartsInTheOpenSceneWithSixPathPointsAndNineDarts) {
    EXPECT_EQ(world->scene, kSkerryOpen);
    EXPECT_EQ(world->sentenceCount, 30);
    EXPECT_EQ(world->remainingScenes, 9);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(world->tint[k], 0.5f);
        EXPECT_LE(world->tint[k], 0.9995f);
        EXPECT_GE(world->tintTarget[k], 0.5f);
    }
    ASSERT_EQ(world->pathPoints.size(), 6u);
    ASSERT_EQ(world->pathVelocities.size(), 6u);
    EXPECT_EQ(world->pathPoints[0].z, -5);
    for (size_t i = 1; i < 6; ++i) {
        // Each point sits exactly one unit further on z, so the six points run from z -5 to z 0.
        EXPECT_FLOAT_EQ(world->pathPoints[i].z, world->pathPoints[i - 1].z + 1);
        EXPECT_LE(std::fabs(world->pathPoints[i].x - world->pathPoints[i - 1].x), 1.5f);
    }
    ASSERT_EQ(world->darts.size(), 9u);
    for (const SkerryDart& d : world->darts) {
        EXPECT_GE(d.x, -15);
        EXPECT_LE(d.x, 15);
        EXPECT_GE(d.y, -15);
        EXPECT_LE(d.y, 15);
        EXPECT_GE(d.size, 1.5f);
        EXPECT_LT(d.size, 3.5f);
    }
    // Building the world raises no sceneEntered cue; only enterScene does.
    EXPECT_TRUE(cues.scenes.empty());
}

// Each row builds a fresh world with the given graphSceneBeats, adds three wanderers and enters
// one scene. It then checks the timer, the rings, the wanderers left, the graph nodes and whether
// shots are armed. Per the rows, the cut and graph scenes take their timer from graphSceneBeats
// (48 or 96) and clear every wanderer. The graph scene turns the three wanderers into three nodes.
TEST_F(Scenes, EachSceneSetsUpWhatItNeedsOnEntry) {
    struct Case {
        int32_t scene, graphBeats;
        int32_t timer;  // -1: left as it was
        size_t rings, wanderersLeft, nodes;
        bool armed;
    } cases[] = {
        // By the numbers the scenes go by: 0 open, 3 catch, 4 ring, 5 the last, 9 marks,
        // 10 cut, 11 graph.
        {0, 48, -1, 0, 3, 0, false},  {3, 48, 96, 0, 3, 0, false},  {4, 48, -1, 1, 3, 0, true},
        {5, 48, 128, 0, 3, 0, false}, {9, 48, -1, 0, 3, 0, false},  {10, 48, 48, 0, 0, 0, false},
        {11, 48, 48, 0, 0, 3, false}, {11, 96, 96, 0, 0, 3, false},
    };
    for (const Case& c : cases) {
        SkerryRules rules;
        rules.graphSceneBeats = c.graphBeats;
        make(rules);
        // A scene that sets no timer leaves this 7 in place, which is what a -1 row expects.
        world->sceneTimer = 7;
        addWanderer(-30, 0, 30, 0);
        addWanderer(0, -20, 0, 20, true);
        addWanderer(30, 5, 30, 5);  // already at its target: no direction to move along
        world->enterScene(c.scene);
        EXPECT_EQ(world->scene, c.scene);
        ASSERT_EQ(cues.scenes.size(), 1u);
        EXPECT_EQ(cues.scenes[0], c.scene);
        EXPECT_EQ(world->sceneTimer, c.timer < 0 ? 7 : c.timer) << c.scene;
        EXPECT_EQ(world->rings.size(), c.rings) << c.scene;
        EXPECT_EQ(world->wanderers.size(), c.wanderersLeft) << c.scene;
        EXPECT_EQ(world->graphNodes.size(), c.nodes) << c.scene;
        EXPECT_EQ(world->shotsArmed, c.armed) << c.scene;
        // The ring sound is expected exactly when the scene built its single ring.
        EXPECT_EQ(cues.count(SkerrySound::SceneRingMade), c.rings == 1 ? 1 : 0);
        for (const auto& [id, n] : world->graphNodes) {
            // Nodes set off toward their wanderer's target at 0.1 a tick.
            const float speed = std::hypot(n.vx, n.vy);
            // The zero speed belongs to the node made from the third wanderer, which has no
            // direction to move along; the finiteness check below catches a zero vector normalised
            // into NaN.
            EXPECT_TRUE(speed == 0 || std::fabs(speed - 0.1f) < 1e-5f) << speed;
            EXPECT_TRUE(std::isfinite(n.vx) && std::isfinite(n.vy));
            EXPECT_EQ(n.size, 1.0f);
            EXPECT_FALSE(n.pending);
        }
    }
}

// Enters the open scene 4000 times from each start value and averages how far remainingScenes
// falls per entry. The chance of a drop is 0.5 from 9 or 5, 0.125 from 4 or 3, and 0 from 2, so
// the count never goes below two. The tolerance is 0.03.
TEST_F(Scenes, RemainingScenesDropsByChanceAndNeverBelowTwo) {
    struct Case {
        int32_t start;
        double dropRate;
    } cases[] = {{9, 0.5}, {5, 0.5}, {4, 0.125}, {3, 0.125}, {2, 0}};
    constexpr int kTrials = 4000;
    for (const Case& c : cases) {
        int drops = 0;
        for (int i = 0; i < kTrials; ++i) {
            // The count is reset before each entry, so every trial starts from the same value.
            world->remainingScenes = c.start;
            world->enterScene(kSkerryOpen);
            drops += c.start - world->remainingScenes;
        }
        EXPECT_NEAR(static_cast<double>(drops) / kTrials, c.dropRate, 0.03) << c.start;
    }
}

// The graph scene is used so that no open-scene spawns add creatures or waves. Two creatures and
// one wave are queued, and each beat may release at most one of each.
TEST_F(Scenes, BeatReleasesOneQueuedCreatureAndOneWave) {
    parkDarts();
    world->scene = kSkerryGraph;  // no spawning
    // A timer of 100 keeps the graph scene from ending during the three beats below.
    world->sceneTimer = 100;
    world->queueCreature(1, 2, 0);
    world->queueCreature(3, 4, 1);
    world->pendingWaves.push_back({5, 6, 0, 20, 0, kTwoPi});
    world->beat();
    EXPECT_EQ(world->creatures.size(), 1u);
    EXPECT_EQ(world->creatureQueue.size(), 1u);
    EXPECT_EQ(cues.released, 1);
    EXPECT_EQ(world->waves.size(), 1u);
    ASSERT_EQ(cues.count(SkerrySound::WaveReleased), 1);
    // The first sound of the beat is the wave's, placed at the wave's x of 5.
    EXPECT_EQ(cues.sounds[0].second.x, 5);
    world->beat();
    world->beat();
    EXPECT_EQ(world->creatures.size(), 2u);
    // The second creature queued, whose last argument was 1, comes out second, so the queue is
    // first in, first out.
    EXPECT_EQ(world->creatures.back().kind, 1);
    EXPECT_EQ(cues.released, 2);  // no creature, no drum
    EXPECT_EQ(cues.count(SkerrySound::WaveReleased), 1);
}

// Each timed scene runs for beats-1 beats with no change, and the next beat ends it. The catch
// scene goes to open after 96 beats, or straight to the finale scene when the score is 7. The
// graph scene goes to open after 48 beats. The finale raises the finale cue instead of entering a
// scene.
TEST_F(Scenes, TimedScenesEndAfterTheirBeats) {
    struct Case {
        int32_t scene;
        int32_t beats;      // beats until it ends
        int32_t next;       // -1: the finale
        int32_t score;
    } cases[] = {
        {kSkerryCatch, 96, kSkerryOpen, 0},
        {kSkerryCatch, 1, kSkerryFinale, 7},  // a score of seven ends it at once
        {kSkerryGraph, 48, kSkerryOpen, 0},
        {kSkerryFinale, 128, -1, 0},
    };
    for (const Case& c : cases) {
        make();
        parkDarts();
        world->enterScene(c.scene);
        world->score = c.score;
        // Clearing the cues drops the entry cue from the line above, so only transitions caused by
        // beats are counted.
        cues.scenes.clear();
        for (int b = 0; b < c.beats - 1; ++b) world->beat();
        EXPECT_TRUE(cues.scenes.empty()) << c.scene;
        EXPECT_EQ(cues.finales, 0);
        world->beat();
        if (c.next < 0) {
            EXPECT_EQ(cues.finales, 1);
        } else {
            ASSERT_EQ(cues.scenes.size(), 1u) << c.scene;
            EXPECT_EQ(world->scene, c.next);
        }
    }
}

// Every cut-scene beat adds one big, non-empty text. With the timer above 1 it only counts down,
// for example 10 to 9. At 1 it ends: into marks with 220 or 250 grid cubes, otherwise into open.
// With an empty graph the ring scene is entered first, or the catch scene when shots are armed.
TEST_F(Scenes, CutSceneBeatWritesASentenceAndMovesOnWhenTheGraphIsEmpty) {
    struct Case {
        bool armed, graphEmpty;
        int32_t timer, cubes;
        std::vector<int32_t> entered;
        int32_t timerAfter;
    } cases[] = {
        {false, false, 10, 0, {}, 9},
        {false, false, 1, 0, {kSkerryOpen}, 0},
        {false, false, 1, 220, {kSkerryMarks}, 0},
        {false, true, 10, 0, {kSkerryRingScene}, 9},
        // The ring scene sets no timer: a cut scene out of beats leaves it in the same beat.
        {false, true, 1, 0, {kSkerryRingScene, kSkerryOpen}, 0},
        {false, true, 1, 250, {kSkerryRingScene, kSkerryMarks}, 0},
        // The catch scene sets its own timer, which this beat already counts once.
        {true, true, 1, 0, {kSkerryCatch}, 95},
    };
    for (const Case& c : cases) {
        make();
        parkDarts();
        world->enterScene(kSkerryCut);
        cues.scenes.clear();
        world->shotsArmed = c.armed;
        world->sceneTimer = c.timer;
        // One node keeps the graph non-empty, so the cut scene does not move on to a ring or catch
        // scene.
        if (!c.graphEmpty) addNode(0, 0);
        for (int i = 0; i < c.cubes; ++i) world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
        world->beat();
        EXPECT_EQ(cues.scenes, c.entered) << c.timer << " " << c.graphEmpty;
        // An expected 95 is the catch scene's 96 beats already counted down once by this same
        // beat.
        EXPECT_EQ(world->sceneTimer, c.timerAfter);
        ASSERT_EQ(world->texts.size(), 1u);
        EXPECT_TRUE(world->texts.back().big);
        EXPECT_NE(std::string(world->texts.back().text), "");
    }
}

// Five cubes are turned into marks at most three a beat: 5 cubes become 2, then 0. Marks run 3, 5,
// 5, with one wave per mark. Once the cubes are gone the scene returns to open exactly once.
TEST_F(Scenes, MarksSceneTurnsThreeCubesABeatIntoMarksAndWaves) {
    parkDarts();
    world->enterScene(kSkerryMarks);
    cues.scenes.clear();
    for (int i = 0; i < 5; ++i) world->gridCubes.emplace_back(*world, float(i), 0.0f, 0.0f);
    // Building a grid cube with the world counts it in occupiedCells; removing cubes brings the
    // count back to 0 below.
    EXPECT_EQ(world->occupiedCells, 5);
    const size_t counts[] = {2, 0, 0};
    const size_t marks[] = {3, 5, 5};
    for (int b = 0; b < 3; ++b) {
        world->beat();
        EXPECT_EQ(world->gridCubes.size(), counts[b]);
        EXPECT_EQ(world->cubeMarks.size(), marks[b]);
        EXPECT_EQ(world->waves.size(), marks[b]);
    }
    EXPECT_EQ(cues.count(SkerrySound::CubeMarked), 5);
    EXPECT_EQ(cues.scenes, std::vector<int32_t>{kSkerryOpen});
    EXPECT_EQ(world->occupiedCells, 0);
    EXPECT_EQ(world->cubeMarks[0].x, 0);
    // Marks keep their cube's position (the first cube was at x 0), and each mark's wave lives 20.
    EXPECT_EQ(world->waves.front().life, 20);
}

// In the open scene each beat spawns a wanderer with chance 1/remainingScenes. Over 3000 beats
// that is about 0.111 a beat from 9 and 0.5 from 2.
TEST_F(Scenes, OpenSceneSpawnsAWandererWithOneChanceInRemainingScenes) {
    parkDarts();
    for (int32_t remaining : {9, 2}) {
        // Wanderers are cleared so each remaining value counts only its own spawns.
        world->wanderers.clear();
        world->remainingScenes = remaining;
        constexpr int kBeats = 3000;
        for (int b = 0; b < kBeats; ++b) world->beat();
        EXPECT_NEAR(static_cast<double>(world->wanderers.size()) / kBeats, 1.0 / remaining, 0.03);
    }
}

// A program's own title scene: the world moves on, but neither beats nor clicks act by
// any scene rule, so a title left alone stays empty.
TEST_F(Scenes, TheTitleSceneSpawnsNothingAndAClickDropsNoFood) {
    parkDarts();
    world->scene = kSkerryTitle;
    world->remainingScenes = 2;
    placeCursor(3, 4);
    // With remainingScenes at 2, the open scene would spawn about 250 wanderers over these 500
    // beats; the title scene must spawn none.
    for (int b = 0; b < 500; ++b) {
        world->beat();
        tick(3);
    }
    world->mouseDown(1);
    tick();
    EXPECT_EQ(world->scene, kSkerryTitle);
    EXPECT_TRUE(world->wanderers.empty());
    EXPECT_TRUE(world->food.empty());
    EXPECT_TRUE(world->graphNodes.empty());
    EXPECT_TRUE(cues.scenes.empty());
    EXPECT_EQ(world->texts.size(), 1u);  // the click's word still floats up
    EXPECT_TRUE(world->buttonHeld);
}

// While the button is held, each beat fires one shot, but only once shotsArmed is set. A shot
// starts 5 ahead of the path's head on z and travels along a unit direction toward the cursor at
// (10, 5, 0). Releasing the button stops the shots.
TEST_F(Scenes, HeldButtonFiresAShotABeatOnceShotsAreArmed) {
    parkDarts();
    world->scene = kSkerryRingScene;
    placeCursor(10, 5);
    world->mouseDown(1);
    world->beat();
    EXPECT_TRUE(world->shots.empty());  // not armed yet
    world->shotsArmed = true;
    world->beat();
    ASSERT_EQ(world->shots.size(), 1u);
    const Vec3 p0 = world->pathPoints.front();
    const SkerryShot& s = world->shots.front();
    EXPECT_EQ(s.z, p0.z + 5);
    const Vec3 d{s.dx, s.dy, s.dz};
    EXPECT_NEAR(length(d), 1, 1e-5f);
    // The dot product of a unit vector with the aim vector equals the aim vector's length only
    // when the two point the same way.
    EXPECT_NEAR(dot(d, Vec3{10 - p0.x, 5 - p0.y, -p0.z}), length(Vec3{10 - p0.x, 5 - p0.y, -p0.z}), 1e-3f);
    EXPECT_EQ(cues.count(SkerrySound::ShotFired), 1);
    world->mouseUp(1);
    world->beat();
    EXPECT_EQ(world->shots.size(), 1u);

    // The cursor right on the path's head: a shot with no direction, not NaN.
    world->pathPoints.front() = {10, 5, 0};
    world->mouseDown(1);
    world->beat();
    EXPECT_TRUE(finite({world->shots.back().dx, world->shots.back().dy, world->shots.back().dz}));
}

// dartAt parks every dart and then revives only darts[0] at (x, y), so exactly one live dart takes
// part.
class Feeding : public SkerryWorldTest {
protected:
    SkerryDart& dartAt(float x, float y) {
        parkDarts();
        SkerryDart& d = world->darts[0];
        d.done = false;
        d.x = x, d.y = y;
        return d;
    }
};

// A dart seeks food within 20 and feeds on food within 10. Food of size 0.8 or 1 draws it, but
// size 0.5 does not. A feed spends one of the food's 5 charges and adds one spark and a DartFed
// sound.
TEST_F(Feeding, DartsSeekRipeFoodWithinTwentyAndFeedWithinTen) {
    struct Case {
        float foodX, size;
        bool seeks, feeds;
    } cases[] = {
        {5, 0.8f, true, true}, {15, 1, true, false}, {25, 1, false, false}, {5, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        make();
        SkerryDart& d = dartAt(0, 0);
        SkerryFood& f = addFood(c.foodX, 0, c.size);
        world->feedDart(d);
        EXPECT_EQ(d.seeking, c.seeks) << c.foodX;
        if (c.seeks) {
            // The seek target is halfway between the dart at 0 and the food; food at 15 gives a
            // target x of 7.5.
            EXPECT_FLOAT_EQ(d.targetX, c.foodX / 2);
        }
        EXPECT_EQ(world->sparks.size(), c.feeds ? 1u : 0u);
        EXPECT_EQ(f.charges, c.feeds ? 4 : 5);
        EXPECT_EQ(cues.count(SkerrySound::DartFed), c.feeds ? 1 : 0);
        if (c.feeds) {
            EXPECT_GT(f.vx, 0);  // pushed away from the dart
        }
    }
}

// Five feeds use up a food's five charges and kill it. The 32nd food eaten marks the dart done and
// leaves one slab at the dart's position.
TEST_F(Feeding, FiveFeedsEatAFoodAndThirtyTwoFoodsMakeTheDartASlab) {
    SkerryDart& d = dartAt(3, 4);
    for (int food = 0; food < 32; ++food) {
        SkerryFood& f = addFood(3, 4, 1);  // right under the dart: no push direction
        for (int i = 0; i < 5; ++i) {
            // Seeking is cleared before each feed so the dart feeds again rather than staying on
            // its seek.
            d.seeking = false;
            world->feedDart(d);
        }
        EXPECT_TRUE(f.dead);
        EXPECT_TRUE(std::isfinite(f.vx) && std::isfinite(f.vy));
        EXPECT_EQ(d.feeds, food + 1);
        EXPECT_EQ(d.done, food == 31);
    }
    ASSERT_EQ(world->slabs.size(), 1u);
    EXPECT_EQ(world->slabs.front().x, 3);
    d.seeking = false;
    world->feedDart(d);  // a done dart no longer feeds
    // 32 foods × 5 feeds gives 160 sparks, one per feed; the call on a done dart adds none.
    EXPECT_EQ(world->sparks.size(), 160u);
}

TEST_F(Feeding, DartsOnTopOfEachOtherAreNudgedApart) {
    SkerryDart& a = dartAt(0, 0);
    SkerryDart& b = world->darts[1];
    b.done = false;
    b.y = 0;
    // Apart by 2 or by a little more than 0.01: pushed straight away from the other.
    for (float apart : {2.0f, 0.02f}) {
        b.x = apart;
        a.driftX = a.driftY = 0;
        world->feedDart(a);
        EXPECT_FLOAT_EQ(a.driftX, -0.001f) << apart;
        EXPECT_EQ(a.driftY, 0) << apart;
    }
    b.x = 0;
    a.driftX = 0;
    for (int i = 0; i < 20; ++i) world->feedDart(a);
    EXPECT_TRUE(std::isfinite(a.driftX) && std::isfinite(a.driftY));
    // Twenty nudges from a shared spot stay finite, and x drift stays within 0.1.
    EXPECT_LE(std::fabs(a.driftX), 0.1f + 1e-6f);
}

// Two darts on one spot: the first is nudged by (rand % 11 - 5) x 0.001 on x, then on y,
// the two draws replayed from the C generator's seed.
TEST_F(Feeding, DartsOnOneSpotAreNudgedByTwoRandDraws) {
    SkerryDart& a = dartAt(0, 0);
    SkerryDart& b = world->darts[1];
    b.done = false;
    b.x = b.y = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The two values the world will draw are taken first, and then the generator is reseeded
        // to the same seed. This way feedDart's first two rand calls replay exactly x and y.
        std::srand(seed);
        const int x = std::rand() % 11 - 5;
        const int y = std::rand() % 11 - 5;
        a.driftX = a.driftY = 0;
        std::srand(seed);
        world->feedDart(a);
        EXPECT_FLOAT_EQ(a.driftX, 0.001f * static_cast<float>(x)) << seed;
        EXPECT_FLOAT_EQ(a.driftY, 0.001f * static_cast<float>(y)) << seed;
    }
}

TEST_F(Feeding, SeekingDartsReachTheirTargetAndStop) {
    SkerryDart& d = dartAt(0, 0);
    d.seeking = true;
    d.targetX = 10, d.targetY = -5;
    // Update snaps a seeking dart exactly onto its target, which is why the equality checks below
    // can be exact.
    for (int i = 0; i < 2000 && d.seeking; ++i) d.update();
    EXPECT_FALSE(d.seeking);
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, -5);
}

// Slots are spaced 4 apart around the centre (1, 2). Slot 0 is the centre and slots 1 to 8 circle
// it. Slot 9, at (-8, 4), starts the next ring out; slot 2, for example, gives a target of (-4 +
// 1, -4 + 2) = (-3, -2).
TEST_F(Feeding, SpiralSlotsWalkOutFromTheCentre) {
    const float expected[][2] = {{0, 0},   {-4, 0}, {-4, -4}, {0, -4}, {4, -4},
                                 {4, 0},   {4, 4},  {0, 4},   {-4, 4}, {-8, 4}};
    SkerryDart& d = dartAt(0, 0);
    for (int slot = 0; slot < 10; ++slot) {
        d.moveToSpiralSlot(1, 2, slot);
        EXPECT_TRUE(d.seeking);
        EXPECT_EQ(d.targetX, expected[slot][0] + 1) << slot;
        EXPECT_EQ(d.targetY, expected[slot][1] + 2) << slot;
    }
}

}  // namespace
