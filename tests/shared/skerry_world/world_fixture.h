// A Skerry world on its own: no window, no audio, no engine globals. The cues it raises
// are recorded, the generators are seeded, and helpers place the cursor and empty the
// arena so a case sees only the objects it sets up.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "shared/skerry_world/skerry_world.h"
#include "engine/base/math_util.h"
#include "engine/base/rng.h"

struct RecordingCues : SkerryCues {
    std::vector<int32_t> scenes;
    std::vector<std::pair<SkerrySound, Vec3>> sounds;
    int released = 0;
    int finales = 0;

    void sceneEntered(int32_t scene) override { scenes.push_back(scene); }
    void creatureReleased() override { released += 1; }
    void sound(SkerrySound s, Vec3 at) override { sounds.emplace_back(s, at); }
    void finale() override { finales += 1; }

    int count(SkerrySound s) const {
        int n = 0;
        for (const auto& e : sounds) n += e.first == s ? 1 : 0;
        return n;
    }
};

inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }

class SkerryWorldTest : public ::testing::Test {
protected:
    static constexpr float kWidth = 1280, kHeight = 1024;

    void SetUp() override { make(); }

    void make(SkerryRules rules = {}) {
        rng.seed(1234);
        std::srand(1);
        world.reset();
        cues = RecordingCues{};
        world = std::make_unique<SkerryWorld>(cues, rules);
    }

    // The pointer that puts the cursor on (x, y) of the arena.
    static SkerryPointer pointerAt(float x, float y) {
        const float s = 2 * 20 / kHeight;
        return {x / s + kWidth / 2, y / s + kHeight / 2, kWidth, kHeight};
    }

    // Ticks with the cursor on (x, y); the world reads the tick count for its orbits.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world->update(cursor, ++ticks);
    }

    void placeCursor(float x, float y) {
        cursor = pointerAt(x, y);
        world->cursorX = x;
        world->cursorY = y;
    }

    // Darts done and far off, so they neither feed nor draw anything into a case.
    void parkDarts() {
        for (SkerryDart& d : world->darts) {
            d.done = true;
            d.x = d.y = 1000;
            d.targetX = d.targetY = 1000;
        }
    }

    SkerryFood& addFood(float x, float y, float size = 0, bool special = false) {
        world->food.emplace_back(x, y);
        SkerryFood& f = world->food.back();
        f.size = size;
        f.special = special;
        return f;
    }

    SkerryWanderer& addWanderer(float x, float y, float tx, float ty, bool special = false) {
        world->wanderers.emplace_back();
        SkerryWanderer& w = world->wanderers.back();
        w.x = x, w.y = y, w.targetX = tx, w.targetY = ty, w.special = special;
        return w;
    }

    SkerryGraphNode& addNode(float x, float y, float size = 1, bool pending = false) {
        return world->graphNodes.at(world->addGraphNode(size, pending, x, y));
    }

    RecordingCues cues;
    std::unique_ptr<SkerryWorld> world;
    SkerryPointer cursor = pointerAt(0, 0);
    uint32_t ticks = 0;
};
