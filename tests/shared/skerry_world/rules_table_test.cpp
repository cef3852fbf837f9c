// The world's rules as a player feels them, one row each: how fast things move, how they
// slow, grow and shrink, how far they reach and how often chance acts. Each row sets up
// one small situation on a fresh world, takes one step and reads one number.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "tests/shared/skerry_world/world_fixture.h"

namespace {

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
        std::srand(7);
        const float nx = static_cast<float>(std::rand() % 101 - 50) * 1e-5f;
        const float ny = static_cast<float>(std::rand() % 101 - 50) * 1e-5f;
        std::srand(7);
        world->updatePath();
        const Vec3 v = world->pathVelocities[0];
        return {(v.x / 0.997f - nx) / 0.995f, (v.y / 0.997f - ny) / 0.995f, 0};
    }
};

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
        {"an active ring flees the cursor by 0.005",
         [&] { placeCursor(0, 0); SkerryRing& r = ring(5, 0, 0, false, false); world->updateRing(r); return r.vx; },
         0.005, 1e-7},
        {"an unarmed calm ring loses a charge on one tick in 64",
         [&] {
             SkerryRing& r = ring(0, 0, 0, true, false);
             r.charge = 100000;
             for (int i = 0; i < 64000; ++i) world->updateRing(r);
             return (100000 - r.charge) / 1000.0;
         },
         1, 0.13},
        {"an active ring kills a node within d2 49",
         [&] { SkerryGraphNode& n = node(6.9f, 0, 1); SkerryRing& r = ring(0, 0, 0, false, false);
               world->updateRing(r); return n.dead ? 1.0 : 0.0; }, 1, 0},
        {"an active ring spares a node at d2 51",
         [&] { SkerryGraphNode& n = node(7.15f, 0, 1); SkerryRing& r = ring(0, 0, 0, false, false);
               world->updateRing(r); return n.dead ? 1.0 : 0.0; }, 0, 0},
        {"a discharged food ring turns back into a special wanderer",
         [&] { SkerryRing& r = ring(0, 0, 0, false, false); r.persistent = false; r.charge = 0;
               world->updateRing(r); return r.spent; }, 1, 0},
        {"the scene ring starts with 40 charges and persists",
         [&] { world->enterScene(4); const SkerryRing& r = world->rings.back();
               return r.charge + (r.persistent ? 0.5 : 0.0); }, 40.5, 0},
        {"a discharged scene ring calms down with 30 charges",
         [&] { SkerryRing& r = ring(0, 0, 0, false, false); r.persistent = true; r.charge = 0; world->updateRing(r);
               return r.charge; }, 30, 0},
        // Shots.
        {"a shot flies 0.3 a tick",
         [&] { world->shots.push_back({0, 0, 3, 1, 0, 0, false}); world->updateShot(world->shots.back());
               return world->shots.back().x; }, 0.3, 1e-6},
        {"a shot drains a ring within 3-D d2 50",
         [&] { SkerryRing& r = ring(0, 6.7f, 0, false, false); world->shots.push_back({-0.3f, 0, 1, 1, 0, 0, false});
               world->updateShot(world->shots.back()); return 1000 - r.charge; }, 1, 0},
        {"a shot passes a ring at 3-D d2 51",
         [&] { SkerryRing& r = ring(0, 7.08f, 0, false, false); world->shots.push_back({-0.3f, 0, 1, 1, 0, 0, false});
               world->updateShot(world->shots.back()); return 1000 - r.charge; }, 0, 0},
        {"a shot shrinks a node by 0.1",
         [&] { SkerryGraphNode& n = node(0.3f, 0, 1); world->shots.push_back({0, 0, 1, 1, 0, 0, false});
               world->updateShot(world->shots.back()); return n.size; }, 0.9, 1e-6},
        // Slabs.
        {"a slab turns 0.1 degrees a tick",
         [&] { world->slabs.push_back({0, 0, false, false, 5}); world->updateSlab(world->slabs.back());
               return world->slabs.back().angle; }, 5.1, 1e-5},
        {"an active slab whitens the newest cube by 0.05",
         [&] { world->scene = kSkerryCatch; world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               world->gridCubes.back().b = 0.5f; world->slabs.push_back({0, 0, true, false, 0});
               world->updateSlab(world->slabs.back()); return world->gridCubes.back().b; }, 0.55, 1e-6},
        {"a slab gone with the last mark leaves ten cubes",
         [&] {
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
        {"a dart ignores ripe food at 20.1",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               addFood(20.1f, 0, 1); world->feedDart(d); return d.seeking ? 1.0 : 0.0; }, 0, 0},
        {"a dart feeds within 10 and pushes the food off by 0.1",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               SkerryFood& f = addFood(9.9f, 0, 1); world->feedDart(d); return f.vx + 10.0 * world->sparks.size(); },
         10.1, 1e-6},
        {"a dart does not feed at 10.1",
         [&] { parkDarts(); SkerryDart& d = world->darts[0]; d.done = false, d.x = d.y = 0;
               addFood(10.1f, 0, 1); world->feedDart(d); return static_cast<double>(world->sparks.size()); }, 0, 0},
        {"a dart's drift keeps 0.98 a tick",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = d.targetY = 0; d.driftX = 1;
               d.update(); return d.driftX; }, 0.98, 1e-6},
        {"an idle dart moves half its speed and keeps 0.8 of it",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = d.targetY = 0; d.vx = 1;
               d.update(); return d.x * 10 + d.vx; }, 5.8, 1e-5},
        {"a seeking dart gains 0.01 toward its target and keeps 0.95",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 10, d.targetY = 0; d.seeking = true;
               d.update(); return d.vx; }, 0.01 * 0.95, 1e-7},
        {"a seeking dart's speed is held to the root of 0.5",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 100, d.targetY = 0; d.seeking = true;
               d.vx = 1; d.update(); return d.vx; }, std::sqrt(0.5) * 0.95, 1e-5},
        {"a seeking dart at a squared speed of 0.55 is held too",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 100, d.targetY = 0; d.seeking = true;
               d.vx = std::sqrt(0.55f) - 0.01f; d.update(); return d.vx; }, std::sqrt(0.5) * 0.95, 1e-5},
        {"an idle dart turns 0.09 toward its target",
         [&] { SkerryDart& d = world->darts[0]; d.x = d.y = 0, d.targetX = 10, d.targetY = 0;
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
               for (int i = 0; i < 220; ++i) world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               world->beat(); return world->scene; }, 9, 0},
        {"the cut scene's end with 219 cubes opens",
         [&] { world->enterScene(kSkerryCut); addNode(10, 10); world->sceneTimer = 1;
               for (int i = 0; i < 219; ++i) world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               world->beat(); return world->scene; }, 0, 0},
        // Wanderers, particles, food, cubes.
        {"a wanderer walks 0.1 a tick",
         [&] { SkerryWanderer& w = addWanderer(0, 0, 10, 0); world->updateWanderer(w); return w.x; }, 0.1, 1e-6},
        {"a wanderer's burst flies off at 0.25",
         [&] { SkerryWanderer& w = addWanderer(0.5f, 0, 0, 0); world->updateWanderer(w);
               return static_cast<double>(world->cursorParticles.back().vx); }, 0.25, 1e-5},
        {"a motion particle drifts back at 0.1 along (dx, -dy, a draw of 0.001 steps)",
         [&] { rng.seed(5); world->mouseMove(1, 0); return world->cursorParticles.back().vz; },
         [] {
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
               world->updateFood(f); return g.vx; }, 20 * 0.002 / 625.0, 1e-7},
        {"a grid cube glides 0.1 a tick toward its cell",
         [&] { SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               world->updateGridCube(c); return length(Vec3{c.x, c.y, c.z}); }, 0.1, 1e-5},
        {"a grid cube rests 1000 ticks in its cell",
         [&] { SkerryGridCube& c = world->gridCubes.emplace_back(*world, 0.0f, 0.0f, 0.0f);
               c.x = (c.cellI - 7.5f) * 4, c.y = (c.cellJ - 5.0f) * 4, c.z = c.layer * 4.0f;
               world->updateGridCube(c); return c.wait; }, 1000, 0},
        // The tint.
        {"the tint starts at 0.5 plus a draw of 0.0005 steps",
         [&] {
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
               const Vec3 pull = headPull(); return std::fabs(pull.x) + std::fabs(pull.y); }, 0, 1e-6},
        {"the path head rises and falls 3 above and below the plane",
         [&] { world->pathPoints[0] = {0, 0, 0}; placeCursor(3, 0); return headPull(47).x; },
         0.003 * 3 / std::sqrt(9 + std::pow(3 * std::sin(47.0 / 30), 2)), 1e-6},
        {"a cut path keeps 6 to 25 points",
         [&] {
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
               world->updatePath(); return world->creatures.back().dead ? 1.0 : 0.0; }, 1, 0},
        {"an eaten creature leaves a full circle's wave of life 20 to come",
         [&] { parkDarts(); world->pathPoints[0] = {0, 0, 0}; world->creatures.emplace_back(1.0f, 0.0f, 0);
               world->updatePath(); const SkerryWave& w = world->pendingWaves.back();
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
        {"bumped nodes are pushed 1.02 (sizes) apart and part at 0.1",
         [&] { SkerryGraphNode& a = node(0.5f, 0, 1); SkerryGraphNode& b = node(-0.5f, 0, 1); world->updateGraph();
               return a.x - b.x; }, 1 + 2 * 1.02 * 1.8 + 2 * 0.1 - 0.002, 0.005},
        {"a cut-scene node under 0.4 shrinks 0.003 a tick",
         [&] { world->scene = kSkerryCut; SkerryGraphNode& n = node(10, 10, 0.3f); world->updateGraphNode(n); return n.size; },
         0.297, 1e-6},
        {"a linked node gains 0.003 a tick",
         [&] { world->scene = kSkerryGraph; SkerryGraphNode& a = node(10, 10, 1); SkerryGraphNode& b = node(-10, -10, 1);
               a.links = {b.id}; world->updateGraphNode(a); return b.size; }, 1.003, 1e-6},
        {"a node is drawn to the cursor by 0.01 / d2^2",
         [&] { world->scene = kSkerryGraph; placeCursor(2, 0); SkerryGraphNode& n = node(0, 0, 1);
               world->updateGraphNode(n); return n.vx; }, 2 * 0.01 / 16 * 0.99, 1e-7},
        {"in the graph scene a node moves a quarter of its speed",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); SkerryGraphNode& n = node(0, 0, 1);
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
               world->updateGraph(); return world->selectedNodeId == id ? 1.0 : 0.0; }, 1, 0},
        {"the graph scene passes a free node 5.1 beyond its size",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); node(6.1f, 0, 1);
               world->updateGraph(); return static_cast<double>(world->selectedNodeId); }, 0, 0},
        {"the graph scene selects a node with two links",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); SkerryGraphNode& n = node(1, 0, 1); n.links = {90, 91};
               world->updateGraph(); return world->selectedNodeId == n.id ? 1.0 : 0.0; }, 1, 0},
        {"the graph scene passes a node with three links",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); SkerryGraphNode& n = node(1, 0, 1); n.links = {90, 91, 92};
               world->updateGraph(); return static_cast<double>(world->selectedNodeId); }, 0, 0},
        {"with a node selected, the graph scene targets a pending node 4.9 beyond its size, two links in",
         [&] { world->scene = kSkerryGraph; placeCursor(0, 0); world->selectedNodeId = node(20, 20, 1).id;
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
        {"a catch-scene click toggles a slab at d2 9.6 and not one at 10.9",
         [&] { world->scene = kSkerryCatch; placeCursor(0, 0); world->slabs.push_back({3.1f, 0, false, false, 0});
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
    for (const Row& r : rows) {
        make();
        ticks = 0;
        EXPECT_NEAR(r.measure(), r.expected, r.tolerance) << r.what;
    }
}

}  // namespace
