// The board's rules: the starting board, walking, flipping, the neurons' rules, signals,
// sparks and life, level-ups and interludes, the triangle burst and the last interlude's
// stars.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "tests/games/lanterndrone/drone_fixture.h"
#include "engine/gfx/screen.h"

using namespace lanterndrone;

namespace drone_test {
namespace {

int countOn(const LanternDrone& g, int32_t region) {
    int n = 0;
    for (const Neuron& c : g.neurons) n += c.region == region && c.on;
    return n;
}

const Signal* signalAt(const LanternDrone& g, float x, float y) {
    for (const Signal& s : g.signals)
        if (std::fabs(s.x - x) < 1e-4f && std::fabs(s.y - y) < 1e-4f) return &s;
    return nullptr;
}

int particlesOf(const LanternDrone& g, int32_t type) {
    int n = 0;
    for (const DroneParticle& p : g.particles) n += p.type == type;
    return n;
}

// After the 600 bits of the board, the stars (countdown mod 120 + 1, then y and x in
// tenths of the board) and then each wanderer and its target, x drawn before y, replayed
// from the seed.
TEST_F(DroneTest, TheStarsAndWanderersAreDrawnFromTheSeed) {
    for (uint32_t seed : {5u, 91u}) {
        rng.seed(seed);
        LanternDrone g;
        rng.seed(seed);
        for (int i = 0; i < 600; ++i) rng();
        for (int i = 0; i < 999; ++i) {
            const int32_t countdown = static_cast<int32_t>(rng() % 120) + 1;
            const float y = static_cast<float>(rng() % 200) * 0.1f;
            const float x = static_cast<float>(rng() % 300) * 0.1f;
            ASSERT_EQ(g.stars[static_cast<size_t>(i)].countdown, countdown) << "star " << i;
            ASSERT_FLOAT_EQ(g.stars[static_cast<size_t>(i)].y, y) << "star " << i;
            ASSERT_FLOAT_EQ(g.stars[static_cast<size_t>(i)].x, x) << "star " << i;
        }
        for (int i = 0; i < 7; ++i) {
            for (const Vec2* point : {&g.wanderers[i], &g.wanderTargets[i]}) {
                const float x = static_cast<float>(rng() % 300) * 0.1f;
                const float y = static_cast<float>(rng() % 200) * 0.1f;
                EXPECT_FLOAT_EQ(point->x, x) << "seed " << seed << " wanderer " << i;
                EXPECT_FLOAT_EQ(point->y, y) << "seed " << seed << " wanderer " << i;
            }
        }
    }
}

TEST_F(DroneTest, StartingBoard) {
    const int32_t sizes[kRegionCount] = {209, 5, 25, 23, 36, 42, 30, 62, 2, 33, 17, 25, 44, 8, 14, 10, 9, 6};
    for (uint32_t seed : {1u, 2u, 3u, 77u, 4096u}) {
        rng.seed(seed);
        LanternDrone g;
        for (int32_t r = 0; r < kRegionCount; ++r) {
            EXPECT_EQ(g.regions[r].cellCount, sizes[r]) << r;
            EXPECT_EQ(g.regions[r].id, r);
        }
        EXPECT_NE(g.neuron(26, 8).on, g.neuron(27, 8).on) << seed;
        EXPECT_FLOAT_EQ(g.playerX, 14.5f);
        EXPECT_FLOAT_EQ(g.playerY, 10.5f);
        EXPECT_EQ(g.neuron(14, 10).kind, kBlank);
        EXPECT_EQ(g.neuron(13, 10).kind, kArrowLeft);
        EXPECT_EQ(g.neuron(15, 10).kind, kArrowRight);
        EXPECT_EQ(g.neuron(14, 11).kind, kArrowUp);
        EXPECT_EQ(g.neuron(14, 9).kind, kArrowDown);
        for (int32_t r = 0; r < kRegionCount; ++r) {
            EXPECT_EQ(g.regions[r].lit, r == kRegionEgo || r == kRegionPsi || r == kRegionSoul) << r;
            EXPECT_EQ(g.regions[r].discovered, r == kRegionEgo) << r;
        }
        EXPECT_EQ(g.life.load(), 225);
        EXPECT_EQ(interludeActive.load(), 1);
        EXPECT_EQ(g.level(), 0);
        EXPECT_EQ(g.stars.size(), 999u);
        for (const DroneStar& s : g.stars) {
            EXPECT_GE(s.countdown, 1);
            EXPECT_LE(s.countdown, 120);
        }
        EXPECT_EQ(g.beatsPerMinute(), 420);
        EXPECT_EQ(clearMode, 1);  // the trail
        EXPECT_FLOAT_EQ(trailAlpha, 0.1f);
    }
    // Every other bit is a coin: over a few boards both values show up everywhere.
    int on = 0;
    for (uint32_t seed = 10; seed < 20; ++seed) {
        rng.seed(seed);
        LanternDrone g;
        on += countOn(g, kRegionCortex);
    }
    EXPECT_GT(on, 100);
    EXPECT_LT(on, 200);
}

constexpr float kHalfPi = 1.57079633f;

struct WalkCase {
    const char* name;
    int col, row;
    std::vector<int32_t> held;
    float x, y;         // where the player is after one tick
    int32_t moveDelay;  // after that tick
    int steps;          // step samples played
    float heading;      // the heading of the last direction key, radians: up 0, left a
                        // quarter turn counter-clockwise
};

TEST_F(BoardTest, Walking) {
    const WalkCase cases[] = {
        {"up from the centre", 14, 10, {kKeyUp}, 14.5f, 11.5f, 24, 1, 0},
        {"left from the centre", 14, 10, {kKeyLeft}, 13.5f, 10.5f, 24, 1, kHalfPi},
        {"into the space around the brain", 3, 1, {kKeyLeft}, 3.5f, 1.5f, 0, 1, kHalfPi},
        {"off the bottom row", 3, 0, {kKeyDown}, 3.5f, 0.5f, 0, 1, 2 * kHalfPi},
        {"a wall first, then a way", 3, 1, {kKeyUp, kKeyRight}, 4.5f, 1.5f, 24, 2, -kHalfPi},
        {"other keys are skipped", 14, 10, {'a', kKeyDown}, 14.5f, 9.5f, 24, 1, 2 * kHalfPi},
        {"nothing held", 14, 10, {}, 14.5f, 10.5f, 0, 0, 1},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        placePlayer(c.col, c.row);
        game->moveDelay = 0;
        game->heldKeys.assign(c.held.begin(), c.held.end());
        game->facing = 0;  // no turn of more than half a circle: the heading is not wrapped
        game->targetFacing = 1;
        notes.clear();
        game->update();
        EXPECT_NEAR(game->targetFacing, c.heading, 1e-6f);
        EXPECT_FLOAT_EQ(game->playerX, c.x);
        EXPECT_FLOAT_EQ(game->playerY, c.y);
        EXPECT_EQ(game->moveDelay, c.moveDelay);
        const std::vector<Note> steps = notesOf(60);  // "step"
        EXPECT_EQ(static_cast<int>(steps.size()), c.steps);
        for (const Note& n : steps) {
            EXPECT_FLOAT_EQ(n.volume, 0.05f);
            EXPECT_TRUE(n.quantise);
        }
    }
}

TEST_F(BoardTest, AStepWaitsAndSlides) {
    game->heldKeys = {kKeyRight};
    game->update();
    EXPECT_FLOAT_EQ(game->targetFacing, -kPi / 2);
    // The slide starts at minus the step and shrinks by 0.05 a tick.
    EXPECT_NEAR(game->slideX, -0.95f, 1e-5f);
    for (int i = 0; i < 24; ++i) game->update();
    EXPECT_FLOAT_EQ(game->playerX, 15.5f);
    EXPECT_EQ(game->moveDelay, 0);
    EXPECT_FLOAT_EQ(game->slideX, 0);
    game->update();
    EXPECT_FLOAT_EQ(game->playerX, 16.5f);
    // A key held against a wall sounds the step on every tick.
    placePlayer(3, 0);
    game->moveDelay = 0;
    game->heldKeys = {kKeyDown};
    notes.clear();
    for (int i = 0; i < 5; ++i) game->update();
    EXPECT_EQ(notesOf(60).size(), 5u);
}

// The slide shrinks by 0.05 a tick along itself while it is at least 0.05 long and is gone
// at once when shorter: lengths either side of 0.05 and of 0.1, on a slant.
TEST_F(BoardTest, ASlideShrinksByFiveHundredthsUntilItIsShorter) {
    struct SlideCase {
        float length, after;
    } const cases[] = {
        {0.03f, 0}, {0.045f, 0}, {0.055f, 0.005f}, {0.08f, 0.03f}, {0.12f, 0.07f}, {0.5f, 0.45f},
    };
    for (const SlideCase& c : cases) {
        game->heldKeys.clear();
        game->slideX = 0.6f * c.length;
        game->slideY = -0.8f * c.length;
        game->update();
        EXPECT_NEAR(game->slideX, 0.6f * c.after, 1e-5f) << c.length;
        EXPECT_NEAR(game->slideY, -0.8f * c.after, 1e-5f) << c.length;
    }
}

TEST_F(BoardTest, DiscoveringTheLastRegionLevelsUp) {
    for (int32_t r = 1; r < kRegionCount; ++r) game->regions[r].discovered = r != kRegionCortex;
    placePlayer(14, 10);
    game->heldKeys = {kKeyUp};
    game->update();  // into (14, 11), still the ego
    EXPECT_EQ(game->levelUpCountdown, 0);
    placePlayer(15, 11);
    game->moveDelay = 0;
    game->update();  // into (15, 12), the cortex
    EXPECT_TRUE(game->regions[kRegionCortex].discovered);
    EXPECT_EQ(game->levelUpCountdown, 4);
}

TEST_F(BoardTest, Flipping) {
    struct FlipCase {
        const char* name;
        int col, row;
        int toggled;  // neurons whose bit changes
        int32_t sfx;  // the falling square of a flip, or the two squares of a refusal
    };
    const FlipCase cases[] = {
        {"a turning neuron", 5, 7, 1, kSfxFlip},
        {"a mirror", 20, 12, 1, kSfxFlip},
        {"memory flips as one", 24, 6, 33, kSfxFlip},
        {"the blank centre", 14, 10, 0, kSfxRefuse},
        {"an arrow", 13, 10, 0, kSfxRefuse},
        {"a relay", 4, 1, 0, kSfxRefuse},
    };
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.name);
        placePlayer(c.col, c.row);
        bool before[kCells];
        for (int i = 0; i < kCells; ++i) before[i] = game->neurons[i].on;
        game->hasFlipped = false;
        notes.clear();
        game->keyDown(kKeyZ, kKeyZ);
        int toggled = 0;
        for (int i = 0; i < kCells; ++i) toggled += before[i] != game->neurons[i].on;
        EXPECT_EQ(toggled, c.toggled);
        EXPECT_EQ(game->hasFlipped, c.sfx == kSfxFlip);
        if (c.sfx == kSfxFlip) {
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0].instrument, 10);
        } else {
            ASSERT_EQ(notes.size(), 2u);
            EXPECT_EQ(notes[0].instrument, 9);
            EXPECT_EQ(notes[1].instrument, 9);
        }
        EXPECT_TRUE(game->heldKeys.empty());
    }
}

TEST_F(BoardTest, HeldKeys) {
    game->keyDown(kKeyUp, 0);
    game->keyDown('a', 'a');
    game->keyDown(kKeyUp, 0);
    game->keyUp(kKeyUp, 0);
    EXPECT_EQ(game->heldKeys, (std::list<int32_t>{'a'}));
    // Keys in an interlude never reach the held list.
    interludeActive = 1;
    game->keyDown(kKeyLeft, 0);
    EXPECT_EQ(game->heldKeys, (std::list<int32_t>{'a'}));
}

struct KindCase {
    const char* name;
    int col, row;
    bool on;
    float inX, inY;  // direction of the signal that arrived
    int32_t inType;
    float outX, outY;
    int32_t outType;
    int32_t refractory;  // after acting
    int32_t countdown;   // after this beat: 4 less one, or 2 less one into the optic block
};

TEST_F(BoardTest, NeuronsActByKind) {
    const KindCase cases[] = {
        {"relay left", 4, 1, false, 0, 1, kOrdinarySignal, -1, 0, kOrdinarySignal, 16, 3},
        {"relay down", 3, 1, true, 1, 0, kSoulSignal, 0, -1, kSoulSignal, 16, 3},
        {"turn on: right becomes down", 5, 7, true, 1, 0, kOrdinarySignal, 0, -1, kOrdinarySignal, 32, 3},
        {"turn off: right becomes up", 5, 7, false, 1, 0, kOrdinarySignal, 0, 1, kOrdinarySignal, 32, 3},
        {"temporal turn flips itself", 5, 12, true, 0, 1, kOrdinarySignal, 1, 0, kOrdinarySignal, 1, 3},
        {"mirror on: right becomes up", 20, 12, true, 1, 0, kOrdinarySignal, 0, 1, kOrdinarySignal, 1, 1},
        {"mirror off: right becomes down", 20, 12, false, 1, 0, kOrdinarySignal, 0, -1, kOrdinarySignal, 1, 1},
        {"straight on", 14, 5, false, 0, -1, kOrdinarySignal, 0, -1, kOrdinarySignal, 1, 3},
        {"the soul turns signals into soul signals", 27, 10, true, -1, 0, kOrdinarySignal, -1, 0, kSoulSignal, 1, 3},
        {"a burst passes a relay without blocking it", 4, 1, false, 0, 1, kBurstSignal, -1, 0, kBurstSignal, 0, 3},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->signals.clear();
        Neuron& n = game->neuron(c.col, c.row);
        n.on = c.on;
        n.signalled = true;
        n.dirX = c.inX;
        n.dirY = c.inY;
        n.signalType = c.inType;
        n.refractory = 0;
        const bool onBefore = n.on;
        game->beat(1);
        const float x = static_cast<float>(c.col) + 0.5f + c.outX, y = static_cast<float>(c.row) + 0.5f + c.outY;
        const Signal* s = signalAt(*game, x, y);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->dirX, c.outX);
        EXPECT_FLOAT_EQ(s->dirY, c.outY);
        EXPECT_FLOAT_EQ(s->slideX, -c.outX);
        EXPECT_EQ(s->type, c.outType);
        EXPECT_EQ(s->countdown, c.countdown);
        EXPECT_FALSE(n.signalled);
        EXPECT_EQ(n.refractory, c.refractory);
        EXPECT_EQ(n.on != onBefore, n.region == kRegionTemporal);
    }
}

TEST_F(BoardTest, AnUnsignalledNeuronWaits) {
    Neuron& n = game->neuron(5, 7);
    n.signalled = false;
    game->beat(1);
    EXPECT_EQ(n.refractory, 0);
    EXPECT_EQ(signalAt(*game, 5.5f, 6.5f), nullptr);
    EXPECT_EQ(signalAt(*game, 5.5f, 8.5f), nullptr);
}

TEST_F(BoardTest, ArrowsFireEveryThirtyThirdBeat) {
    std::vector<int> firings;
    for (int b = 1; b <= 70; ++b) {
        game->beat(b);
        if (game->neuron(13, 10).refractory == 32) firings.push_back(b);
        game->regions[kRegionEgo].activity = 0;
    }
    EXPECT_EQ(firings, (std::vector<int>{1, 34, 67}));
}

// The four arrows of the centre cross each send an ordinary signal their own way on the
// first beat; one sent the wrong way would hit the blank centre or another arrow.
TEST_F(BoardTest, EachArrowFiresItsOwnWay) {
    struct ArrowCase {
        const char* name;
        int col, row;
        float dx, dy;
    } const cases[] = {
        {"kind 1 left", 13, 10, -1, 0},
        {"kind 2 right", 15, 10, 1, 0},
        {"kind 3 up", 14, 11, 0, 1},
        {"kind 4 down", 14, 9, 0, -1},
    };
    game->signals.clear();
    game->beat(1);
    EXPECT_EQ(game->signals.size(), 4u);
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Signal* s = signalAt(*game, static_cast<float>(c.col) + 0.5f + c.dx,
                                   static_cast<float>(c.row) + 0.5f + c.dy);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->dirX, c.dx);
        EXPECT_FLOAT_EQ(s->dirY, c.dy);
        EXPECT_EQ(s->type, kOrdinarySignal);
        EXPECT_FALSE(s->dying);
    }
}

TEST_F(BoardTest, ASignalReachingARefractoryNeuronIsBlocked) {
    Neuron& n = game->neuron(5, 7);
    n.refractory = 5;
    n.signalled = true;
    game->beat(1);
    EXPECT_FALSE(n.signalled);
    EXPECT_EQ(n.refractory, 4);
    EXPECT_EQ(particlesOf(*game, kBlockedFlash), 15);
    const std::vector<Note> chord = notesOf(kInstrumentTone);
    ASSERT_EQ(chord.size(), 1u);
    EXPECT_FLOAT_EQ(chord[0].volume, 0.07f);
    EXPECT_EQ(chord[0].attack, 3150u);
    EXPECT_EQ(chord[0].hold, 3150u);
    EXPECT_EQ(chord[0].release, 12600u);
    EXPECT_TRUE(chord[0].quantise);
    // A tone of chord row 0 (degrees 0, 1, 4, 7 of the scale 8 10 11 13 15 16 19) an
    // octave above its own: pitch class and octave.
    const std::set<std::pair<int, int>> chordTones = {{8, 1}, {10, 1}, {3, 2}, {8, 2}};
    EXPECT_EQ(chordTones.count({chord[0].note, chord[0].octave}), 1u)
        << int(chord[0].note) << " " << int(chord[0].octave);
    // One tone alone can be two: degree 0 an octave too high sounds as degree 7. Over
    // sixteen more blocked beats every chord tone drawn keeps its own octave.
    std::set<std::pair<int, int>> heard;
    for (int b = 2; b < 18; ++b) {
        n.refractory = 5;
        n.signalled = true;
        notes.clear();
        game->beat(b);
        for (const Note& tone : notesOf(kInstrumentTone)) {
            EXPECT_EQ(chordTones.count({tone.note, tone.octave}), 1u)
                << "beat " << b << ": " << int(tone.note) << " " << int(tone.octave);
            heard.insert({tone.note, tone.octave});
        }
    }
    EXPECT_GE(heard.size(), 3u);
}

TEST_F(BoardTest, WhereAnEmittedSignalGoes) {
    struct EmitCase {
        const char* name;
        int col, row;
        float dx, dy;
        bool dying;
        int32_t countdown;
    };
    const EmitCase cases[] = {
        {"onto a turning neuron", 5, 7, 1, 0, false, 4},
        {"into the optic block", 17, 12, 1, 0, false, 2},
        {"at the blank centre", 13, 10, 1, 0, true, 4},
        {"off the bottom of the board", 3, 0, 0, -1, true, 4},
        {"off the left of the board", 1, 7, -1, 0, true, 4},
    };
    for (const EmitCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->signals.clear();
        game->emitSignal(c.col, c.row, c.dx, c.dy, kOrdinarySignal);
        ASSERT_EQ(game->signals.size(), 1u);
        EXPECT_EQ(game->signals.front().dying, c.dying);
        EXPECT_EQ(game->signals.front().countdown, c.countdown);
    }
}

TEST_F(BoardTest, ADyingSignalFadesAndVanishes) {
    game->signals.clear();
    game->emitSignal(13, 10, 1, 0, kOrdinarySignal);
    placePlayer(25, 18 - 10);  // far away: no sparks
    Signal& s = game->signals.front();
    int ticks = 0;
    while (!s.dead && ticks < 40) {
        game->update();
        ticks += 1;
    }
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 12);
    EXPECT_EQ(s.countdown, 0);
    for (int i = 0; i < 32; ++i) game->neuron(13, 10).refractory = 10;  // keep the arrow quiet
    game->beat(1);
    for (const Signal& other : game->signals) EXPECT_FALSE(other.dead);
    EXPECT_FALSE(game->neuron(14, 10).signalled);
    EXPECT_EQ(particlesOf(*game, kArrivalRing), 0);
}

TEST_F(BoardTest, ArrivingSignals) {
    // An ordinary signal on a libido cell: the neuron remembers it, the region charges and
    // is active, and a ring appears.
    Signal s;
    s.x = 14.5f;
    s.y = 5.5f;
    s.dirX = 0;
    s.dirY = -1;
    s.type = kOrdinarySignal;
    game->arriveSignal(s);
    const Neuron& n = game->neuron(14, 5);
    EXPECT_TRUE(n.signalled);
    EXPECT_FLOAT_EQ(n.dirY, -1);
    EXPECT_EQ(game->regions[kRegionLibido].charge, 20);
    EXPECT_EQ(game->regions[kRegionLibido].activity, 24);
    EXPECT_FALSE(game->regions[kRegionLibido].lit);
    EXPECT_EQ(particlesOf(*game, kArrivalRing), 1);

    // Soul signals light regions; the 7th, 12th and 17th lit level up.
    struct LightCase {
        int alreadyLit;
        bool levelUp;
    };
    for (const LightCase c : {LightCase{5, false}, {6, true}, {7, false}, {11, true}, {16, true}}) {
        SCOPED_TRACE(c.alreadyLit);
        for (int32_t r = 0; r < kRegionCount; ++r) game->regions[r].lit = r < c.alreadyLit;
        game->regions[kRegionSoul].lit = false;
        game->levelUpCountdown = 0;
        Signal soul;
        soul.x = 27.5f;
        soul.y = 10.5f;
        soul.type = kSoulSignal;
        game->arriveSignal(soul);
        EXPECT_TRUE(game->regions[kRegionSoul].lit);
        EXPECT_EQ(game->levelUpCountdown, c.levelUp ? 4 : 0);
    }

    // A dead signal arrives as nothing; so does one whose cell is off the board.
    game->particles.clear();
    Signal dead = s;
    dead.dead = true;
    game->arriveSignal(dead);
    Signal outside = s;
    outside.x = -0.5f;
    game->arriveSignal(outside);
    outside.x = 30.5f;
    game->arriveSignal(outside);
    EXPECT_TRUE(game->particles.empty());
}

TEST_F(BoardTest, TheLibidoBursts) {
    game->regions[kRegionLibido].charge = 1000;
    game->signals.clear();
    // The burst makes the beat's first draws: two a cell, in board order, the first the
    // axis (1 across) and the second the sign (1 toward +x or +y).
    rng.seed(31);
    std::mt19937 replay(31);
    game->beat(1);
    int bursts = 0;
    for (const Signal& s : game->signals) {
        if (s.type != kBurstSignal) continue;
        bursts += 1;
        EXPECT_EQ(s.countdown, 3);  // 4 even toward the optic block, less this beat
        const bool across = (replay() & 1) == 1;
        const float sign = (replay() & 1) == 1 ? 1.0f : -1.0f;
        EXPECT_EQ(s.dirX, across ? sign : 0.0f) << "burst " << bursts;
        EXPECT_EQ(s.dirY, across ? 0.0f : sign) << "burst " << bursts;
    }
    EXPECT_EQ(bursts, 23);
    EXPECT_EQ(game->regions[kRegionLibido].charge, 0);
    // The bursting cells are not made refractory and no stem death is counted.
    EXPECT_EQ(game->neuron(14, 5).refractory, 0);
    EXPECT_EQ(game->stemDeaths[3], 0);

    game->regions[kRegionLibido].charge = 500;
    game->beat(2);
    EXPECT_EQ(game->regions[kRegionLibido].charge, 499);
}

TEST_F(BoardTest, DeathsOutOfTheStem) {
    auto dieOutOfStem = [&](int32_t type) {
        Neuron& n = game->neuron(3, 0);  // a relay pointing down, off the board
        n.signalled = true;
        n.signalType = type;
        n.refractory = 0;
        n.dirX = 0;
        n.dirY = -1;
        game->beat(1);
    };
    // A level-up already counting down: every cause waits in the pending count.
    game->levelUpCountdown = 1000;
    dieOutOfStem(kOrdinarySignal);
    EXPECT_EQ(game->stemDeaths[0], 1);
    EXPECT_EQ(game->pendingLevelUps, 1);
    dieOutOfStem(kOrdinarySignal);
    EXPECT_EQ(game->pendingLevelUps, 1);
    dieOutOfStem(kSoulSignal);
    EXPECT_EQ(game->pendingLevelUps, 2);
    dieOutOfStem(kBurstSignal);
    EXPECT_EQ(game->pendingLevelUps, 3);
    EXPECT_EQ(game->stemDeaths[2], 3);
    EXPECT_EQ(game->stemDeaths[3], 1);
    // The 128th ordinary or soul death counts once more.
    game->stemDeaths[2] = 126;
    dieOutOfStem(kOrdinarySignal);
    EXPECT_EQ(game->pendingLevelUps, 3);
    dieOutOfStem(kSoulSignal);
    EXPECT_EQ(game->stemDeaths[2], 128);
    EXPECT_EQ(game->pendingLevelUps, 4);
    dieOutOfStem(kSoulSignal);
    EXPECT_EQ(game->pendingLevelUps, 4);
    // Signals dying elsewhere are not counted.
    game->signals.clear();
    game->emitSignal(1, 7, -1, 0, kOrdinarySignal);
    EXPECT_EQ(game->stemDeaths[0], 3);
}

TEST_F(BoardTest, ActivityThresholds) {
    // A region with one beat of activity left is still active on that beat, and then stops.
    for (bool& f : game->activityPassed) f = false;
    for (int32_t r = 0; r < kRegionCount; ++r) game->regions[r].activity = r < 7 ? 1 : 0;
    game->levelUpCountdown = 0;
    game->pendingLevelUps = 0;
    for (Neuron& n : game->neurons) n.refractory = n.kind >= kArrowLeft && n.kind <= kArrowDown ? 10 : 0;
    game->beat(1);
    EXPECT_GT(game->levelUpCountdown, 0);
    EXPECT_TRUE(game->activityPassed[0]);
    for (int32_t r = 0; r < 7; ++r) EXPECT_EQ(game->regions[r].activity, 0) << r;
    struct ActivityCase {
        int active;
        int levelUps;
    };
    for (const ActivityCase c : {ActivityCase{6, 0}, {7, 1}, {12, 2}, {16, 3}}) {
        SCOPED_TRACE(c.active);
        for (bool& f : game->activityPassed) f = false;
        for (int32_t r = 0; r < kRegionCount; ++r) game->regions[r].activity = r < c.active ? 5 : 0;
        game->levelUpCountdown = 0;
        game->pendingLevelUps = 0;
        for (Neuron& n : game->neurons) n.refractory = n.kind >= kArrowLeft && n.kind <= kArrowDown ? 10 : 0;
        game->beat(1);
        const int scheduled = (game->levelUpCountdown > 0 ? 1 : 0) + game->pendingLevelUps;
        EXPECT_EQ(scheduled, c.levelUps);
    }
    // Each threshold counts once per game.
    game->levelUpCountdown = 0;
    game->pendingLevelUps = 0;
    for (BrainRegion& r : game->regions) r.activity = 5;
    game->beat(2);
    EXPECT_EQ(game->levelUpCountdown, 0);
}

TEST_F(BoardTest, LevelUpsAndInterludes) {
    game->scheduleLevelUp();
    game->scheduleLevelUp();  // a second cause while one counts down waits
    EXPECT_EQ(game->levelUpCountdown, 4);
    EXPECT_EQ(game->pendingLevelUps, 1);
    for (int b = 1; b <= 3; ++b) game->beat(b);
    EXPECT_EQ(game->level(), 0);
    game->beat(4);
    EXPECT_EQ(game->level(), 1);
    EXPECT_EQ(game->score, 1);
    EXPECT_EQ(interludeActive.load(), 1);
    EXPECT_EQ(game->interludeLock, 2);

    // The lock swallows keys for two beats; nothing moves meanwhile.
    const int32_t life = game->life.load();
    const size_t signals = game->signals.size();
    game->keyDown('x', 'x');
    EXPECT_EQ(interludeActive.load(), 1);
    for (int t = 0; t < 30; ++t) game->update();
    game->beat(5);
    game->beat(6);
    EXPECT_EQ(game->life.load(), life);
    EXPECT_EQ(game->signals.size(), signals);
    EXPECT_EQ(game->levelUpCountdown, 0);
    game->keyDown('x', 'x');
    EXPECT_EQ(interludeActive.load(), 0);
    // The key that closes the interlude starts the waiting level-up.
    EXPECT_EQ(game->pendingLevelUps, 0);
    EXPECT_EQ(game->levelUpCountdown, 4);
}

TEST_F(BoardTest, TheLastLevelEndsTheGame) {
    game->setLevel(8);
    game->scheduleLevelUp();
    notes.clear();
    for (int b = 1; b <= 4; ++b) game->beat(b);
    EXPECT_EQ(game->level(), 9);
    EXPECT_EQ(game->interludeLock, 16);
    ASSERT_EQ(notesOf(19).size(), 1u);
    EXPECT_FLOAT_EQ(notesOf(19)[0].volume, 0.6f);
    ASSERT_EQ(notesOf(51).size(), 1u);
    EXPECT_FLOAT_EQ(notesOf(51)[0].volume, 0.24f);
    // Half the drum and all of the distortion go to the echo; both on the grid together.
    EXPECT_FLOAT_EQ(notesOf(19)[0].echoSend, 0.5f);
    EXPECT_FLOAT_EQ(notesOf(51)[0].echoSend, 1.0f);
    EXPECT_TRUE(notesOf(19)[0].quantise);
    EXPECT_TRUE(notesOf(51)[0].quantise);
    EXPECT_EQ(notesOf(19)[0].delay, 0u);
    EXPECT_EQ(notesOf(51)[0].delay, 0u);
    for (int b = 5; b < 20; ++b) game->beat(b);
    game->keyDown('x', 'x');
    EXPECT_FALSE(game->finished);
    game->beat(20);
    EXPECT_EQ(game->starCount, 3 * 16);
    game->keyDown('x', 'x');
    EXPECT_TRUE(game->finished);
}

TEST_F(BoardTest, LifeDrainsAndDeathCostsThePlace) {
    placePlayer(20, 12);
    game->life = 1;
    DroneParticle spark = LanternDrone::newDroneParticle(kPickupSpark, 2, 2);
    spark.life = 0.8f;
    game->particles.push_back(spark);
    notes.clear();
    game->update();
    EXPECT_EQ(game->life.load(), 225);
    EXPECT_FLOAT_EQ(game->playerX, 14.5f);
    EXPECT_FLOAT_EQ(game->playerY, 10.5f);
    EXPECT_EQ(particlesOf(*game, kDeathDigit), 32);
    EXPECT_NEAR(game->particles.front().life, (0.8f - 0.0075f) * 0.5f, 1e-6f);
    ASSERT_EQ(notesOf(59).size(), 1u);
    EXPECT_FLOAT_EQ(notesOf(59)[0].volume, 0.1f);
    game->update();
    EXPECT_EQ(game->life.load(), 224);
}

TEST_F(BoardTest, SparksFeedThePlayer) {
    placePlayer(20, 12);
    game->life = 100;
    for (int i = 0; i < 2; ++i) game->particles.push_back(LanternDrone::newDroneParticle(kPickupSpark, 20.5f, 12.5f));
    game->update();
    EXPECT_EQ(game->life.load(), 100 + 8 - 1);
    EXPECT_TRUE(game->particles.empty());
    // One bell per beat, however many sparks land.
    int bells = 0;
    for (const Note& n : notes) bells += n.instrument >= 52 && n.instrument <= 58;  // "bell0" to "bell6"
    EXPECT_EQ(bells, 1);
    // Never above full life.
    game->life = 224;
    game->particles.push_back(LanternDrone::newDroneParticle(kPickupSpark, 20.5f, 12.5f));
    game->update();
    EXPECT_EQ(game->life.load(), 224);
    // A spark further away flies toward the player.
    game->particles.push_back(LanternDrone::newDroneParticle(kPickupSpark, 22.5f, 12.5f));
    game->update();
    EXPECT_NEAR(game->particles.front().x, 22.47f, 1e-4f);
}

TEST_F(BoardTest, SignalsNearThePlayerSpark) {
    placePlayer(20, 12);
    struct SparkCase {
        float dx;
        int32_t type;
        int sparks;
    };
    for (const SparkCase c : {SparkCase{1.5f, kOrdinarySignal, 1}, {1.5f, kSoulSignal, 3}, {3.0f, kOrdinarySignal, 0}}) {
        game->signals.clear();
        game->particles.clear();
        Signal s;
        s.x = 20.5f + c.dx;
        s.y = 12.5f;
        s.type = c.type;
        s.countdown = 4;
        game->signals.push_back(s);
        game->update();
        EXPECT_EQ(particlesOf(*game, kPickupSpark), c.sparks) << c.dx << " " << c.type;
    }
}

// A soul signal's sparks: one at its drawn position, then two scattered 0.1 and 0.2 away in
// random directions.
TEST_F(BoardTest, ASoulSignalScattersTwoMoreSparks) {
    placePlayer(20, 12);
    Signal s;
    s.x = 21.5f;
    s.y = 12.5f;
    s.type = kSoulSignal;
    s.countdown = 4;
    for (const uint32_t seed : {1u, 2u, 3u}) {
        rng.seed(seed);
        game->particles.clear();
        game->stepSignal(s);
        ASSERT_EQ(game->particles.size(), 3u);
        const float want[3] = {0.0f, 0.1f, 0.2f};
        size_t i = 0;
        for (const DroneParticle& p : game->particles) {
            EXPECT_EQ(p.type, kPickupSpark);
            EXPECT_NEAR(std::hypot(p.x - 21.5f, p.y - 12.5f), want[i], 1e-5f) << "spark " << i << " seed " << seed;
            ++i;
        }
    }
}

TEST_F(BoardTest, TheHintReturnsOnlyEarly) {
    for (const int32_t level : {0, 1, 2}) {
        game->setLevel(level);
        game->hasFlipped = true;
        game->beatsSinceFlip = 0;
        for (int b = 1; b <= 129; ++b) {
            game->beat(b);
            if (b == 128) {
                EXPECT_TRUE(game->hasFlipped);
            }
        }
        EXPECT_EQ(game->hasFlipped, level >= 2) << level;
    }
}

TEST_F(BoardTest, TheTriangleBurst) {
    for (const int col : {24, 23}) {
        game->particles.clear();
        Neuron& n = game->neuron(col, 3);
        n.signalled = true;
        n.refractory = 0;
        game->beat(1);
        ASSERT_EQ(particlesOf(*game, kTriangleBurst), 1);
        EXPECT_FLOAT_EQ(game->particles.back().angle, col == 24 ? 0.0f : kPi / 16);
        EXPECT_EQ(n.refractory, 8);
    }
    game->signals.clear();
    game->life = 1 << 30;
    bool before[kCells];
    for (int i = 0; i < kCells; ++i) before[i] = game->neurons[i].on;
    std::vector<std::pair<int32_t, int32_t>> visited;
    int ticks = 0;
    while (!game->triangleExpired && ticks < 400) {
        if (!game->particles.empty()) visited = game->particles.front().visited;
        game->update();
        ticks += 1;
    }
    EXPECT_EQ(ticks, 250);
    EXPECT_EQ(game->levelUpCountdown, 4);
    // Each cell under the growing edges flipped exactly once.
    const std::set<std::pair<int32_t, int32_t>> unique(visited.begin(), visited.end());
    EXPECT_EQ(unique.size(), visited.size());
    EXPECT_GT(visited.size(), 50u);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const bool flipped = before[row * kColumns + col] != game->neuron(col, row).on;
            EXPECT_EQ(flipped, unique.count({col, row}) == 1) << col << "," << row;
        }
    }
    // Later triangles keep their random angle and give no level-up.
    game->levelUpCountdown = 0;
    game->neuron(24, 3).signalled = true;
    game->neuron(24, 3).refractory = 0;
    game->beat(2);
    game->particles.back().life = 0.001f;
    game->update();
    EXPECT_EQ(game->levelUpCountdown, 0);
}

TEST_F(BoardTest, FacingTurnsTheShortWay) {
    game->facing = 3.0f;
    game->targetFacing = -3.0f;
    game->update();
    EXPECT_GT(game->facing, 3.0f);
    EXPECT_NEAR(game->targetFacing, -3.0f + kTwoPi, 1e-5f);
    // Each tick the heading closes a tenth of what is left, after the wrap into -pi..pi.
    struct TurnCase {
        float facing, target, after;
    };
    const float pi = kTwoPi / 2;
    const TurnCase cases[] = {
        {0, pi / 2, 0.1f * pi / 2},
        {3.0f, -3.0f, 3.0f + 0.1f * (kTwoPi - 6.0f)},
        {3.5f, 0, (3.5f - kTwoPi) * 0.9f},
        {-1.0f, -1.0f, -1.0f},
    };
    for (const TurnCase& c : cases) {
        game->facing = c.facing;
        game->targetFacing = c.target;
        game->update();
        EXPECT_NEAR(game->facing, c.after, 1e-5f) << c.facing << " toward " << c.target;
    }
}

// An interlude below the last level holds the starfield still: its wanderers and stars
// only move in the level-9 interlude.
TEST_F(BoardTest, OnlyTheLastInterludeMovesItsStars) {
    interludeActive = 1;
    for (int32_t level = 0; level <= 9; ++level) {
        game->setLevel(level);
        std::vector<Vec2> wanderers(std::begin(game->wanderers), std::end(game->wanderers));
        std::vector<int32_t> countdowns;
        for (const DroneStar& s : game->stars) countdowns.push_back(s.countdown);
        game->update();
        int wanderersMoved = 0, starsTicked = 0;
        for (size_t i = 0; i < wanderers.size(); ++i)
            wanderersMoved += game->wanderers[i].x != wanderers[i].x || game->wanderers[i].y != wanderers[i].y;
        for (size_t i = 0; i < countdowns.size(); ++i) starsTicked += game->stars[i].countdown != countdowns[i];
        if (level == 9) {
            EXPECT_EQ(starsTicked, 999);
            EXPECT_GT(wanderersMoved, 0);
        } else {
            EXPECT_EQ(starsTicked, 0) << "level " << level;
            EXPECT_EQ(wanderersMoved, 0) << "level " << level;
        }
    }
}

TEST_F(BoardTest, TheLastInterludesStars) {
    game->setLevel(9);
    interludeActive = 1;
    // A wanderer standing on its target has no direction: it must not become NaN.
    game->wanderers[0] = game->wanderTargets[0];
    const float signalsBefore = static_cast<float>(game->signals.size());
    for (int t = 0; t < 300; ++t) game->update();
    for (const Vec2& w : game->wanderers) {
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
        EXPECT_GE(w.x, -1.0f);
        EXPECT_LE(w.x, 31.0f);
    }
    for (const DroneStar& s : game->stars) {
        EXPECT_GE(s.x, 0.0f);
        EXPECT_LT(s.x, 30.0f);
        EXPECT_GE(s.y, 0.0f);
        EXPECT_LT(s.y, 20.0f);
        EXPECT_GE(s.countdown, 1);
    }
    EXPECT_EQ(static_cast<float>(game->signals.size()), signalsBefore);
    // Stars gather about the wanderers: most land within a few cells of one.
    int near = 0;
    for (const DroneStar& s : game->stars) {
        float best = 1e9f;
        for (const Vec2& w : game->wanderers) best = std::min(best, std::hypot(w.x - s.x, w.y - s.y));
        near += best < 5;
    }
    EXPECT_GT(near, 999 / 2);
    // A star's search ends even when no distance can be measured.
    game->wanderers[3] = {NAN, NAN};
    DroneStar star;
    star.countdown = 1;
    game->stepDroneStar(star);
    EXPECT_EQ(star.countdown, 120);
}

// A star's jump replayed from the seed: attempts a from 1, each point y first then x in
// tenths, m the smaller of 50 and the distance to the nearest wanderer, a += 1, until
// a >= m; the star takes the last point.
TEST_F(BoardTest, AStarJumpsToThePointItsAttemptsFirstReach) {
    struct Case {
        const char* what;
        Vec2 wanderer;
    } cases[] = {
        {"wanderers in a corner", {0, 0}},          // far points need up to 36 attempts
        {"wanderers at the middle", {15, 10}},
        {"wanderers off the board", {-100, -100}},  // no distance counts beyond 50
    };
    for (const Case& c : cases) {
        for (Vec2& w : game->wanderers) w = c.wanderer;
        for (uint32_t seed : {5u, 6u, 7u, 8u, 9u, 10u}) {
            rng.seed(seed);
            float a = 1;
            Vec2 want{};
            int points = 0;
            do {
                want.y = static_cast<float>(rng() % 200) * 0.1f;
                want.x = static_cast<float>(rng() % 300) * 0.1f;
                const float dx = want.x - c.wanderer.x, dy = want.y - c.wanderer.y;
                const float m = std::min(50.0f, std::sqrt(dx * dx + dy * dy));
                a += 1;
                points += 1;
                if (a >= m) break;
            } while (true);
            const uint32_t next = rng();
            rng.seed(seed);
            DroneStar star;
            star.countdown = 1;
            game->stepDroneStar(star);
            EXPECT_FLOAT_EQ(star.x, want.x) << c.what << " seed " << seed;
            EXPECT_FLOAT_EQ(star.y, want.y) << c.what << " seed " << seed;
            EXPECT_EQ(rng(), next) << c.what << " seed " << seed << ": " << points << " points drawn";
            if (c.wanderer.x < 0) {
                EXPECT_EQ(points, 49) << c.what;
            }
        }
    }
}

}  // namespace
}  // namespace drone_test
