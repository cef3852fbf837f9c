// DriftLoom's world rules without a window: the torus, the constructor's draws, pushes and
// refusals, captures and narration, the idle count, the exit and the ending, the glow.
#include <cmath>
#include <set>
#include <random>

#include "album/drift_loom/drift_loom_draw.h"
#include "album/drift_loom/drift_loom_text.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_local.h"
#include "engine/frame/main_loop.h"
#include "engine/base/math_util.h"
#include "engine/frame/noise_overlay.h"
#include "tests/album/drift_loom/drift_loom_fixture.h"
#include "engine/gfx/screen.h"
#include "engine/frame/frame_state.h"

namespace {

// Compares each component within a tolerance (1e-5 by default), so round-off from rotations and
// normalising does not fail the check.
void expectVec(Vec3 got, Vec3 want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

float length(Vec3 v) { return std::sqrt(dot(v, v)); }

// Turns a raw generator draw into a whole-degree angle in radians. For example, a draw of 450
// gives 90 degrees, which is kTwoPi / 4.
float angleOf(uint32_t draw) { return static_cast<float>(draw % 360) * kTwoPi / 360; }

// Reduces the recorded sound-effect calls to their ids in call order, so a test can compare the
// whole sequence, such as {22, 23, 22}.
std::vector<int> sfxIds() {
    std::vector<int> ids;
    for (const SfxCall& c : recordedSfx) ids.push_back(c.id);
    return ids;
}

}  // namespace

// Past a face a value wraps to the opposite face: 10.3 gives -10, -10.2 gives 10, and 25 gives
// -10. Exactly 10 and -10 stay put. The y input is -in and is compared with wrapping -in alone,
// which shows each axis wraps on its own.
TEST(DriftLoomTorus, WrapsOntoTheOppositeFaceAndKeepsTheFaces) {
    struct Case { float in, out; } cases[] = {
        {10.3f, -10}, {-10.2f, 10}, {10, 10}, {-10, -10}, {0, 0}, {9.99f, 9.99f}, {25, -10},
    };
    for (const Case& c : cases) {
        const Vec3 w = wrapIntoTorus({c.in, -c.in, c.in});
        EXPECT_EQ(w.x, c.out) << c.in;
        EXPECT_EQ(w.y, wrapIntoTorus({-c.in, 0, 0}).x) << c.in;
        EXPECT_EQ(w.z, c.out) << c.in;
    }
}

// A view straight up or down z keeps the previous up vector. A level view along +x gets (0, -1,
// 0). A tilted view gets a unit up that is perpendicular to the direction.
TEST(DriftLoomTorus, UpKeepsThePreviousOneForAVerticalView) {
    const Vec3 previous{0, 1, 0};
    struct Case { Vec3 direction, up; } cases[] = {
        {{0, 0, 1}, previous},
        {{0, 0, -1}, previous},
        {{1, 0, 0}, {0, -1, 0}},  // perpendicularXY of a level view
    };
    for (const Case& c : cases) expectVec(driftUpFor(c.direction, previous), c.up);
    const Vec3 tilted = driftUpFor(normalize3({0.3f, 0.4f, 0.8f}), previous);
    EXPECT_NEAR(length(tilted), 1, 1e-5f);
    EXPECT_NEAR(dot(tilted, normalize3({0.3f, 0.4f, 0.8f})), 0, 1e-5f);
}

// From (9, 0, 0), the point (-9, 0, 0) is 18 away directly but 2 away through the face, so the +20
// image wins. The ties show the order: a shift of -20 is tried before 0, and 0 before +20, and a
// later image that is only equally close does not replace the earlier one.
TEST_F(DriftLoomTest, NearestImageIsTheClosestOfTwentySevenAndTheEarliestOnATie) {
    struct Case { Vec3 camera, point, image; } cases[] = {
        {{0, 0, 0}, {3, -4, 5}, {3, -4, 5}},
        {{9, 0, 0}, {-9, 0, 0}, {11, 0, 0}},
        {{-9, 9, -9}, {9, -9, 9}, {-11, 11, -11}},
        // (10, 0, 0) and (-10, 0, 0) are equally far: i = -20 comes first.
        {{0, 0, 0}, {10, 0, 0}, {-10, 0, 0}},
        {{0, 0, 0}, {-10, 10, 0}, {-10, -10, 0}},
    };
    for (const Case& c : cases) {
        game->camera.position = c.camera;
        expectVec(game->nearestImage(c.point), c.image);
    }
}

// Replays the same mt19937 seed as the global rng to check the constructor's draw order. Each
// creature takes one angle draw, used for both tumble angles, then two rate draws mapped from
// 0..10 to -0.005..0.005. Then each of the 250 stars takes three draws in -9.9..9.9. Last come two
// angles for the star facing. If any draw is moved, every later value shifts and the test fails.
TEST_F(DriftLoomTest, ConstructorDrawsInOrderAndCentresItsDrawsSigned) {
    for (uint32_t seed : {1u, 2u, 99u}) {
        std::mt19937 replay(seed);
        rng.seed(seed);
        DriftLoom fresh(false);
        int i = 0;
        for (const auto& c : fresh.creatures) {
            const float a = angleOf(replay());
            const float rateA = (static_cast<int>(replay() % 11) - 5) * 0.001f;
            const float rateB = (static_cast<int>(replay() % 11) - 5) * 0.001f;
            EXPECT_EQ(c->index, i);
            expectVec(c->position, driftLoomCreaturePositions[i]);
            EXPECT_FLOAT_EQ(c->tumbleA, a);
            EXPECT_FLOAT_EQ(c->tumbleB, a);
            expectVec(c->facing, driftDirection(a, a));
            EXPECT_FLOAT_EQ(c->tumbleRateA, rateA);
            EXPECT_FLOAT_EQ(c->tumbleRateB, rateB);
            EXPECT_EQ(c->scale, 1);
            EXPECT_FALSE(c->dead || c->glowing || c->touched || c->hasGlow);
            ++i;
        }
        EXPECT_EQ(i, 5);
        ASSERT_EQ(fresh.stars.size(), 250u);
        for (const Vec3& s : fresh.stars) {
            for (float v : {s.x, s.y, s.z}) {
                const int expected = static_cast<int>(replay() % 199) - 99;
                EXPECT_FLOAT_EQ(v, expected * 0.1f);
            }
        }
        const float a = angleOf(replay());
        const float b = angleOf(replay());
        expectVec(fresh.starFacing, driftDirection(a, b));
    }
    // These checks use the fixture's game, not the fresh instances: it starts at the origin
    // looking along +y with +z up, and the global phase and modes have their starting values.
    expectVec(game->camera.position, {0, 0, 0});
    expectVec(game->camera.direction, {0, 1, 0});
    expectVec(game->camera.up, {0, 0, 1});
    EXPECT_EQ(gamePhase, 0);
    EXPECT_EQ(clearMode, 0);
    EXPECT_EQ(overlayMode, 3);
}

// Over 20 seeds the extremes must reach both ends of each range, which shows the draws are centred
// on zero and not all non-negative.
TEST_F(DriftLoomTest, TumbleRatesAndStarsSpanBothSigns) {
    float lowestRate = 1, highestRate = -1, lowestStar = 100, highestStar = -100;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        rng.seed(seed);
        DriftLoom fresh(false);
        for (const auto& c : fresh.creatures) {
            for (float r : {c->tumbleRateA, c->tumbleRateB}) {
                lowestRate = std::min(lowestRate, r);
                highestRate = std::max(highestRate, r);
            }
        }
        for (const Vec3& s : fresh.stars) {
            lowestStar = std::min({lowestStar, s.x, s.y, s.z});
            highestStar = std::max({highestStar, s.x, s.y, s.z});
        }
    }
    EXPECT_FLOAT_EQ(lowestRate, -0.005f);
    EXPECT_FLOAT_EQ(highestRate, 0.005f);
    EXPECT_FLOAT_EQ(lowestStar, -9.9f);
    EXPECT_FLOAT_EQ(highestStar, 9.9f);
}

TEST_F(DriftLoomTest, AClickPushesOnceAndRefusesUntilTheBoostRunsOut) {
    // The idle count is preset to 5 so the test can see the click reset it. The push is 0.2 along
    // the camera direction and starts an 80-tick boost with sound 22.
    driftLoomIdleBeats = 5;
    game->camera.direction = {0, 0, -1};
    game->mouseDown(10, 10, 1);
    expectVec(game->velocity, {0, 0, -0.2f});
    EXPECT_EQ(game->boostTicks, 80);
    EXPECT_EQ(driftLoomIdleBeats, 0);
    ASSERT_EQ(sfxIds(), std::vector<int>{22});

    // After 79 updates the boost is one tick short of ending, so the next click is still refused
    // with sound 23.
    for (int t = 0; t < 79; ++t) game->update();
    driftLoomIdleBeats = 3;
    const Vec3 before = game->velocity;
    game->mouseDown(10, 10, 3);
    EXPECT_EQ(sfxIds(), (std::vector<int>{22, 23}));  // refused, no push
    expectVec(game->velocity, before);
    EXPECT_EQ(driftLoomIdleBeats, 0);  // but the idle count still restarts

    game->update();  // the 80th tick ends the boost
    EXPECT_EQ(game->boostTicks, 0);
    game->mouseDown(10, 10, 1);
    EXPECT_EQ(sfxIds(), (std::vector<int>{22, 23, 22}));
}

// The factor applied to velocity in one update is 0.985 while a boost runs, in any phase. Without
// a boost it is 0.95, or 0.9 in the ending. The camera moves by the undamped 0.1, so the step
// happens before damping. The exit is kept far away so the exit-open case cannot change phase.
TEST_F(DriftLoomTest, DampingByBoostAndPhase) {
    struct Case { int32_t phase, boost; float factor; } cases[] = {
        {kDriftDrifting, 5, 0.985f}, {kDriftEnding, 5, 0.985f}, {kDriftDrifting, 0, 0.95f},
        {kDriftExitOpen, 0, 0.95f},  {kDriftEnding, 0, 0.9f},
    };
    for (const Case& c : cases) {
        gamePhase = c.phase;
        game->exitPosition = {9, 9, 9};
        standAt({0, 8, 8});
        game->velocity = {0.1f, 0, 0};
        game->boostTicks = c.boost;
        game->update();
        expectVec(game->camera.position, {0.1f, 8, 8});
        EXPECT_FLOAT_EQ(game->velocity.x, 0.1f * c.factor) << c.phase << " " << c.boost;
    }
}

// The camera starts 0.5 from creature 1's centre, inside its 2.5 radius, with a boost running. One
// update captures the player (phase 7), clears the boost and velocity, and puts the camera on the
// surface. No text shows while the capture is pending.
TEST_F(DriftLoomTest, FlyingIntoACreatureCapturesThePlayerUntilTheNextEvenBeat) {
    DriftLoomCreature& c = creature(1);
    standAt(c.position + Vec3{0, 0.5f, 0});
    game->velocity = {0, 0.01f, 0};
    game->boostTicks = 30;
    game->update();
    EXPECT_EQ(gamePhase, 7);
    EXPECT_EQ(game->capturedCreature, &c);
    EXPECT_TRUE(game->capturePending && c.touched && c.glowing);
    EXPECT_EQ(game->boostTicks, 0);
    expectVec(game->velocity, {0, 0, 0});
    EXPECT_NEAR(length(game->camera.position - c.position), 2.5f, 1e-5f);  // on the surface
    EXPECT_STREQ(game->shownLine(), "");

    game->mouseDown(0, 0, 1);  // captured: refused
    EXPECT_EQ(sfxIds(), std::vector<int>{23});
    // An odd beat leaves the capture pending. Even beat 4 starts narration at the creature's first
    // line, 6, plays sound 0, and builds a glow with one entry per vertex of the first model
    // object.
    game->beat(3);
    EXPECT_EQ(gamePhase, 7);
    EXPECT_FALSE(c.hasGlow);
    game->beat(4);
    EXPECT_EQ(gamePhase, 6);
    EXPECT_FALSE(game->capturePending);
    EXPECT_EQ(sfxIds(), (std::vector<int>{23, 0}));  // 0 restarts the music clock
    EXPECT_EQ(game->lineIndex, 6);
    EXPECT_STREQ(game->shownLine(), "Where there is a hole can go under.");
    ASSERT_TRUE(c.hasGlow);
    ASSERT_NE(c.firstObject(), nullptr);  // the generated dl_glob
    EXPECT_EQ(c.glow.size(), c.firstObject()->vertices.size());
}

// With touched already set, overlapping creature 0 only clamps the camera to 1.9 times its scale
// and ends the boost. The phase stays 0 and nothing is captured.
TEST_F(DriftLoomTest, ATouchedCreatureOnlyStopsThePlayerAtItsSurface) {
    DriftLoomCreature& c = creature(0);
    c.touched = true;
    standAt(c.position + Vec3{0, 0, 1});
    game->boostTicks = 40;
    game->update();
    EXPECT_EQ(gamePhase, 0);
    EXPECT_EQ(game->capturedCreature, nullptr);
    EXPECT_EQ(game->boostTicks, 0);
    EXPECT_NEAR(length(game->camera.position - c.position), 1.9f * c.scale, 1e-4f);
}

TEST_F(DriftLoomTest, EachPassageRunsEightBeatsALineAndThenLetsThePlayerGo) {
    const int lines[5] = {5, 4, 5, 6, 6};
    for (int index = 0; index < 5; ++index) {
        captureAndNarrate(index);
        DriftLoomCreature& c = creature(index);
        ASSERT_EQ(gamePhase, 6) << index;
        std::vector<std::string> shown{game->shownLine()};
        std::set<int> shells;  // k of the jumps to radius + 0.5 k
        int beats = 0;
        for (int b = 3; gamePhase == kDriftNarration && beats < 100; ++b, ++beats) {
            game->beat(b);
            // A line is recorded only while narration continues, so the blank line shown when the
            // passage ends is not counted.
            if (gamePhase == kDriftNarration && shown.back() != game->shownLine()) {
                shown.push_back(game->shownLine());
            }
            // Orbit: the camera keeps within the jump distance of the creature (of the one
            // whose jumps never cross a face, where wrapping moves the camera).
            if (index == 0 && gamePhase == kDriftNarration) {
                const float d = length(game->camera.position - game->nearestImage(c.position));
                EXPECT_GE(d, c.radius() - 1e-4f);
                EXPECT_LE(d, c.radius() + 1.5f + 1e-4f);
                // One of four shells half a unit apart: r = radius + 0.5 k, k = rng & 3.
                const float k = (d - c.radius()) / 0.5f;
                EXPECT_NEAR(k, std::round(k), 1e-3f);
                shells.insert(static_cast<int>(std::lround(k)));
            }
        }
        // Over creature 0's 40 beats, all four shells k = 0..3 must come up.
        if (index == 0) {
            EXPECT_EQ(shells, (std::set<int>{0, 1, 2, 3}));
        }
        EXPECT_EQ(beats, 8 * lines[index]) << index;
        EXPECT_EQ(static_cast<int>(shown.size()), lines[index]) << index;
        EXPECT_EQ(shown.front(), DRIFTLOOM_CREATURE_LINES[DRIFTLOOM_FIRST_LINES[index]]);
        EXPECT_EQ(game->capturedCreature, nullptr);
        EXPECT_FALSE(c.glowing || c.hasGlow);
        EXPECT_TRUE(c.glow.empty());
        // When the passage ends, the camera is left at radius + 2 from the creature, facing it,
        // with no text.
        if (index == 0) {
            EXPECT_NEAR(length(game->camera.position - game->nearestImage(c.position)), c.radius() + 2, 1e-3f);
        }
        const Vec3 toCreature = normalize3(game->nearestImage(c.position) - game->camera.position);
        expectVec(game->camera.direction, toCreature, 1e-4f);
        EXPECT_STREQ(game->shownLine(), "");
    }
}

// The camera jumps to a new place around the narrator on even beats; odd beats leave it.
TEST_F(DriftLoomTest, ANarratorMovesTheCameraOnEvenBeatsOnly) {
    captureAndNarrate(0);
    ASSERT_EQ(gamePhase, kDriftNarration);
    for (int b = 3; b <= 9; ++b) {
        const Vec3 before = game->camera.position;
        game->beat(b);
        // The 1e-3 threshold ignores round-off, so only a real jump counts as movement.
        const bool jumped = length(game->camera.position - before) > 1e-3f;
        EXPECT_EQ(jumped, b % 2 == 0) << "beat " << b;
    }
}

TEST_F(DriftLoomTest, ANarratedCreatureShrinksAwayAndIsRemoved) {
    captureAndNarrate(2);
    // Creature 2's passage is run to its end. Standing at (-9, 9, -1) then keeps the camera out of
    // every creature so no new capture starts. The 2000-tick cap stops a creature that never
    // leaves.
    for (int b = 3; gamePhase == kDriftNarration; ++b) game->beat(b);
    standAt({-9, 9, -1});
    DriftLoomCreature* gone = &creature(2);
    int ticks = 0;
    while (game->creatures.size() == 5 && ticks < 2000) {
        game->update();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 1000, 2);  // 999 ticks to shrink, one more to be removed
    for (const auto& c : game->creatures) EXPECT_NE(c.get(), gone);
    // It cannot capture again: the others still can.
    EXPECT_EQ(game->creatures.size(), 4u);
}

TEST_F(DriftLoomTest, TheEndOfAPassageStraightAboveTheCreatureKeepsAnUpVector) {
    captureAndNarrate(0);
    DriftLoomCreature& c = creature(0);
    // The passage's beats, with the camera put straight above the creature each time; the
    // last beat is odd, so no jump moves it away before the passage ends.
    for (int b = 4; gamePhase == kDriftNarration; ++b) {
        // Resetting the camera above the creature and up to (0, 1, 0) before every beat means the
        // final look direction is vertical, which is the case where the up vector must come from
        // the previous one.
        game->camera.position = c.position + Vec3{0, 0, 2};
        game->camera.up = {0, 1, 0};
        game->beat(b);
    }
    expectVec(game->camera.direction, {0, 0, -1});
    EXPECT_NEAR(length(game->camera.up), 1, 1e-5f);
    EXPECT_FALSE(std::isnan(game->camera.up.x));
    game->update();  // and the look-at of the next frame stays well defined
    EXPECT_FALSE(std::isnan(game->camera.position.x));
}

// Only multiples of eight count: beats off the eighth do nothing, and beat 8k raises the count to
// k. At count 28 instrument 19 plays once, with the shown envelope. Counts 29 to 31 add no further
// notes and the phase stays 0.
TEST_F(DriftLoomTest, IdleCountsWarnAtTwentyEightAndOpenTheExitAtThirtyTwo) {
    int beat = 8;
    for (int count = 1; count <= 31; ++count, beat += 8) {
        for (int off = 7; off >= 1; --off) game->beat(beat - off);  // off the eighth beat: nothing
        game->beat(beat);
        ASSERT_EQ(driftLoomIdleBeats, count);
        const bool warning = std::any_of(recordedNotes.begin(), recordedNotes.end(),
                                         [](const NoteCall& n) { return n.instrument == 19; });
        EXPECT_EQ(warning, count >= 28) << count;
        if (count == 28) {
            ASSERT_EQ(recordedNotes.size(), 1u);
            const NoteCall& n = recordedNotes[0];
            EXPECT_TRUE(n.quantise && n.nonPositional);
            EXPECT_FLOAT_EQ(n.volume, 0.2f);
            EXPECT_FLOAT_EQ(n.echoSend, 1.0f);
            EXPECT_EQ(n.attack, 500u);
            EXPECT_EQ(n.hold, 5000u);
            EXPECT_EQ(n.release, 50000u);
        }
    }
    EXPECT_EQ(recordedNotes.size(), 1u);
    EXPECT_EQ(gamePhase, 0);

    standAt({1, 2, 3});
    game->camera.direction = {1, 0, 0};
    std::mt19937 replay(4321);
    rng.seed(4321);
    game->beat(beat);
    EXPECT_EQ(gamePhase, 4);
    EXPECT_EQ(driftLoomIdleBeats, 32);
    const int d1 = replay() % 5, d2 = replay() % 5, d3 = replay() % 5;
    expectVec(game->exitPosition, wrapIntoTorus({1.0f + d3 + 8, 2.0f + d2 + 8, 3.0f + d1 + 8}));
    EXPECT_EQ(game->lineIndex, 0);
    EXPECT_STREQ(game->shownLine(), "Now you achieved to the state.");
    expectVec(game->velocity, {0.2f, 0, 0});  // pushed as by a click
    EXPECT_EQ(game->boostTicks, 80);
    EXPECT_EQ(sfxIds(), std::vector<int>{22});
}

TEST_F(DriftLoomTest, TheExitOffsetIsEightToTwelveAndWrapsOntoTheFace) {
    bool sawFour = false;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        rng.seed(seed);
        gamePhase = kDriftDrifting;
        driftLoomIdleBeats = 31;
        standAt({0, 0, 0});
        // Beat 16 is a multiple of eight, so the count goes from 31 to 32 and the exit opens.
        game->beat(16);
        ASSERT_EQ(gamePhase, 4);
        for (float v : {game->exitPosition.x, game->exitPosition.y, game->exitPosition.z}) {
            // Offsets of 8..12 from the origin come out as 8..10 or on the -10 face, so offsets of
            // 11 and 12 land on that face.
            EXPECT_TRUE(v == -10 || (v >= 8 && v <= 10)) << v;
        }
        // Replayed: d1, d2, d3 = rng % 5 in that order, the offset (d3 + 8, d2 + 8, d1 + 8).
        std::mt19937 replay(seed);
        const uint32_t d1 = replay() % 5, d2 = replay() % 5, d3 = replay() % 5;
        expectVec(game->exitPosition, wrapIntoTorus({8.0f + d3, 8.0f + d2, 8.0f + d1}));
        if (d1 == 4 || d2 == 4 || d3 == 4) sawFour = true;
    }
    // At least one of the 50 seeds must draw a 4, so the top of the range, 12, is exercised.
    EXPECT_TRUE(sawFour) << "an offset of 12 comes up";
}

TEST_F(DriftLoomTest, TheExitClosesAfterEightyBeatsAndTheIdleCountStartsAgain) {
    driftLoomIdleBeats = 31;
    game->beat(8);
    ASSERT_EQ(gamePhase, 4);
    std::vector<std::string> shown{game->shownLine()};
    int beats = 0;
    // The exit stays open for 80 beats and holds the idle count at 32. The line advances every
    // eight beats, so "Zero." is reached at 72 and the final blank at 80, as the exit closes and
    // the count returns to 0.
    for (int b = 9; gamePhase == kDriftExitOpen && beats < 200; ++b, ++beats) {
        EXPECT_EQ(driftLoomIdleBeats, 32);  // held while the exit is open
        game->beat(b);
        if (shown.back() != game->shownLine()) shown.push_back(game->shownLine());
    }
    EXPECT_EQ(beats, 80);
    EXPECT_EQ(gamePhase, 0);
    EXPECT_EQ(driftLoomIdleBeats, 0);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[9], "Zero.");
    EXPECT_EQ(shown[10], "");
}

TEST_F(DriftLoomTest, ReachingTheExitStartsTheEndingWhichFinishesAfterNinetySixBeats) {
    gamePhase = kDriftExitOpen;
    game->exitPosition = {-10, 9.5f, 9.5f};
    // The exit at x = -10 and the camera at 9.7 are 0.3 apart only through the wrap, so reaching
    // the exit is measured across the joined faces. Reaching it sets phase 5 and clears
    // phaseBeats.
    standAt({9.7f, 9.5f, 9.5f});  // 0.3 away across the joined faces
    game->phaseBeats = 5;
    game->update();
    ASSERT_EQ(gamePhase, 5);
    EXPECT_EQ(game->phaseBeats, 0);

    driftLoomIdleBeats = 7;
    game->mouseDown(0, 0, 1);  // ignored
    EXPECT_TRUE(recordedSfx.empty());
    EXPECT_EQ(driftLoomIdleBeats, 7);
    // In the ending, beats still reset the idle count to 0. The ending line shows for beats 1 to
    // 80 and is blank after that. finished becomes true only after the 96th beat.
    for (int b = 1; b <= 96; ++b) {
        EXPECT_FALSE(game->finished) << b;
        EXPECT_STREQ(game->shownLine(), b <= 80 ? "A thing is Worked." : "") << b;
        game->beat(b);
        EXPECT_EQ(driftLoomIdleBeats, 0);
    }
    EXPECT_TRUE(game->finished);
}

// The exit is reached within one unit of its centre, measured straight; a hair further
// off it stays open.
TEST_F(DriftLoomTest, TheExitIsReachedWithinOneUnit) {
    struct Case {
        Vec3 stand;
        int32_t phase;
    };
    const Vec3 exit{2, 3, 4};
    const Case cases[] = {
        {{2.95f, 3, 4}, kDriftEnding},     // 0.95 away
        {{2, 3, 4.99f}, kDriftEnding},     // 0.99 away
        {{3.05f, 3, 4}, kDriftExitOpen},   // 1.05 away
        {{2, 1.5f, 4}, kDriftExitOpen},    // 1.5 away
        {{2, 3, 5.9f}, kDriftExitOpen},    // 1.9 away
    };
    for (const Case& c : cases) {
        // Phase and exit are reset for every case, because a case that reaches the exit switches
        // to the ending.
        gamePhase = kDriftExitOpen;
        game->exitPosition = exit;
        standAt(c.stand);
        game->update();
        EXPECT_EQ(gamePhase, c.phase) << c.stand.x << ", " << c.stand.y << ", " << c.stand.z;
    }
}

TEST_F(DriftLoomTest, AFinishedDriftLoomReturnsToTheMenuWithEntryOneSelected) {
    // Selection 5 starts DriftLoom in app mode 1. With phaseBeats at 95 and the clock 100 samples
    // short of beat 10 (11025 samples a beat), one tick crosses the last beat, ends the game, and
    // returns to mode 0 with selection 0.
    menuSelection = 5;
    startGame();
    ASSERT_NE(dynamic_cast<DriftLoom*>(currentState), nullptr);
    EXPECT_EQ(appMode, 1);
    auto* running = static_cast<DriftLoom*>(currentState);
    gamePhase = kDriftEnding;
    running->phaseBeats = 95;
    running->sampleClock = 11025 * 10 - 100;
    runTicks(1);
    EXPECT_EQ(currentState, nullptr);
    EXPECT_EQ(appMode, 0);
    EXPECT_EQ(menuSelection, 0);
}

TEST_F(DriftLoomTest, ACaptureRestartsTheMusicClockButNotTheGameClock) {
    noteSink = playNote;
    soundPort = engineSoundPort();
    resetAudioState();
    musicClock = 3 * 11025 + 17;
    // One tick moves the game clock from 2 * 11025 - 300 to 2 * 11025 + 405, which is 705 samples.
    // Crossing beat 2 resolves the capture on an even beat and resets only the music clock.
    game->sampleClock = 2 * 11025 - 300;  // the next tick crosses beat 2
    currentState = game.get();
    setAppMode(1);
    standAt(creature(4).position);
    game->update();
    ASSERT_EQ(gamePhase, 7);
    runTicks(1);
    EXPECT_EQ(gamePhase, 6);
    EXPECT_EQ(musicClock.load(), 0u);
    EXPECT_EQ(game->sampleClock, 2 * 11025u + 405);
    // The game's beats go on counting from its own clock: eight beats to the next line.
    const int first = game->lineIndex;
    // 127 ticks at 705 samples is 89535 samples. That passes the 88200 samples of eight beats for
    // one line change, but not the sixteen beats that a second change would need.
    runTicks(16 * 8 - 1);
    EXPECT_EQ(game->lineIndex, first + 1);
    // Restores the global state and audio that this test changed, so later tests start without a
    // running game or audio.
    currentState = nullptr;
    setAppMode(0);
    audio_internal::prepareAudioState();
    audio_internal::setRunning(false);
}

// On one triangle, a single update keeps 0.6 of vertex 0's glow and adds 0.031 of it to each of
// the other two vertices of the face. For example, (1, 2, 0) becomes (0.6, 1.2, 0), and each
// neighbour gets (0.031, 0.062, 0).
TEST_F(DriftLoomTest, GlowSpreadsAlongTheFacesAndSparksLightVertices) {
    setModel(creature(1).modelId(), {triangle()});
    DriftLoomCreature& c = creature(1);
    c.allocateGlow();
    ASSERT_EQ(c.glow.size(), 3u);
    c.glow[0] = {1, 2, 0};
    c.update(*game);
    expectVec(c.glow[0], {0.6f, 1.2f, 0});
    expectVec(c.glow[1], {0.031f, 0.062f, 0});
    expectVec(c.glow[2], {0.031f, 0.062f, 0});

    for (auto& g : c.glow) g = {};
    c.sparkGlow();  // index 1: four sparks
    // Whatever vertices the four sparks land on, their total is (1000, 200, 400).
    Vec3 sum{};
    for (const Vec3& g : c.glow) sum = sum + g;
    expectVec(sum, {1000, 200, 400});
}

TEST_F(DriftLoomTest, ACreatureWithoutVerticesNeverGlows) {
    // Three cases: a missing model, a model with no objects, and an empty first object. In each,
    // firstObject is null and no glow is allocated, and the beats and updates that spark and
    // spread glow must still run. Each case uses a fresh game because a capture changes its state.
    struct Case { const char* what; bool model; std::vector<ModelObject> objects; } cases[] = {
        {"missing model", false, {}},
        {"no objects", true, {}},
        {"empty first object", true, {ModelObject{}}},
    };
    for (const Case& k : cases) {
        game = std::make_unique<DriftLoom>(false);
        gamePhase = kDriftDrifting;
        if (k.model) setModel(creature(0).modelId(), k.objects);
        else modelCache.at(creature(0).modelId()).reset();
        captureAndNarrate(0);
        DriftLoomCreature& c = creature(0);
        ASSERT_EQ(gamePhase, 6) << k.what;
        EXPECT_EQ(c.firstObject(), nullptr) << k.what;
        EXPECT_TRUE(c.glow.empty()) << k.what;
        for (int b = 3; b < 20; ++b) {
            game->beat(b);  // sparks
            game->update();  // diffusion
        }
    }
}

TEST_F(DriftLoomTest, AGlowSizedForAnotherModelIsLeftAlone) {
    setModel(creature(3).modelId(), {triangle()});
    DriftLoomCreature& c = creature(3);
    c.allocateGlow();
    ModelObject bigger = triangle();
    bigger.vertices.push_back({1, 1, 0});
    bigger.normals.push_back({0, 0, 1});
    bigger.surfaces = {{0, 1, 2, 3}};
    // The glow still has 3 entries while the model's first object now has 4 vertices. Sparking and
    // updating must then leave every entry at zero.
    setModel(c.modelId(), {bigger});  // the cache changed under the glow
    c.sparkGlow();
    c.update(*game);
    for (const Vec3& g : c.glow) expectVec(g, {0, 0, 0});
}

TEST_F(DriftLoomTest, StarsTurnFasterTheLongerThePlayerIdles) {
    // The star turn per update is 0.0006 plus 0.0012 per idle count. For example, idle 10 gives
    // 0.0006 + 0.012 = 0.0126, and idle 32 gives 0.039. Standing at (-9, 9, -1) keeps clear of the
    // creatures.
    struct Case { int32_t idle; float angle; } cases[] = {{0, 0.0006f}, {10, 0.0126f}, {32, 0.039f}};
    for (const Case& c : cases) {
        driftLoomIdleBeats = c.idle;
        game->starSpinAxis = {0, 0, 1};
        game->starFacing = {1, 0, 0};
        standAt({-9, 9, -1});
        game->update();
        EXPECT_NEAR(std::atan2(game->starFacing.y, game->starFacing.x), c.angle, 1e-6f) << c.idle;
    }
}

TEST_F(DriftLoomTest, TheTextOnScreenByPhase) {
    // No text shows while drifting or with a capture pending. Narration and the open exit show the
    // current line, which is empty at a separator (10 in both tables). The ending line shows only
    // while phaseBeats is below 80.
    struct Case { int32_t phase; bool captured, pending; int32_t line, phaseBeats; const char* text; } cases[] = {
        {kDriftDrifting, false, false, 3, 0, ""},
        {kDriftTouched, true, true, 0, 0, ""},
        {kDriftNarration, true, false, 7, 0, "indeed opening into GROUND"},
        {kDriftNarration, true, false, 27, 0, "Objection can only decide \"it\"."},
        {kDriftNarration, true, false, 10, 0, ""},
        {kDriftExitOpen, false, false, 4, 0, "There you could be a way out."},
        {kDriftExitOpen, false, false, 10, 0, ""},
        {kDriftEnding, false, false, 3, 79, "A thing is Worked."},
        {kDriftEnding, false, false, 3, 80, ""},
    };
    for (const Case& c : cases) {
        gamePhase = c.phase;
        game->capturedCreature = c.captured ? &creature(1) : nullptr;
        game->capturePending = c.pending;
        game->lineIndex = c.line;
        game->phaseBeats = c.phaseBeats;
        EXPECT_STREQ(game->shownLine(), c.text) << c.phase << " " << c.line;
    }
    game->capturedCreature = nullptr;
}

TEST(DriftLoomPicture, BackdropFlashesWhileTheExitIsOpenAndBeforeItOpens) {
    // Drifting below idle 28 and narration stay lit. From idle 28, while drifting, lit and dark
    // alternate every 11025 samples. While the exit is open or during the ending, they alternate
    // every 2756 samples, dark first (2755 is dark, 2756 is lit).
    struct Case { int32_t phase, idle; uint32_t clock; float level; } cases[] = {
        {kDriftDrifting, 0, 0, 1},          {kDriftDrifting, 27, 0, 1},
        {kDriftDrifting, 28, 11024, 0},     {kDriftDrifting, 31, 11025, 1},
        {kDriftDrifting, 31, 22050, 0},     {kDriftNarration, 0, 0, 1},
        {kDriftExitOpen, 32, 2755, 0},      {kDriftExitOpen, 32, 2756, 1},
        {kDriftEnding, 0, 5512, 0},         {kDriftEnding, 0, 8268, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driftBackdropLevel(c.phase, c.idle, c.clock), c.level)
            << c.phase << " " << c.idle << " " << c.clock;
    }
}

TEST(DriftLoomPicture, StarColoursByPhaseIdleAndBeat) {
    // During exit and ending, the tint steps red, green, blue, moving once per beat and once per
    // star index. For example, star 1 at beat 1 is blue. A dark flash gives black fill at 0.5 and
    // opaque black wire. While drifting at idle 28, even beats give faint white and odd beats
    // faint black.
    struct Case { int32_t phase, idle; uint32_t clock; int star; float fill[4], wire[4]; } cases[] = {
        {kDriftExitOpen, 32, 2756, 0, {0, 0, 0, 0.5f}, {0, 0, 0, 1}},
        {kDriftExitOpen, 32, 0, 0, {1, 0.5f, 0.5f, 0.25f}, {1, 0.5f, 0.5f, 0.5f}},
        {kDriftEnding, 0, 0, 1, {0.5f, 1, 0.5f, 0.25f}, {0.5f, 1, 0.5f, 0.5f}},
        {kDriftEnding, 0, 11025, 1, {0.5f, 0.5f, 1, 0.25f}, {0.5f, 0.5f, 1, 0.5f}},
        // The tint steps once a beat, not with the flashes: two flashes in, still red.
        {kDriftExitOpen, 32, 5512, 0, {1, 0.5f, 0.5f, 0.25f}, {1, 0.5f, 0.5f, 0.5f}},
        {kDriftExitOpen, 32, 16537, 0, {0.5f, 1, 0.5f, 0.25f}, {0.5f, 1, 0.5f, 0.5f}},
        {kDriftDrifting, 28, 0, 7, {1, 1, 1, 0.02f}, {1, 1, 1, 0.05f}},
        {kDriftDrifting, 28, 11025, 7, {0, 0, 0, 0.01f}, {0, 0, 0, 0.03f}},
        {kDriftDrifting, 27, 0, 7, {0, 0, 0, 0.01f}, {0, 0, 0, 0.03f}},
        {kDriftNarration, 0, 0, 7, {0, 0, 0, 0.01f}, {0, 0, 0, 0.03f}},
    };
    for (const Case& c : cases) {
        const DriftStarColours got = driftStarColours(c.phase, c.idle, c.clock, c.star);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(got.fill[i], c.fill[i]) << c.phase << " " << c.clock;
            EXPECT_FLOAT_EQ(got.wire[i], c.wire[i]) << c.phase << " " << c.clock;
        }
    }
}
