// The camera's orbit and the focus's climbs, headless.
#include <cmath>
#include <random>

#include "tests/games/vexillon/vexillon_fixture.h"
#include "engine/frame/frame_state.h"

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

TEST_F(VexillonTest, AnElevationTargetReachedIsDrawnAgainAtOnce) {
    rng.seed(77);
    std::mt19937 twin(77);
    sampleClock = 0;
    orbitStep();
    EXPECT_FLOAT_EQ(elevationTarget, static_cast<float>(twin() % 1000) * kPi / 1000.0f - kPi / 2);
    EXPECT_GE(elevationTarget, -kPi / 2);
    EXPECT_LT(elevationTarget, kPi / 2);
}

TEST_F(VexillonTest, TheEyeNearTheGroundTurnsUpward) {
    rng.seed(3);
    std::mt19937 twin(3);
    sampleClock = 1;  // no azimuth draw this tick
    cameraFocus = {0, 0, 0};
    cameraElevation = -0.5f;
    elevationTarget = -1.0f;
    elevationVelocity = -0.01f;
    orbitStep();
    EXPECT_LT(cameraEye.z, 2);
    EXPECT_FLOAT_EQ(elevationTarget, static_cast<float>(twin() % 500) * kPi / 1000.0f);
    EXPECT_NEAR(elevationVelocity, (-0.01f - 0.0002f) * 0.95f * -0.8f, 1e-7) << "reversed at 80 %";
}

// A new elevation target is drawn only while the elevation is strictly within 0.1 of the
// old one; otherwise the elevation speeds toward it by 0.0002 a tick before the 0.95 drag.
// The eye stays high above the ground and the clock off the azimuth's draws.
TEST_F(VexillonTest, TheElevationDriftsTowardItsTargetAndRedrawsItWithinATenth) {
    struct Case {
        float elevation, target;
        bool redrawn;
    } const cases[] = {
        {0.85f, 1.0f, false}, {0.95f, 1.0f, true}, {1.05f, 1.0f, true}, {1.15f, 1.0f, false},
        {-0.15f, 0.0f, false}, {0.15f, 0.0f, false}, {0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        resetCamera();
        rng.seed(21);
        std::mt19937 twin(21);
        sampleClock = 1;
        cameraFocus = {0, 0, 60};
        cameraElevation = c.elevation;
        elevationTarget = c.target;
        orbitStep();
        const float target = c.redrawn ? static_cast<float>(twin() % 1000) * kPi / 1000.0f - kPi / 2 : c.target;
        EXPECT_FLOAT_EQ(elevationTarget, target) << c.elevation << " toward " << c.target;
        const float push = target > c.elevation ? 0.0002f : -0.0002f;
        EXPECT_NEAR(cameraElevation, c.elevation + push, 1e-7) << c.elevation << " toward " << c.target;
        EXPECT_NEAR(elevationVelocity, push * 0.95f, 1e-8) << c.elevation << " toward " << c.target;
    }
}

// Every 128 samples of the clock a draw of one in sixteen flips the way the azimuth swings;
// between those ticks nothing is drawn. Each tick the swing speeds up by 0.0005 its way.
TEST_F(VexillonTest, TheAzimuthSwingsOneWayUntilAOneInSixteenDrawFlipsIt) {
    rng.seed(5);
    std::mt19937 twin(5);
    bool direction = false;
    int flips = 0;
    for (int64_t k = 1; k <= 400; ++k) {
        for (int64_t clock : {k * 128 - 64, k * 128 + 32, k * 128}) {
            sampleClock = clock;
            cameraFocus = {0, 0, 60};
            cameraElevation = 0;
            elevationTarget = 1;  // far from the elevation: no draw for it
            elevationVelocity = 0;
            cameraAzimuth = azimuthVelocity = 0;
            orbitStep();
            if (clock % 128 == 0 && (twin() & 15) == 0) {
                direction = !direction;
                ++flips;
            }
            ASSERT_EQ(azimuthDirection, direction) << "clock " << clock;
            EXPECT_FLOAT_EQ(cameraAzimuth, direction ? 0.0005f : -0.0005f) << "clock " << clock;
            EXPECT_FLOAT_EQ(azimuthVelocity, (direction ? 0.0005f : -0.0005f) * 0.92f) << "clock " << clock;
        }
    }
    EXPECT_EQ(rng(), twin()) << "one draw per 128 samples, none between";
    EXPECT_GT(flips, 10);
    EXPECT_LT(flips, 40);
}

// Left to itself the swing settles near 0.0005 x 0.92 / 0.08 radians a tick either way.
TEST_F(VexillonTest, TheAzimuthSwingSettlesNearItsTopSpeed) {
    for (bool direction : {true, false}) {
        resetCamera();
        azimuthDirection = direction;
        cameraFocus = {0, 0, 60};
        for (int i = 0; i < 300; ++i) {
            sampleClock = 1;  // no flip
            orbitStep();
        }
        EXPECT_NEAR(azimuthVelocity, (direction ? 1 : -1) * 0.0005f * 0.92f / 0.08f, 1e-6) << direction;
    }
}

// The ground guard acts only while the eye is below 2: a new target between 0 and pi / 2.
TEST_F(VexillonTest, TheGroundGuardActsBelowHeightTwo) {
    struct Case {
        float focus;  // the eye stands this high, elevation 0
        bool guarded;
    } const cases[] = {{1.9f, true}, {1.0f, true}, {2.1f, false}, {4.0f, false}};
    for (const Case& c : cases) {
        resetCamera();
        rng.seed(9);
        std::mt19937 twin(9);
        sampleClock = 1;
        cameraFocus = {0, 0, c.focus};
        cameraElevation = 0;
        elevationTarget = 1;
        orbitStep();
        EXPECT_FLOAT_EQ(elevationTarget, c.guarded ? static_cast<float>(twin() % 500) * kPi / 1000.0f : 1.0f)
            << "eye at " << cameraEye.z;
    }
}

TEST_F(VexillonTest, TheEyeCirclesTheAxisAtTheFocusHeight) {
    cameraFocus = {7, 7, 30};
    for (int i = 0; i < 300; ++i) {
        ++sampleClock;
        orbitStep();
        const float e = cameraElevation;
        EXPECT_NEAR(std::hypot(cameraEye.x, cameraEye.y), 24 * std::cos(e), 1e-3);
        EXPECT_NEAR(cameraEye.z, 30 + 18 * std::sin(e), 1e-3);
        EXPECT_LT(std::fabs(azimuthVelocity), 0.0059f);
    }
    EXPECT_FLOAT_EQ(cameraZoom, 0) << "no zoom while typing";
    gamePhase.store(kSinking);
    for (int i = 0; i < 900; ++i) orbitStep();
    EXPECT_NEAR(cameraZoom, 16, 0.02f) << "backs off after phase 0, up to 16";
}

TEST_F(VexillonTest, WithNoTypedBlockTheFocusSettlesBetweenHalfAndFive) {
    for (float start : {0.0f, 3.0f, 12.0f}) {
        resetCamera();
        cameraFocus.z = start;
        for (int i = 0; i < 3000; ++i) focusStep(kTyping, 0);
        EXPECT_GE(cameraFocus.z, 0.5f) << start;
        EXPECT_LE(cameraFocus.z, 5.0f) << start;
        EXPECT_EQ(dropPoint.z, cameraFocus.z);
    }
}

// A nudge of the focus while words are typed dies away by 0.95 a tick; between half a
// unit and one and a half above the highest block the focus does not climb or sink.
TEST_F(VexillonTest, ANudgeOfTheFocusDiesAwayWhileTyping) {
    resetCamera();
    cameraFocus = {0, 0, 3};
    focusVelocity = {1, 0, 0};
    struct After {
        int ticks;
        float x;
    } const cases[] = {{1, 1}, {2, 1.95f}, {10, (1 - std::pow(0.95f, 10.0f)) / 0.05f}};
    int done = 0;
    for (const After& c : cases) {
        for (; done < c.ticks; ++done) focusStep(kTyping, 2);
        EXPECT_NEAR(cameraFocus.x, c.x, 1e-4) << c.ticks << " ticks";
        EXPECT_NEAR(focusVelocity.x, std::pow(0.95f, static_cast<float>(c.ticks)), 1e-5) << c.ticks << " ticks";
        EXPECT_FLOAT_EQ(cameraFocus.z, 3);
        EXPECT_EQ(dropPoint.x, cameraFocus.x);
    }
}

// While words are typed the focus is pushed down by 0.001 when it is above both the top
// block plus 1.5 and height 5, up by 0.001 when it is below the top block plus 0.5, and
// left alone between; one tick from rest, with the 0.95 drag after the move.
TEST_F(VexillonTest, TheFocusFollowsTheTopBlockWhileTyping) {
    struct Case {
        float highest, focus, push;
    } const cases[] = {
        {10, 11.6f, -0.001f}, {10, 11.4f, 0}, {10, 10.7f, 0}, {10, 10.4f, 0.001f},
        {2, 4.0f, 0},         {2, 5.2f, -0.001f}, {0, 0.3f, 0.001f}, {0, 0.6f, 0},
    };
    for (const Case& c : cases) {
        resetCamera();
        cameraFocus = {0, 0, c.focus};
        focusStep(kTyping, c.highest);
        EXPECT_NEAR(cameraFocus.z, c.focus + c.push, 1e-6) << c.focus << " over " << c.highest;
        EXPECT_NEAR(focusVelocity.z, c.push * 0.95f, 1e-7) << c.focus << " over " << c.highest;
    }
}

TEST_F(VexillonTest, TheFocusClimbsTheTowerInPhasesOneAndTwo) {
    struct Case {
        int32_t phase;
        float highest;
        float top;               // where the climb turns down
        float upLow, upHigh;     // speed up below and above half the height
        float down;              // phase 1's fall; phase 2 falls as it climbs
    } cases[] = {
        {kSinking, 30, 3, 0.05f, 0.05f, 0.16f},
        {kMonsters, 40, 40, 0.05f, 0.07f, 0},
    };
    for (const Case& c : cases) {
        resetCamera();
        cameraEye = {20, 0, 5};
        cameraFocus.z = 1;
        float lowest = 1, highest = 1;
        for (int i = 0; i < 4000; ++i) {
            const float before = cameraFocus.z;
            const bool down = climbDown;
            focusStep(c.phase, c.highest);
            const float step = cameraFocus.z - before;
            float expected;
            if (c.phase == kSinking) expected = down ? -c.down : c.upLow;
            else expected = (before >= c.highest * 0.5f ? 0.07f : 0.05f) * (down ? -1 : 1);
            ASSERT_NEAR(step, expected, 1e-4) << c.phase << " at " << before;
            lowest = std::min(lowest, cameraFocus.z);
            highest = std::max(highest, cameraFocus.z);
        }
        EXPECT_LE(lowest, 0) << c.phase;
        EXPECT_GT(lowest, -0.2f) << c.phase;
        EXPECT_GE(highest, c.top) << c.phase;
        EXPECT_LT(highest, c.top + 0.08f) << c.phase;
        EXPECT_FLOAT_EQ(cameraFocus.x, 0) << "the focus moves sideways only while typing";
    }
}

TEST_F(VexillonTest, PhaseTwoWordsAppearOppositeTheEye) {
    struct Case {
        Vec3 eye;
        Vec3 drop;
    } cases[] = {
        {{20, 0, 5}, {-32, 0, 9}},
        {{0, -3, 5}, {0, 32, 9}},
        {{3, 4, 40}, {-19.2f, -25.6f, 9}},
        {{0, 0, 40}, {-32, 0, 9}},  // straight above the axis: any far side, but a number
    };
    for (const Case& c : cases) {
        cameraEye = c.eye;
        cameraFocus = {5, 5, 9};
        climbDown = false;
        focusStep(kMonsters, 1000);
        EXPECT_NEAR(dropPoint.x, c.drop.x, 1e-4);
        EXPECT_NEAR(dropPoint.y, c.drop.y, 1e-4);
        EXPECT_NEAR(dropPoint.z, 9.05f, 1e-4);
    }
}

TEST_F(VexillonTest, TheFocusStaysInTheEnding) {
    cameraFocus = {1, 2, 3};
    focusStep(kEnding, 50);
    EXPECT_FLOAT_EQ(cameraFocus.z, 3);
}

}  // namespace
