// The world's rules as a player feels them, one row each: how fast things move, how they
// slow, grow and shrink, how far they reach and how often chance acts. Each row sets up
// one small situation on a fresh world, takes one step and reads one number.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/shared/skerry_world/world_fixture.h"

namespace {

// The helpers put the path into a known layout, then replay the C rand stream. They draw the
// values the step is about to draw, then reseed the stream so that updatePath draws the same
// values again, which lets the rows subtract the random nudge exactly.
class Rules : public SkerryWorldTest {
protected:
    // One path step from rest with every point on the head: what the head's velocity gained
    // from its target, with the step's other terms (its neighbour's drag, the rand nudge and
    // the damping) taken back out.
    Vec3 headPull(uint32_t tickCount = 0) {
        parkDarts();
        for (size_t i = 0; i < world->pathPoints.size(); ++i) {
            world->pathPoints[i] = world->pathPoints[0];
            world->pathVelocities[i] = {0, 0, 0};
        }
        world->tickCount = tickCount;
        // The two draws replayed here assume the head's x and y nudges are the first rand draws of
        // the step, each scaled to ±5e-4.
        std::srand(7);
        const float nx = static_cast<float>(std::rand() % 101 - 50) * 1e-5f;
        const float ny = static_cast<float>(std::rand() % 101 - 50) * 1e-5f;
        std::srand(7);
        world->updatePath();
        const Vec3 v = world->pathVelocities[0];
        // The head's velocity is 0.997 × (0.995 × pull + nudge). Dividing by 0.997, taking out the
        // nudge and dividing by 0.995 leaves the pull. For example, a pull of 0.003 with a nudge
        // of 2e-4 reads about 0.0031754 before this unwinding.
        return {(v.x / 0.997f - nx) / 0.995f, (v.y / 0.997f - ny) / 0.995f, 0};
    }

    // One path step of a straight path at rest, points 2 apart along x on the plane, with
    // nothing to chase (the ring scene without a ring, the cursor on the head, the tick at
    // 0). Gives the rand nudges of each point, x, y and z, drawn as rand%101 - 50.
    std::vector<Vec3> straightPathStep(float spacing = 2) {
        // With no ring, the ring scene gives the head nothing to chase, and the cursor on the head
        // at tick 0 gives it nothing to follow either.
        world->scene = kSkerryRingScene;
        placeCursor(0, 0);
        world->tickCount = 0;
        for (size_t i = 0; i < world->pathPoints.size(); ++i) {
            // At spacing 2 the pairs' d2 is 4, above the push limit of 3; at spacing 1.5 it is
            // 2.25, so pushes take part.
            world->pathPoints[i] = {spacing * static_cast<float>(i), 0, 0};
            world->pathVelocities[i] = {0, 0, 0};
        }
        // Three draws are made per point, in x, y, z order and point by point; the same stream is
        // restored before the step so the nudges returned match those the step uses.
        std::srand(11);
        std::vector<Vec3> nudges;
        for (size_t i = 0; i < world->pathPoints.size(); ++i) {
            Vec3 n;
            n.x = static_cast<float>(std::rand() % 101 - 50);
            n.y = static_cast<float>(std::rand() % 101 - 50);
            n.z = static_cast<float>(std::rand() % 101 - 50);
            nudges.push_back(n);
        }
        std::srand(11);
        world->updatePath();
        return nudges;
    }
};

// Each row builds one small situation and returns one number. The loop at the end gives every row
// a fresh world, so no row sees another's rings, nodes or draws.
TEST_F(Rules, EachRuleGivesItsValue) {
    struct Row {
        std::string what;
        std::function<double()> measure;
        double expected, tolerance;
    };
    // Rings: a calm armed ring only coasts; an unarmed one drifts to the point opposite the
    // cursor; an active one flees the cursor; soft walls push back past 20 and 15.
    auto ring = [this](float x, float y, float vx, bool calm, bool armed) -> SkerryRing& {
        world->rings.emplace_back(x, y);
        SkerryRing& r = world->rings.back();
        r.vx = vx;
        r.calm = calm;
        r.armed = armed;
        r.charge = 1000;
        return r;
    };
    auto node = [this](float x, float y, float size) -> SkerryGraphNode& { return addNode(x, y, size); };
    // Where a row folds several flags into one number, each flag has its own power of ten (1, 10,
    // 100, …), so any single wrong flag moves the sum by a distinct amount.
    const Row rows[] = {
        {"a coasting ring keeps 0.97 of its speed",
         [&] { SkerryRing& r = ring(0, 0, 1, true, true); world->updateRing(r); return r.vx; }, 0.97, 1e-6},
        {"a ring past x 20 is pushed back by 0.02",
         [&] { SkerryRing& r = ring(25, 0, 0, true, true); world->updateRing(r); return r.vx; }, -0.02 * 0.97, 1e-6},
        {"a ring past y 15 is pushed back by 0.02",
         [&] { SkerryRing& r = ring(0, 16, 0, true, true); world->updateRing(r); return r.vy; }, -0.02 * 0.97, 1e-6},
        {"a ring at y 14 is left alone",
         [&] { SkerryRing& r = ring(0, 14, 0, true, true); world->updateRing(r); return r.vy; }, 0, 1e-9},
        {"a ring past x -20 is pushed back by 0.02",
         [&] { SkerryRing& r = ring(-20.5f, 0, 0, true, true); world->updateRing(r); return r.vx; }, 0.02 * 0.97, 1e-6},
        {"a ring past y -15 is pushed back by 0.02",
         [&] { SkerryRing& r = ring(0, -15.5f, 0, true, true); world->updateRing(r); return r.vy; }, 0.02 * 0.97, 1e-6},
        {"a ring half a unit inside each wall is left alone",
         [&] {
             // The two corners sit half a unit inside both walls. The expected sum of 0 means
             // neither wall pushed, and a ring at rest stays at rest.
             double moved = 0;
             for (Vec2 at : {Vec2{19.5f, 14.5f}, Vec2{-19.5f, -14.5f}}) {
                 SkerryRing& r = ring(at.x, at.y, 0, true, true);
                 world->updateRing(r);
                 moved += std::fabs(r.vx) + std::fabs(r.vy);
             }
             return moved;
         },
         0, 1e-9},
        {"an unarmed calm ring drifts 0.001 toward the point opposite the cursor",
         [&] { placeCursor(-3, 0); SkerryRing& r = ring(5, 0, 0, true, false); world->updateRing(r); return r.vx; },
         -0.001, 1e-7},
        {"an unarmed calm ring drifts 0.001 down toward the point opposite a cursor below",
         [&] { placeCursor(0, -3); SkerryRing& r = ring(0, 5, 0, true, false); world->updateRing(r); return r.vy; },
         -0.001, 1e-7},
        {"an active ring flees the cursor by 0.005",
         [&] { placeCursor(0, 0); SkerryRing& r = ring(5, 0, 0, false, false); world->updateRing(r); return r.vx; },
         0.005, 1e-7},
        {"an active ring flees a cursor below it by 0.005",
         [&] { placeCursor(0, 0); SkerryRing& r = ring(0, 5, 0, false, false); world->updateRing(r); return r.vy; },
         0.005, 1e-7},
        {"a food ring with one charge left is not spent yet",
         [&] { SkerryRing& r = ring(0, 0, 0, false, false); r.persistent = false; r.charge = 1;
               // The reading is spent plus 10 if the ring calmed, so 0 means neither happened on
               // the step from one charge to none.
               world->updateRing(r); return r.spent + (r.calm ? 10 : 0); }, 0, 0},
        {"an unarmed calm ring loses a charge on one tick in 64",
         [&] {
             // Starting at 100000 keeps the charge from ever reaching zero in 64000 updates. One
             // loss in 64 gives 1000 losses, read as 1. The spread is about 31 losses, and the
             // tolerance of 0.13 is about four of those.
             SkerryRing& r = ring(0, 0, 0, true, false);
             r.charge = 100000;
             for (int i = 0; i < 64000; ++i) world->updateRing(r);
             return (100000 - r.charge) / 1000.0;
         },
         1, 0.13},
        {"an active ring kills a node within d2 49",
         [&] { SkerryGraphNode& n = node(6.9f, 0, 1); SkerryRing& r = ring(0, 0, 0, false, false);
               // The node at 6.9 lies at d2 47.61, inside 49; in the next row 7.15 gives d2 51.12,
               // outside.
               world->updateRing(r); return n.dead ? 1.0 : 0.0; }, 1, 0},
        {"an active ring spares a node at d2 51",
         [&] { SkerryGraphNode& n = node(7.15f, 0, 1); SkerryRing& r = ring(0, 0, 0, false, false);
               world->updateRing(r); return n.dead ? 1.0 : 0.0; }, 0, 0},
        {"a discharged food ring turns back into a special wanderer",
         [&] { SkerryRing& r = ring(0, 0, 0, false, false); r.persistent = false; r.charge = 0;
               // A non-persistent ring at zero charge is marked spent in one update, rather than
               // calming as a persistent one does.
               world->updateRing(r); return r.spent; }, 1, 0},
        {"the scene ring starts with 40 charges and persists",
         [&] { world->enterScene(4); const SkerryRing& r = world->rings.back();
               // Entering scene 4 adds the ring. The reading adds half a unit when the ring is
               // persistent, so 40.5 means 40 charges and persistent.
               return r.charge + (r.persistent ? 0.5 : 0.0); }, 40.5, 0},
        {"a discharged scene ring calms down with 30 charges",
         [&] { SkerryRing& r = ring(0, 0, 0, false, false); r.persistent = true; r.charge = 0; world->updateRing(r);
               // A persistent ring at zero charge calms and restarts at 30 charges.
               return r.charge; }, 30, 0},
        // Shots.
        {"a shot flies 0.3 a tick",
         [&] { world->shots.push_back({0, 0, 3, 1, 0, 0, false}); world->updateShot(world->shots.back());
               return world->shots.back().x; }, 0.3, 1e-6},
        {"a shot flies 0.3 a tick along a slant in y and z",
         [&] { world->shots.push_back({0, 0, 3, 0, 0.6f, 0.8f, false}); world->updateShot(world->shots.back());
               // The unit direction (0, 0.6, 0.8) stepped by 0.3 gives y 0.18 and a rise of 0.24
               // in z. The reading is y × 10 plus the rise, 1.8 + 0.24.
               const SkerryShot& s = world->shots.back(); return s.y * 10 + (s.z - 3); }, 1.8 + 0.24, 1e-5},
        {"a shot rising at y 15 flies on; past 20 it is gone",
         [&] {
             // One step takes y 15 to 15.3, still inside, and y 19.9 to 20.2, outside while moving
             // up. Only the second shot's flag, worth 10, is set.
             world->shots.push_back({0, 15, 3, 0, 1, 0, false});
             world->shots.push_back({0, 19.9f, 3, 0, 1, 0, false});
             for (SkerryShot& s : world->shots) world->updateShot(s);
             return (world->shots.front().dead ? 1 : 0) + (world->shots.back().dead ? 10 : 0);
         },
         10, 0},
        {"a shot that drains a ring leaves a particle flying back at 0.1",
         [&] { ring(0, 6.7f, 0, false, false); world->shots.push_back({-0.3f, 0, 1, 1, 0, 0, false});
               // After its 0.3 step the shot is at (0, 0, 1), so the ring on the plane at y 6.7
               // lies at 3-D d2 44.89 + 1 = 45.89. The particle flies back against the shot's +x
               // at 0.1.
               world->updateShot(world->shots.back()); return world->cursorParticles.back().vx; }, -0.1, 1e-6},
        {"a shot hits a wanderer within 3-D d2 50 and passes one at 51",
         [&] {
             // With the shot at height 1, the wanderer at y 6.9 lies at d2 48.61 + 1 = 48.61 and
             // the one at -7.1 at 50.41 + 1 = 51.41. Only the first is hit, so the reading is 1.
             SkerryWanderer& hit = addWanderer(0, 6.9f, 30, 0);
             SkerryWanderer& missed = addWanderer(0, -7.1f, 30, 0);
             world->shots.push_back({-0.3f, 0, 1, 1, 0, 0, false});
             world->updateShot(world->shots.back());
             return (hit.dead ? 1 : 0) + (missed.dead ? 10 : 0);
         },
         1, 0},
        {"a shot 1.9 from a sphere of size 1 recolours it",
         [&] { world->spheres.emplace_back(1.9f, 0.0f, 6); world->spheres.back().size = 1;
               world->shots.push_back({-0.3f, 0, 3, 1, 0, 0, false}); world->updateShot(world->shots.back());
               return world->spheres.back().colour; }, 0, 0},
        {"a shot falling onto a sphere is mirrored about the line from its centre: (0, 0, -1) at (1, 0, 1) "
         "leaves along (-1, 0, 0)",
         [&] { world->spheres.emplace_back(0.0f, 0.0f, 0); world->spheres.back().size = 1;
               // The shot steps down to (1, 0, 1), so the line from the centre is n = (1, 0,
               // 1)/√2. Mirroring d = (0, 0, -1) about that line gives 2(d·n)n - d = (-1, 0, -1) +
               // (0, 0, 1) = (-1, 0, 0).
               world->shots.push_back({1, 0, 1.3f, 0, 0, -1, false}); world->updateShot(world->shots.back());
               const SkerryShot& s = world->shots.back();
               return std::fabs(s.dx + 1) + std::fabs(s.dy) + std::fabs(s.dz); }, 0, 1e-5},
        {"a shot drains a ring within 3-D d2 50",
         [&] { SkerryRing& r = ring(0, 6.7f, 0, false, false); world->shots.push_back({-0.3f, 0, 1, 1, 0, 0, false});
               // The same 3-D sum as for wanderers: the ring at 6.7 lies at d2 45.89 and loses a
               // charge, while the next row's ring at 7.08 lies at 50.13 + 1 = 51.13 and keeps its
               // 1000.
               world->updateShot(world->shots.back()); return 1000 - r.charge; }, 1, 0},
        {"a shot passes a ring at 3-D d2 51",
         [&] { SkerryRing& r = ring(0, 7.08f, 0, false, false); world->shots.push_back({-0.3f, 0, 1, 1, 0, 0, false});
               world->updateShot(world->shots.back()); return 1000 - r.charge; }, 0, 0},
        {"a shot shrinks a node by 0.1",
         [&] { SkerryGraphNode& n = node(0.3f, 0, 1); world->shots.push_back({0, 0, 1, 1, 0, 0, false});
               world->updateShot(world->shots.back()); return n.size; }, 0.9, 1e-6},
        {"a shot passes 1.5 from a node of size 1",
         [&] { SkerryGraphNode& n = node(1.5f, 0, 1); world->shots.push_back({-0.3f, 0, 1, 1, 0, 0, false});
               // The reading is the node's size plus 10 if the shot died; 1 means the node kept
               // its size and the shot flew on.
               world->updateShot(world->shots.back()); return n.size + (world->shots.back().dead ? 10 : 0); }, 1, 0},
        // Slabs.
        {"a slab turns 0.1 degrees a tick",
         [&] { world->slabs.push_back({0, 0, false, false, 5}); world->updateSlab(world->slabs.back());
               return world->slabs.back().angle; }, 5.1, 1e-5},
        {"an active slab whitens the newest cube by 0.05",
         [&] { world->scene = kSkerryCatch; world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               // Blue is below 1 here, so blue is the channel stepped, whatever red and green the
               // cube drew.
               world->gridCubes.back().b = 0.5f; world->slabs.push_back({0, 0, true, false, 0});
               world->updateSlab(world->slabs.back()); return world->gridCubes.back().b; }, 0.55, 1e-6},
        {"an active slab greens a cube whose blue and red are full by 0.05, up to 1",
         [&] { world->scene = kSkerryCatch; SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               // With blue and red full, green steps from 0.7 to 0.75. The cube is not yet white,
               // so its death flag adds nothing.
               c.b = 1, c.r = 1, c.g = 0.7f; world->slabs.push_back({0, 0, true, false, 0});
               world->updateSlab(world->slabs.back()); return c.g + (c.dead ? 10 : 0); }, 0.75, 1e-6},
        {"with no cubes left an active slab draws special spheres in by a thousandth of the gap",
         [&] {
             // A fresh world has no grid cubes, and a lone colour is too few to touch the marks.
             // The only effect is the draw: the gap from sphere to slab is (-8, -16), and a
             // thousandth of it is (-0.008, -0.016).
             world->scene = kSkerryCatch;
             world->spheres.emplace_back(10.0f, 20.0f, 0);
             world->spheres.back().special = true;
             world->slabs.push_back({2, 4, true, false, 0});
             world->updateSlab(world->slabs.back());
             const SkerrySphere& sp = world->spheres.back();
             return std::fabs(sp.x - (10 - 0.008)) + std::fabs(sp.y - (20 - 0.016));
         },
         0, 1e-5},
        {"seven colours of special sphere take back a mark on one tick in 8, and one in 8 of those "
         "brings a wanderer",
         [&] {
             world->scene = kSkerryCatch;
             for (int c = 0; c < 7; ++c) {
                 world->spheres.emplace_back(0.0f, 0.0f, c);
                 world->spheres.back().special = true;
             }
             // Twenty thousand marks cannot run out in 16000 updates, so every eighth update has a
             // mark to take.
             world->cubeMarks.assign(20000, Vec3{0, 0, 0});
             world->slabs.push_back({0, 0, true, false, 0});
             for (int i = 0; i < 16000; ++i) world->updateSlab(world->slabs.back());
             // Each count is scaled to 1 at its expected rate, about 2000 marks and 250 wanderers.
             // The 0.35 tolerance is on the sum of both deviations.
             const double marks = (20000 - world->cubeMarks.size()) / 2000.0;
             const double wanderers = world->wanderers.size() / 250.0;
             return std::fabs(marks - 1) + std::fabs(wanderers - 1);
         },
         0, 0.35},
        {"a slab gone with the last mark leaves ten cubes",
         [&] {
             // Seven colours and no marks make the slab go at once, leaving the ten cubes counted.
             world->scene = kSkerryCatch;
             for (int c = 0; c < 7; ++c) {
                 world->spheres.emplace_back(0.0f, 0.0f, c);
                 world->spheres.back().special = true;
             }
             world->slabs.push_back({0, 0, true, false, 0});
             world->updateSlab(world->slabs.back());
             return static_cast<double>(world->gridCubes.size());
         },
         10, 0},
        // Darts.
        {"a dart within reach of ripe food feeds on one beat in four",
         [&] {
             parkDarts();
             SkerryDart& d = world->darts[0];
             d.done = false, d.x = 0, d.y = 0;
             SkerryFood& f = addFood(5, 0, 1);
             // The huge charge count keeps the food from running out, and clearing seeking before
             // each beat keeps the dart in the state where it feeds. A thousand sparks in 4000
             // beats reads as 1; the spread is about 27 sparks, against a tolerance of 110.
             f.charges = 1 << 30;
             for (int b = 0; b < 4000; ++b) {
                 d.seeking = false;
                 world->beat();
             }
             return world->sparks.size() / 1000.0;
         },
         1, 0.11},
        {"a dart seeks ripe food within 20",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               addFood(19.9f, 0, 1); world->feedDart(d); return d.seeking ? 1.0 : 0.0; }, 1, 0},
        {"a dart seeks the midpoint between itself and ripe food 15 away",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               // The food at (9, 12) is 15 away, and the midpoint is (4.5, 6). The reading targetX
               // × 10 + targetY is 45 + 6.
               addFood(9, 12, 1); world->feedDart(d); return d.targetX * 10 + d.targetY; }, 45 + 6, 1e-5},
        {"a dart ignores ripe food at 20.1",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               addFood(20.1f, 0, 1); world->feedDart(d); return d.seeking ? 1.0 : 0.0; }, 0, 0},
        {"a dart feeds within 10 and pushes the food off by 0.1",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               // Food 9.9 away is fed on: one spark, worth 10, plus the food pushed 0.1 away from
               // the dart along +x.
               SkerryFood& f = addFood(9.9f, 0, 1); world->feedDart(d); return f.vx + 10.0 * world->sparks.size(); },
         10.1, 1e-6},
        {"a dart feeding on food above it pushes the food up by 0.1",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               SkerryFood& f = addFood(0, 9.9f, 1); world->feedDart(d); return f.vy; }, 0.1, 1e-6},
        {"a dart does not feed at 10.1",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               addFood(10.1f, 0, 1); world->feedDart(d); return static_cast<double>(world->sparks.size()); }, 0, 0},
        {"a dart 3.5 from another is nudged 0.001 away from it",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; SkerryDart& other = world->darts[1];
               // The other dart at (2.1, 2.8) is 3.5 away along (0.6, 0.8). A nudge of 0.001 the
               // other way gives drift (-0.0006, -0.0008), read as driftX × 10 + driftY.
               d.done = other.done = false; d.x = d.y = 0, other.x = 2.1f, other.y = 2.8f; d.driftX = d.driftY = 0;
               world->feedDart(d); return d.driftX * 10 + d.driftY; }, -0.0006 * 10 - 0.0008, 1e-7},
        {"a dart's drift keeps 0.98 a tick",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = d.targetY = 0; d.driftX = 1;
               d.update(); return d.driftX; }, 0.98, 1e-6},
        {"an idle dart moves half its speed and keeps 0.8 of it",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = d.targetY = 0; d.vx = 1;
               // The target is the dart's own position, so nothing pulls it. It moves 0.5, half
               // its speed of 1, and keeps 0.8 of that speed: 5 + 0.8.
               d.update(); return d.x * 10 + d.vx; }, 5.8, 1e-5},
        {"an idle dart's drift up keeps 0.98 and it moves that drift plus half its speed, keeping 0.8",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = d.targetY = 0; d.driftY = 1; d.vy = 1;
               // The drift is damped to 0.98 before the move, so y gains 0.98 + 0.5 = 1.48. The
               // reading is 148 + 9.8 + 0.8.
               d.update(); return d.y * 100 + d.driftY * 10 + d.vy; }, 148 + 9.8 + 0.8, 1e-4},
        {"a seeking dart 0.9 from its target lands on it; one 1.5 away flies on",
         [&] {
             // The near dart lands exactly on 0.9 and stops seeking (worth 10). The far one still
             // seeks (worth 100) and has not reached 1.5 (worth 0), giving 110.
             SkerryDart& near = world->darts[0];
             SkerryDart& far = world->darts[1];
             near.x = near.y = far.x = far.y = 0;
             near.vx = near.vy = far.vx = far.vy = 0;
             near.targetX = 0.9f, near.targetY = 0, far.targetX = 0, far.targetY = 1.5f;
             near.seeking = far.seeking = true;
             near.update();
             far.update();
             return (near.seeking ? 1 : 0) + (near.x == 0.9f ? 10 : 0) + (far.seeking ? 100 : 0) + (far.y == 1.5f ? 1000 : 0);
         },
         110, 0},
        {"a seeking dart gains 0.01 toward its target and keeps 0.95",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 10, d.targetY = 0; d.seeking = true;
               d.update(); return d.vx; }, 0.01 * 0.95, 1e-7},
        {"a seeking dart gains 0.01 up toward a target above it",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 0, d.targetY = 10; d.seeking = true;
               d.update(); return d.vy; }, 0.01 * 0.95, 1e-7},
        {"a seeking dart at a squared speed of 0.37 is not held",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 100, d.targetY = 0; d.seeking = true;
               // A gain of 0.01 takes vx to 0.61, whose square of 0.3721 is under the 0.5 limit,
               // so only the damping of 0.95 applies.
               d.vx = 0.6f; d.update(); return d.vx; }, 0.61 * 0.95, 1e-5},
        {"a seeking dart's speed is held to the root of 0.5",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 100, d.targetY = 0; d.seeking = true;
               // Here vx becomes 1.01, whose square is above 0.5, so the speed is cut to √0.5 ≈
               // 0.7071 before damping. In the next row √0.55 - 0.01 plus the gain of 0.01 squares
               // to exactly 0.55, which is also cut.
               d.vx = 1; d.update(); return d.vx; }, std::sqrt(0.5) * 0.95, 1e-5},
        {"a seeking dart at a squared speed of 0.55 is held too",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 100, d.targetY = 0; d.seeking = true;
               d.vx = std::sqrt(0.55f) - 0.01f; d.update(); return d.vx; }, std::sqrt(0.5) * 0.95, 1e-5},
        {"an idle dart turns 0.09 toward its target",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 10, d.targetY = 0;
               // The heading starts 1.5 radians off the target's angle. One update closes 0.09 of
               // that; the seeking row below adds a 0.3 turn along its +x motion in the same
               // direction, 0.39 in all.
               const float h0 = angleOf2({10, 0}) + 1.5f; d.heading = h0; d.update(); return std::fabs(d.heading - h0); },
         0.09, 1e-5},
        {"a seeking dart turns 0.09 toward its target, then 0.3 along its motion",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 10, d.targetY = 0; d.seeking = true;
               const float h0 = angleOf2({10, 0}) + 1.5f; d.heading = h0; d.update(); return std::fabs(d.heading - h0); },
         0.39, 1e-5},
        // Scenes, by the numbers they go by: 0 open, 3 catch, 5 the last, 9 marks.
        {"the catch scene ends in the last scene at a score of 7",
         [&] { world->enterScene(kSkerryCatch); world->score = 7; world->beat(); return world->scene; }, 5, 0},
        {"the catch scene goes on at a score of 6",
         [&] { world->enterScene(kSkerryCatch); world->score = 6; world->beat(); return world->scene; }, 3, 0},
        {"the cut scene's end with 220 cubes marks them",
         [&] { world->enterScene(kSkerryCut); addNode(10, 10); world->sceneTimer = 1;
               // The timer at 1 makes this beat the cut scene's last. 220 cubes lead to scene 9
               // and 219 to scene 0.
               for (int i = 0; i < 220; ++i) world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               world->beat(); return world->scene; }, 9, 0},
        {"the cut scene's end with 219 cubes opens",
         [&] { world->enterScene(kSkerryCut); addNode(10, 10); world->sceneTimer = 1;
               for (int i = 0; i < 219; ++i) world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               world->beat(); return world->scene; }, 0, 0},
        // Wanderers, particles, food, cubes.
        {"a wanderer walks 0.1 a tick",
         [&] { SkerryWanderer& w = addWanderer(0, 0, 10, 0); world->updateWanderer(w); return w.x; }, 0.1, 1e-6},
        {"a wanderer walks 0.1 a tick along its slant to the target",
         [&] { SkerryWanderer& w = addWanderer(0, 0, 6, -8); world->updateWanderer(w); return w.x * 100 - w.y * 10; },
         0.06 * 100 + 0.08 * 10, 1e-4},
        {"a wanderer's burst flies off at 0.25",
         [&] { SkerryWanderer& w = addWanderer(0.5f, 0, 0, 0); world->updateWanderer(w);
               // The wanderer's target is the origin, 0.5 away. The burst particle it leaves flies
               // along +x at 0.25.
               return static_cast<double>(world->cursorParticles.back().vx); }, 0.25, 1e-5},
        {"a motion particle drifts back at 0.1 along (dx, -dy, a draw of 0.001 steps)",
         [&] { rng.seed(5); world->mouseMove(1, 0); return world->cursorParticles.back().vz; },
         [] {
             // The replay draws what the fixture's engine gives after rng.seed(5): z = (draw % 101
             // - 50) × 0.001. The particle's direction (1, 0, z) is normalised and flies back at
             // 0.1, so vz = -0.1 z / √(1 + z²).
             std::mt19937 replay(5);
             const double z = (static_cast<int>(replay() % 101) - 50) * 0.001;
             return -0.1 * z / std::sqrt(1 + z * z);
         }(),
         1e-7},
        {"a cursor particle lives 50 ticks",
         [&] {
             parkDarts();
             world->cursorParticles.emplace_back(Vec3{0, 0, 3}, Vec3{0, 0, 0});
             int n = 0;
             // The cap of 200 keeps a particle that never dies from hanging the row. A count of 51
             // means the particle is still there after its 50th tick and gone after the 51st; the
             // word and spark rows read 41 and 11 the same way.
             while (!world->cursorParticles.empty() && n < 200) { tick(); ++n; }
             return static_cast<double>(n);
         },
         51, 0},
        {"a floating word lives 40 ticks",
         [&] {
             parkDarts();
             world->texts.push_back({0, 0, "click", 0, false});
             int n = 0;
             while (!world->texts.empty() && n < 200) { tick(); ++n; }
             return static_cast<double>(n);
         },
         41, 0},
        {"food keeps 0.9995 of its speed",
         [&] {
             std::srand(1);
             // The food's first rand draw nudges x by rx × 5e-5 before the 0.9995 damping. The far
             // cursor then takes off 1e-5, so (vx + 1e-5) / (1 + rx × 5e-5) recovers the 0.9995.
             const int rx = std::rand() % 101 - 50;  // the nudge the food's first draw gives
             std::srand(1);
             SkerryFood& f = addFood(0, 0);
             f.vx = 1;
             world->cursorX = 1000, world->cursorY = 0;  // pushes it 1e-5 toward -x
             world->updateFood(f);
             return (f.vx + 1e-5) / (1 + rx * 5e-5);
         },
         0.9995, 1e-6},
        {"ripening food grows 0.025 a tick",
         [&] { SkerryFood& f = addFood(0, 0); f.growing = true; world->updateFood(f); return f.size; }, 0.025, 1e-6},
        {"a special food pulls food beyond 3 by 0.002 / D^2 toward it",
         [&] { SkerryFood& f = addFood(0, 0, 0, true); SkerryFood& g = addFood(-20, 15);
               // The pull is the gap times 0.002 / D². The food at (-20, 15) is 25 away, so its x
               // speed gains 20 × 0.002 / 625 = 6.4e-5. Only the special food is updated, so that
               // pull is all of g's speed.
               world->updateFood(f); return g.vx; }, 20 * 0.002 / 625.0, 1e-7},
        {"a special food pulls food 3.1 below it by 0.002 / D^2",
         [&] { SkerryFood& f = addFood(0, 0, 0, true); SkerryFood& g = addFood(0, -3.1f);
               world->updateFood(f); return g.vy; }, 3.1 * 0.002 / (3.1 * 3.1), 2e-6},
        {"a special food slows food 2.5 away to 0.995 of its speed",
         [&] { SkerryFood& f = addFood(0, 0, 0, true); SkerryFood& g = addFood(2.5f, 0); g.vx = 1, g.vy = 1;
               // Food 2.5 away, inside 3, is slowed rather than pulled: 1 becomes 0.995 in each
               // axis, summing to 1.99.
               world->updateFood(f); return g.vx + g.vy; }, 2 * 0.995, 1e-6},
        {"a special food that becomes a ring takes the food 2.5 away with it, not the food 3.5 away",
         [&] {
             SkerryFood& f = addFood(0, 0, 0, true);
             // The 512 foods piled 0.1 away set the row up so that this one update turns the
             // special food into a ring. The reading 101 means it died and took the food at 2.5,
             // while the food at 3.5 stayed.
             for (int i = 0; i < 512; ++i) addFood(0.1f, 0);
             SkerryFood& inside = addFood(2.5f, 0);
             SkerryFood& outside = addFood(0, -3.5f);
             world->updateFood(f);
             return (f.dead ? 100 : 0) + (inside.dead ? 1 : 0) + (outside.dead ? 10 : 0);
         },
         101, 0},
        {"a special sphere in the catch scene draws in a wanderer 2.5 away",
         [&] {
             world->scene = kSkerryCatch;
             world->spheres.emplace_back(1.0f, 1.0f, 0);
             SkerrySphere& sp = world->spheres.back();
             sp.special = true;
             // The wanderer 2.5 from the sphere at (1, 1) is attracted and retargeted onto it, but
             // not caught. Its target moves from (30, 20) to (1, 1), so the reading is exactly 1.
             SkerryWanderer& w = addWanderer(3.5f, 1, 30, 20);
             world->updateSphere(sp);
             return (w.attracted ? 1 : 0) + (w.dead ? 10 : 0) + std::fabs(w.targetX - 1) + std::fabs(w.targetY - 1);
         },
         1, 0},
        {"a special sphere catches an attracted wanderer 1.9 away and scores, not one 2.5 away",
         [&] {
             world->scene = kSkerryCatch;
             world->spheres.emplace_back(0.0f, 0.0f, 0);
             SkerrySphere& sp = world->spheres.back();
             sp.special = true;
             // Both wanderers are attracted already. The one at 1.9 is caught, scoring 1 and
             // adding 100, while the one at 2.5 lives.
             SkerryWanderer& far = addWanderer(2.5f, 0, 0, 0);
             SkerryWanderer& near = addWanderer(0, -1.9f, 0, 0);
             far.attracted = near.attracted = true;
             world->updateSphere(sp);
             return world->score + (far.dead ? 10 : 0) + (near.dead ? 100 : 0);
         },
         101, 0},
        {"a grid cube glides 0.1 a tick toward its cell",
         [&] { SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               // A cell centre's x is (i - 7.5) × 4, never 0 for a whole i, so a cube made at the
               // origin always has somewhere to glide. After one step it is 0.1 from the origin.
               world->updateGridCube(c); return length(Vec3{c.x, c.y, c.z}); }, 0.1, 1e-5},
        {"a grid cube rests 1000 ticks in its cell",
         [&] { SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               // Placed exactly on its cell's centre, the cube starts its rest of 1000 ticks.
               c.x = (c.cellI - 7.5f) * 4, c.y = (c.cellJ - 5.0f) * 4, c.z = c.layer * 4.0f;
               world->updateGridCube(c); return c.wait; }, 1000, 0},
        {"a feeding spark lasts 10 ticks",
         [&] {
             parkDarts();
             world->sparks.push_back({0, 0, 1, 5, 0, 1, 0, false});
             int n = 0;
             while (!world->sparks.empty() && n < 200) { tick(); ++n; }
             return static_cast<double>(n);
         },
         11, 0},
        // The cursor: the pointer's pixels from the screen's centre, times 2 x the camera's
        // height (20) over the screen's height.
        {"the pointer 64 px right of the centre of a 1280 x 1024 screen is 2.5 right on the plane",
         [&] { world->update({640 + 64, 512, 1280, 1024}, 1); return world->cursorX; }, 2.5, 1e-5},
        {"the pointer 128 px below the centre of a 1280 x 1024 screen is 5 down on the plane",
         [&] { world->update({640, 512 - 128, 1280, 1024}, 1); return world->cursorY; }, -5, 1e-5},
        {"the pointer on an 800 x 600 screen at (440, 330) is at (2 2/3, 2)",
         [&] { world->update({440, 330, 800, 600}, 1); return world->cursorX * 10 + world->cursorY; },
         10 * 40 * 40 / 600.0 + 30 * 40 / 600.0, 1e-4},
        // Spheres left by eaten creatures and ringed nodes take their colour from one draw.
        {"a new sphere's colour is rng%7, and every colour comes",
         [&] {
             // For each seed the first draw, mod 7, is the sphere's expected colour. The reading
             // is wrong × 1000 plus a bitmask of the colours seen, so 127 means no mismatch and
             // all seven colours, 0 to 6, came up.
             uint32_t wrong = 0, seen = 0;
             for (uint32_t seed = 1; seed <= 60; ++seed) {
                 make();
                 parkDarts();
                 world->pathPoints[0] = {0, 0, 0};
                 world->creatures.emplace_back(1.0f, 0.0f, 1);
                 rng.seed(seed);
                 const uint32_t colour = rng() % 7;
                 rng.seed(seed);
                 world->updatePath();
                 if (world->spheres.size() != 1 || world->spheres.back().colour != static_cast<int32_t>(colour)) ++wrong;
                 seen |= 1u << colour;
             }
             return wrong * 1000.0 + seen;
         },
         127, 0},
        {"a grid cube 0.05 from its cell's centre ((i - 7.5) x 4, (j - 5) x 4, layer x 4) lands there",
         [&] {
             // Cell (2, 8, 3) has its centre at (-22, 12, 12). Starting 0.05 below it, inside one
             // 0.1 step, the cube lands exactly and its wait reads 1000.
             SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
             c.cellI = 2, c.cellJ = 8, c.layer = 3;
             c.x = -22, c.y = 12, c.z = 11.95f;
             world->updateGridCube(c);
             return std::fabs(c.x + 22) + std::fabs(c.y - 12) + std::fabs(c.z - 12) + (c.wait == 1000 ? 0 : 1);
         },
         0, 1e-6},
        {"a grid cube 0.2 below its cell's centre rises 0.1 and keeps going",
         [&] {
             // Starting 0.2 below the centre, one 0.1 step leaves the cube at 11.9 with no wait
             // started.
             SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
             c.cellI = 2, c.cellJ = 8, c.layer = 3;
             c.x = -22, c.y = 12, c.z = 11.8f;
             world->updateGridCube(c);
             return std::fabs(c.z - 11.9f) + c.wait;
         },
         0, 1e-5},
        {"food is nudged up and down by its second rand draw (rand%101 - 50 steps of 5e-5), keeps "
         "0.9995 of it and drifts 1e-5 away from a cursor above it",
         [&] {
             // The first rand draw is the x nudge, so the second, ry, is the y nudge. A cursor
             // 1000 above pushes the food down by 1e-5 after the damping, so vy - ry × 5e-5 ×
             // 0.9995 reads -1e-5.
             std::srand(1);
             std::rand();
             const int ry = std::rand() % 101 - 50;
             std::srand(1);
             SkerryFood& f = addFood(0, 0);
             world->cursorX = 0, world->cursorY = 1000;
             world->updateFood(f);
             return f.vy - ry * 5e-5 * 0.9995;
         },
         -1e-5, 1e-9},
        // Colours drawn at birth, replayed from the seed: grid cubes take rng%9 / 10 + 0.2 for
        // r, g and b in turn; cursor particles rng%7; a creature's seven parts rng%7 each, every
        // part then drawing its three angles.
        {"a grid cube's colour is rng%9 / 10 + 0.2 for r, g and b",
         [&] {
             double off = 0;
             for (uint32_t seed = 1; seed <= 30; ++seed) {
                 make();
                 rng.seed(seed);
                 float want[3];
                 // Each channel is one draw: rng % 9 gives 0 to 8, so a channel lies between 0.2
                 // and 1.0 in steps of 0.1.
                 for (float& w : want) w = static_cast<float>(rng() % 9) / 10 + 0.2f;
                 rng.seed(seed);
                 const SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
                 off += std::fabs(c.r - want[0]) + std::fabs(c.g - want[1]) + std::fabs(c.b - want[2]);
             }
             return off;
         },
         0, 1e-5},
        {"a food's value is rng%100 x 0.05, drawn after its one-in-64 draw",
         [&] {
             double off = 0;
             for (uint32_t seed = 1; seed <= 30; ++seed) {
                 rng.seed(seed);
                 // The first draw is skipped as the one-in-64 draw. The second, mod 100, times
                 // 0.05 gives a value from 0 to 4.95.
                 rng();
                 const double want = (rng() % 100) * 0.05;
                 rng.seed(seed);
                 off += std::fabs(world->food.emplace_back(0.0f, 0.0f).value - want);
             }
             return off;
         },
         0, 1e-4},
        {"a cursor particle's colour is rng%7, and every colour comes",
         [&] {
             uint32_t wrong = 0, seen = 0;
             for (uint32_t seed = 1; seed <= 60; ++seed) {
                 rng.seed(seed);
                 const uint32_t colour = rng() % 7;
                 rng.seed(seed);
                 world->cursorParticles.emplace_back(Vec3{0, 0, 3}, Vec3{0, 0, 0});
                 if (world->cursorParticles.back().colour != static_cast<int32_t>(colour)) ++wrong;
                 seen |= 1u << colour;
             }
             return wrong * 1000.0 + seen;
         },
         127, 0},
        {"a creature has seven parts coloured rng%7, each followed by its three angle draws",
         [&] {
             uint32_t wrong = 0, seen = 0;
             for (uint32_t seed = 1; seed <= 20; ++seed) {
                 rng.seed(seed);
                 uint32_t want[7];
                 // Each part uses four draws, colour then three angles, 28 in all. Returning -1
                 // when the count is not seven makes the row fail instead of indexing past the
                 // parts.
                 for (uint32_t& w : want) {
                     w = rng() % 7;
                     for (int a = 0; a < 3; ++a) rng();
                 }
                 rng.seed(seed);
                 const SkerryCreature c(0, 0, 0);
                 if (c.parts.size() != 7) return -1.0;
                 for (int k = 0; k < 7; ++k) {
                     if (c.parts[k].colour != static_cast<int32_t>(want[k])) ++wrong;
                     seen |= 1u << want[k];
                 }
             }
             return wrong * 1000.0 + seen;
         },
         127, 0},
        // A creature's parts grow out 0.25 a tick from 0.025 until longer than 5, then widen
        // 0.2 a tick from 1 up to 50, and turn 0.05 radians a tick about their spin axis.
        {"after 30 ticks a creature part is 5.025 long and 3 wide",
         [&] { SkerryCreature c(0, 0, 0); for (int i = 0; i < 30; ++i) c.grow();
               // The length starts at 0.025 and passes 5 after 20 ticks, at 5.025. Ten more ticks
               // widen the part from 1 to 3, so the reading is 50.25 + 3.
               return c.parts[3].length * 10 + c.parts[3].width; }, 50.25 + 3, 1e-3},
        {"a creature part stops widening at 50",
         [&] { SkerryCreature c(0, 0, 0); for (int i = 0; i < 400; ++i) c.grow(); return c.parts[0].width; },
         50.1, 0.1},
        {"a creature part turns 0.05 radians a tick",
         [&] {
             SkerryCreature c(0, 0, 0);
             const Vec3 before = c.parts[5].direction;
             c.grow();
             const Vec3 after = c.parts[5].direction;
             const double cosine = static_cast<double>(before.x) * after.x + static_cast<double>(before.y) * after.y +
                                   static_cast<double>(before.z) * after.z;
             // The cosine is clamped to 1 so float rounding just above 1 cannot make acos return
             // NaN.
             return std::acos(std::min(1.0, cosine));
         },
         0.05, 1e-4},
        {"a random arena point is (rng%61 - 30, rng%41 - 20), y drawn first",
         [&] {
             double off = 0;
             for (uint32_t seed = 1; seed <= 50; ++seed) {
                 rng.seed(seed);
                 // The first draw gives y (mod 41, so -20 to 20) and the second gives x (mod 61,
                 // so -30 to 30).
                 const uint32_t r1 = rng(), r2 = rng();
                 rng.seed(seed);
                 const Vec2 p = randomArenaPoint();
                 off += std::fabs(p.x - (static_cast<int>(r2 % 61) - 30)) + std::fabs(p.y - (static_cast<int>(r1 % 41) - 20));
             }
             return off;
         },
         0, 0},
        // The tint.
        {"the tint takes a new target once the channels together lie within 0.1 of it",
         [&] { world->tint = {0.5f, 0.5f, 0.5f}; world->tintTarget = {0.53f, 0.53f, 0.53f}; tick();
               // The three channels lie 0.09 from the target together, inside 0.1, so a new target
               // is drawn. In the next row 0.12 is not, and 0.54 stays.
               return world->tintTarget[0] == 0.53f ? 0.0 : 1.0; }, 1, 0},
        {"the tint keeps its target 0.12 away",
         [&] { world->tint = {0.5f, 0.5f, 0.5f}; world->tintTarget = {0.54f, 0.54f, 0.54f}; tick();
               return world->tintTarget[0]; }, 0.54, 1e-7},
        {"the tint starts at 0.5 plus a draw of 0.0005 steps",
         [&] {
             // The tint's draws alternate a channel's value and its target, each (draw % 1000) ×
             // 0.0005 + 0.5, from 0.5 to about 1.
             std::mt19937 replay(1234);  // the seed the world was made with; the tint draws first
             const double red = (replay() % 1000) * 0.0005 + 0.5, redTarget = (replay() % 1000) * 0.0005 + 0.5;
             return std::fabs(world->tint[0] - red) + std::fabs(world->tintTarget[0] - redTarget);
         },
         0, 1e-6},
        {"the tint moves a tenth of the way to its target",
         [&] { world->tint = {0.5f, 0.5f, 0.5f}; world->tintTarget = {0.9f, 0.9f, 0.9f}; tick(); return world->tint[1]; },
         0.54, 1e-6},
        // The path.
        {"the path head heads for the cursor with gain 0.003",
         [&] { world->pathPoints[0] = {0, 0, 0}; placeCursor(30, 0); return headPull().x; }, 0.003, 1e-6},
        {"the path head heads for a kind-1 creature with gain 0.005",
         [&] { world->pathPoints[0] = {0, 0, 0}; world->creatures.emplace_back(30.0f, 0.0f, 1); return headPull().x; },
         0.005, 1e-6},
        {"the ring scene's path heads 10 beyond the origin from the ring",
         [&] { world->scene = kSkerryRingScene; ring(12, 16, 0, true, true); world->pathPoints[0] = {-6, -8, 0};
               // The ring at (12, 16) is 20 out along (0.6, 0.8). Ten beyond the origin on the
               // other side is (-6, -8), where the head already sits, so no pull is left.
               const Vec3 pull = headPull(); return std::fabs(pull.x) + std::fabs(pull.y); }, 0, 1e-6},
        {"the path head rises and falls 3 above and below the plane",
         [&] { world->pathPoints[0] = {0, 0, 0}; placeCursor(3, 0); return headPull(47).x; },
         0.003 * 3 / std::sqrt(9 + std::pow(3 * std::sin(47.0 / 30), 2)), 1e-6},
        {"the ring scene's path follows the cursor while the ring is 0.9 from the origin",
         [&] { world->scene = kSkerryRingScene; ring(0, 0.9f, 0, true, true); world->pathPoints[0] = {0, 0, 0};
               // At 0.9 from the origin the ring counts as in the middle, so the head follows the
               // cursor, at the ring scene's gain of 0.005.
               placeCursor(5, 0); return headPull().x; }, 0.005, 1e-6},
        {"the ring scene's path heads away from a ring 1.1 from the origin",
         [&] { world->scene = kSkerryRingScene; ring(0, 1.1f, 0, true, true); world->pathPoints[0] = {0, 0, 0};
               // At 1.1 the ring above the origin sends the target to (0, -10), so the head is
               // pulled down at 0.005.
               placeCursor(5, 0); return headPull().y; }, -0.005, 1e-6},
        // The inner points (not the head, not the tail) of a straight path: the pull of the
        // point before cancels the pull to the point after, so a step leaves them their
        // nudge of 1e-5 a unit, and the sinking in z.
        {"every path point sinks 0.001 a tick",
         [&] {
             // From rest, a step's velocity is also the move, so an inner point's z is the 0.001
             // sink plus its z nudge scaled by 1e-5. The head and tail are skipped, since their
             // neighbours do not cancel.
             const std::vector<Vec3> nudge = straightPathStep();
             double off = 0;
             for (size_t i = 1; i + 1 < nudge.size(); ++i)
                 off += std::fabs(world->pathPoints[i].z - (-0.001 + nudge[i].z * 1e-5));
             return off;
         },
         0, 1e-7},
        {"a path point is nudged sideways by rand%101 - 50 hundred-thousandths",
         [&] {
             const std::vector<Vec3> nudge = straightPathStep();
             double off = 0;
             for (size_t i = 1; i + 1 < nudge.size(); ++i) off += std::fabs(world->pathPoints[i].y - nudge[i].y * 1e-5);
             return off;
         },
         0, 1e-9},
        // Points 1.5 apart (d2 below 3): each pair pushes apart by 0.01 x d / d2, neighbours
        // pull together by 0.001 x d, and a point takes 0.005 of its next neighbour's speed.
        // An inner point's pushes and pulls then cancel but for that share; the tail keeps
        // the push and the pull from the point before it.
        {"path points 1.5 apart push apart by 0.01 x gap / gap^2 and pull together by 0.001 x gap",
         [&] {
             // At spacing 1.5 each push is 0.01 × 1.5 / 2.250001 ≈ 0.0066667 and each pull 0.0015.
             // The tail moves +0.0051667; an inner point moves by 0.005 of -(pull + push), about
             // -4.08e-5.
             const std::vector<Vec3> nudge = straightPathStep(1.5f);
             const double gap2 = 1.5 * 1.5 + 0.001 * 0.001;  // the point before has sunk already
             const double pull = 0.001 * 1.5, push = 0.01 * 1.5 / gap2;
             double off = 0;
             const size_t tail = nudge.size() - 1;
             for (size_t i = 1; i <= tail; ++i) {
                 const double v = i < tail ? -(pull + push) * 0.005 : push - pull;
                 off += std::fabs(world->pathPoints[i].x - (1.5 * i + v + nudge[i].x * 1e-5));
             }
             return off;
         },
         0, 1e-5},
        {"a path point keeps 0.997 of its speed",
         [&] {
             // The previous rows show positions moved by the undamped nudge; the stored speed is
             // the nudge after the 0.997 damping.
             const std::vector<Vec3> nudge = straightPathStep();
             double off = 0;
             for (size_t i = 1; i + 1 < nudge.size(); ++i)
                 off += std::fabs(world->pathVelocities[i].y - nudge[i].y * 1e-5 * 0.997);
             return off;
         },
         0, 1e-9},
        {"a new path starts at (rng%61 - 30, rng%41 - 20, -5), drawn y first, and climbs 1 a point "
         "with sideways steps of (rng%31 - 15) / 10, y drawn first",
         [&] {
             double off = 0;
             for (uint32_t seed = 1; seed <= 20; ++seed) {
                 rng.seed(seed);
                 // The six tint draws, a value and a target for each of three channels, come
                 // before the path's.
                 for (int t = 0; t < 6; ++t) rng();  // the tint's draws come first
                 const int r1 = static_cast<int>(rng() % 41), r2 = static_cast<int>(rng() % 61);
                 std::vector<Vec3> want{{static_cast<float>(r2 - 30), static_cast<float>(r1 - 20), -5}};
                 for (int k = 0; k < 5; ++k) {
                     const int s1 = static_cast<int>(rng() % 31), s2 = static_cast<int>(rng() % 31);
                     const Vec3 last = want.back();
                     // Each further point climbs 1 in z and steps sideways by (draw % 31 - 15) /
                     // 10, within ±1.5, the y draw first. Six points thus run from z -5 to 0.
                     want.push_back({last.x + (s2 - 15) * 0.1f, last.y + (s1 - 15) * 0.1f, last.z + 1});
                 }
                 rng.seed(seed);
                 // The world is built directly, not through make(), so its draws start from the
                 // seed set just above rather than the fixture's own.
                 world = std::make_unique<SkerryWorld>(cues, SkerryRules{});
                 if (world->pathPoints.size() != 6) return -1.0;
                 for (size_t i = 0; i < 6; ++i) off += length(world->pathPoints[i] - want[i]);
             }
             return off;
         },
         0, 1e-3},
        {"the path head chases a kind-0 creature 45 away",
         [&] { world->pathPoints[0] = {0, 0, 0}; placeCursor(-10, 0); world->creatures.emplace_back(45.0f, 0.0f, 0);
               // The kind-0 creature lies at d2 2025, inside 2500, so it is chased at the kind-0
               // gain of 0.003 instead of the cursor 10 behind.
               return headPull().x; }, 0.003, 1e-6},
        {"a grown path point lies 2 from the last along unit(e - 0.5, b - 0.5, a - 0.5) of three draws "
         "a, b, e of rng%101",
         [&] {
             double off = 0;
             for (uint32_t seed = 1; seed <= 10; ++seed) {
                 make();
                 world->scene = kSkerryRingScene;
                 placeCursor(0, 0);
                 for (size_t i = 0; i < world->pathPoints.size(); ++i) {
                     world->pathPoints[i] = {2.0f * static_cast<float>(i), 0, 0};
                     world->pathVelocities[i] = {0, 0, 0};
                 }
                 // With the path straight and 2 apart and nothing to chase, the only new point is
                 // the pending growth, added beyond the tail, which sits at (10, 0, 0).
                 world->pendingGrowth = 1;
                 rng.seed(seed);
                 const float a = static_cast<float>(rng() % 101), b = static_cast<float>(rng() % 101),
                             e = static_cast<float>(rng() % 101);
                 // The draws lie from 0 to 100, so taking 0.5 off each leaves almost every
                 // component positive; the unit vector times 2 is the new point's offset.
                 const Vec3 dir{e - 0.5f, b - 0.5f, a - 0.5f};
                 const Vec3 want = Vec3{10, 0, 0} + dir * (2 / length(dir));
                 rng.seed(seed);
                 world->updatePath();
                 if (world->pathPoints.size() != 7) return -1.0;
                 off += length(world->pathPoints[6] - want);
             }
             return off;
         },
         0, 0.1},
        {"a cut path keeps 6 to 25 points",
         [&] {
             // Each seed cuts a 51-point path once. The reading fewest × 100 + most is 625 when
             // the smallest cut leaves 6 points and the largest 25.
             size_t fewest = 100, most = 0;
             for (uint32_t seed = 0; seed < 300; ++seed) {
                 make();
                 rng.seed(seed);
                 parkDarts();
                 world->pathPoints.assign(51, Vec3{0, 0, 0});
                 world->pathVelocities.assign(51, Vec3{0, 0, 0});
                 for (size_t i = 0; i < 51; ++i) world->pathPoints[i] = {static_cast<float>(i) - 25, 0, 0};
                 world->updatePath();
                 fewest = std::min(fewest, world->pathPoints.size());
                 most = std::max(most, world->pathPoints.size());
             }
             return fewest * 100.0 + most;
         },
         625, 0},
        {"the path head eats a creature at 3-D d2 2.9",
         [&] { parkDarts(); world->pathPoints[0] = {0, 0, 0}; world->creatures.emplace_back(std::sqrt(2.9f), 0.0f, 0);
               // The creature at √2.9 from the head lies at d2 2.9, inside 3; the row after it
               // uses d2 3.1, outside.
               world->updatePath(); return world->creatures.back().dead ? 1.0 : 0.0; }, 1, 0},
        {"an eaten creature leaves a full circle's wave of life 20 to come",
         [&] { parkDarts(); world->pathPoints[0] = {0, 0, 0}; world->creatures.emplace_back(1.0f, 0.0f, 0);
               world->updatePath(); const SkerryWave& w = world->pendingWaves.back();
               // The sum is life 20, plus a full turn of 2π (6.2831855 as a float), plus a counter
               // of 0.
               return w.life + w.endAngle - w.startAngle + w.counter; }, 20 + 6.2831855, 1e-5},
        {"the path head passes a creature at 3-D d2 3.1",
         [&] { parkDarts(); world->pathPoints[0] = {0, 0, 0}; world->creatures.emplace_back(std::sqrt(3.1f), 0.0f, 0);
               world->updatePath(); return world->creatures.back().dead ? 1.0 : 0.0; }, 0, 0},
        {"a grown path point is 2 from the last",
         [&] { parkDarts(); world->pendingGrowth = 1; const Vec3 last = world->pathPoints.back(); world->updatePath();
               return length(world->pathPoints.back() - last); }, 2, 0.05},
        {"path growth waits 50 ticks",
         [&] { parkDarts(); world->pendingGrowth = 1; world->updatePath(); return world->growthCooldown; }, 50, 0},
        // Graph nodes.
        {"nodes that bump cool down 5 ticks",
         [&] { node(0.5f, 0, 1); SkerryGraphNode& b = node(-0.5f, 0, 1); world->updateGraph(); return b.cooldown; }, 4, 0},
        {"touching nodes with one still cooling down (1 or 2 ticks left) do not bump",
         [&] {
             // Each pair touches 1 apart, and the pairs sit 40 apart in y so they cannot meet. One
             // node in each pair is still cooling, and no creature queued means neither pair
             // bumped.
             node(0.5f, 20, 1).cooldown = 2;
             node(-0.5f, 20, 1);
             node(0.5f, -20, 1);
             node(-0.5f, -20, 1).cooldown = 1;
             world->updateGraph();
             return static_cast<double>(world->creatureQueue.size());
         },
         0, 0},
        {"bumped nodes are pushed 1.02 (sizes) apart and part at 0.1",
         [&] { SkerryGraphNode& a = node(0.5f, 0, 1); SkerryGraphNode& b = node(-0.5f, 0, 1); world->updateGraph();
               // The bump shrinks both nodes to 0.9, so the sizes sum to 1.8, and each node is
               // pushed 1.02 × 1.8 away. Each then parts at 0.1 damped to 0.099: 1 + 3.672 + 0.198
               // ≈ 4.87.
               return a.x - b.x; }, 1 + 2 * 1.02 * 1.8 + 2 * 0.1 - 0.002, 0.005},
        {"nodes bumping one above the other are pushed 1.02 (sizes) apart and part at 0.1",
         [&] { placeCursor(25, 15); SkerryGraphNode& a = node(0, 0.5f, 1); SkerryGraphNode& b = node(0, -0.5f, 1);
               world->updateGraph(); return a.y - b.y; }, 1 + 2 * 1.02 * 1.8 + 2 * 0.1 - 0.002, 0.005},
        {"a cut-scene node under 0.4 shrinks 0.003 a tick",
         [&] { world->scene = kSkerryCut; SkerryGraphNode& n = node(10, 10, 0.3f); world->updateGraphNode(n); return n.size; },
         0.297, 1e-6},
        {"a linked node gains 0.003 a tick",
         [&] { world->scene = kSkerryGraph; SkerryGraphNode& a = node(10, 10, 1); SkerryGraphNode& b = node(-10, -10, 1);
               a.links = {b.id}; world->updateGraphNode(a); return b.size; }, 1.003, 1e-6},
        {"a node is drawn to the cursor by 0.01 / d2^2",
         [&] { world->scene = kSkerryGraph; placeCursor(2, 0); SkerryGraphNode& n = node(0, 0, 1);
               // The cursor at (2, 0) lies at d2 4, so the pull is the gap times 0.01 / 16 =
               // 0.00125, then damped to 0.99 of that.
               world->updateGraphNode(n); return n.vx; }, 2 * 0.01 / 16 * 0.99, 1e-7},
        {"in the graph scene a node moves a quarter of its speed",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); SkerryGraphNode& n = node(0, 0, 1);
               // A zero orbit radius and the cursor on the node leave only the speed of 1, moved
               // at a quarter in this scene.
               n.orbitRadius = 0; n.vx = 1; world->updateGraphNode(n); return n.x; }, 0.25, 1e-6},
        {"elsewhere a node moves its whole speed",
         [&] { world->scene = kSkerryOpen; placeCursor(0, 0); SkerryGraphNode& n = node(0, 0, 1);
               n.orbitRadius = 0; n.vx = 1; world->updateGraphNode(n); return n.x; }, 1, 1e-6},
        {"nodes of size 1 bump 3.9 apart",
         [&] { node(1.95f, 20, 1); SkerryGraphNode& b = node(-1.95f, 20, 1); world->updateGraph(); return b.cooldown; },
         4, 0},
        {"nodes of size 1 pass 4.1 apart",
         [&] { node(2.05f, 20, 1); SkerryGraphNode& b = node(-2.05f, 20, 1); world->updateGraph(); return b.cooldown; },
         0, 0},
        {"the graph scene selects a free node 4.9 beyond its size from the cursor",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); const int32_t id = node(5.9f, 0, 1).id;
               // The cursor-to-node distance less the size is 5.9 - 1 = 4.9, inside 5, so the node
               // is selected; at 6.1 it reads 5.1 and nothing is selected.
               world->updateGraph(); return world->selectedNodeId == id ? 1.0 : 0.0; }, 1, 0},
        {"the graph scene passes a free node 5.1 beyond its size",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); node(6.1f, 0, 1);
               world->updateGraph(); return static_cast<double>(world->selectedNodeId); }, 0, 0},
        {"the graph scene selects a node with two links",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); SkerryGraphNode& n = node(1, 0, 1); n.links = {90, 91};
               // The link ids name no node; selection here goes by the count of links alone.
               world->updateGraph(); return world->selectedNodeId == n.id ? 1.0 : 0.0; }, 1, 0},
        {"the graph scene passes a node with three links",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); SkerryGraphNode& n = node(1, 0, 1); n.links = {90, 91, 92};
               world->updateGraph(); return static_cast<double>(world->selectedNodeId); }, 0, 0},
        {"with a node selected, the graph scene targets a pending node 4.9 beyond its size, two links in",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); world->selectedNodeId = node(20, 20, 1).id;
               // The selected node sits far off at (20, 20), so only the pending node near the
               // cursor is weighed as a target.
               SkerryGraphNode& p = addNode(5.9f, 0, 1, true); p.inCount = 2; world->updateGraph();
               return world->linkTargetNodeId == p.id ? 1.0 : 0.0; }, 1, 0},
        {"the graph scene passes a pending node 5.1 beyond its size",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); world->selectedNodeId = node(20, 20, 1).id;
               SkerryGraphNode& p = addNode(6.1f, 0, 1, true); p.inCount = 1; world->updateGraph();
               return static_cast<double>(world->linkTargetNodeId); }, 0, 0},
        {"the graph scene passes a pending node three links in",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); world->selectedNodeId = node(20, 20, 1).id;
               SkerryGraphNode& p = addNode(1, 0, 1, true); p.inCount = 3; world->updateGraph();
               return static_cast<double>(world->linkTargetNodeId); }, 0, 0},
        {"a click on an armed ring queues its creatures 5 around it, k / 16 of a turn apart",
         [&] {
             placeCursor(2, 3);
             ring(2, 3, 0, true, true);
             world->mouseDown(1);
             if (world->creatureQueue.size() != 16) return -1.0;
             double off = 0;
             int k = 0;
             for (const SkerryCreature& q : world->creatureQueue) {
                 const double a = 2 * 3.14159265358979 * k / 16;
                 // For k = 0 the angle is 0, so the first creature sits straight above the ring at
                 // (2, 8); each next one is a sixteenth of a turn further, in queue order.
                 off += std::fabs(q.x - (2 + 5 * std::sin(a))) + std::fabs(q.y - (3 + 5 * std::cos(a)));
                 ++k;
             }
             return off;
         },
         0, 1e-4},
        {"a catch-scene click toggles a slab at d2 9.6 and not one at 10.9",
         [&] { world->scene = kSkerryCatch; placeCursor(0, 0); world->slabs.push_back({3.1f, 0, false, false, 0});
               // The slab at 3.1 lies at d2 9.61 and toggles, worth 1; the one at 3.3 lies at
               // 10.89 and does not, which would add 10.
               world->slabs.push_back({0, 3.3f, false, false, 0}); world->mouseDown(1);
               return (world->slabs.front().active ? 1.0 : 0.0) + (world->slabs.back().active ? 10.0 : 0.0); }, 1, 0},
        {"a cut-scene click marks a node at d2 9.6",
         [&] { world->scene = kSkerryCut; placeCursor(0, 0); SkerryGraphNode& n = node(3.1f, 0, 1); world->mouseDown(1);
               return n.marked ? 1.0 : 0.0; }, 1, 0},
        {"a cut-scene click passes a node at d2 10.9",
         [&] { world->scene = kSkerryCut; placeCursor(0, 0); SkerryGraphNode& n = node(3.3f, 0, 1); world->mouseDown(1);
               return n.marked ? 1.0 : 0.0; }, 0, 0},
        {"node speed keeps 0.99 a tick",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); SkerryGraphNode& n = node(0, 0, 1);
               n.orbitRadius = 0; n.vx = 1; world->updateGraphNode(n); return n.vx; }, 0.99, 1e-6},
    };
    // Each row gets a fresh world and the fixture's tick counter reset. The lambdas reach the
    // world through this, so they act on the world just made, and the row's label names any
    // failure.
    for (const Row& r : rows) {
        make();
        ticks = 0;
        EXPECT_NEAR(r.measure(), r.expected, r.tolerance) << r.what;
    }
}

}  // namespace
