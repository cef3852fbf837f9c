#include "album/mirewold/mirewold.h"

#include <algorithm>
#include <cmath>

#include "album/game_opening.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

constexpr float kDegree = 3.14159265358979f / 180;
constexpr float kForestHalfWidth = 400, kTreeReach = 300;

const int32_t kScale[] = {5, 7, 9, 10, 12, 14, 15};
const MixPreset kMix{{0.3f, 0.2f, 0.2f, 0.15f, 0.3f, 0.3f, 0.15f, 0.25f, 0.2f}};

// rng() is unsigned: a centred draw has to be made signed before it is shifted down.
int32_t drawBelow(uint32_t n) { return static_cast<int32_t>(rng() % n); }

// The integer part of v lies below 0 exactly when v <= -1, and at or above the whole
// number s exactly when v >= s: the same test without truncating on every move of a walk.
inline float wrapCoordinate(float v, int32_t size) {
    const auto s = static_cast<float>(size);
    while (v <= -1.0f) v += s;
    while (v >= s) v -= s;
    return v;
}

}  // namespace

MirewoldTree::MirewoldTree(int32_t width, int32_t height, int32_t steps, int32_t kind)
    : kind(kind), width(width), height(height), cells(static_cast<size_t>(width * height)),
      steps(steps) {
    randomGenome();
    grow();
    z = static_cast<float>(drawBelow(300));
    x = static_cast<float>(drawBelow(800) - 400);
}

void MirewoldTree::randomGenome() {
    for (auto& record : genome) {
        for (int8_t& value : record) value = static_cast<int8_t>(drawBelow(11) - 5);
    }
}

const int8_t* MirewoldTree::record(int32_t s) const {
    if (s < kGenomeLength) return genome[s];
    constexpr int32_t half = kGenomeLength / 2;
    return genome[half + (s - kGenomeLength) % half];
}

Vec2 MirewoldTree::wrap(Vec2 p) const {
    return {wrapCoordinate(p.x, width), wrapCoordinate(p.y, height)};
}

int32_t MirewoldTree::walkLimit() const {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return static_cast<int32_t>(std::ceil(std::sqrt(w * w + h * h) * 20));
}

bool MirewoldTree::walk(Vec2 p, Vec2 v, MirewoldColour colour) {
    const int32_t limit = walkLimit();
    // wrap's steps written out here: the walk is most of the work of growing a tree.
    for (int32_t move = 0; move < limit; ++move) {
        p = {wrapCoordinate(p.x + v.x, width), wrapCoordinate(p.y + v.y, height)};
        if (!cell(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)).occupied()) continue;
        p = wrap({p.x - v.x, p.y - v.y});
        cell(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)) = colour;
        return true;
    }
    return false;
}

// Only the upright kind 0 is ever made, and all trees grow the same way.
void MirewoldTree::grow() {
    std::fill(cells.begin(), cells.end(), MirewoldColour{});
    cell(width / 2, 0) = {0.5f, 0.5f, 0.5f};
    float alpha = 0, beta = 0;
    MirewoldColour colour{0.5f, 0.5f, 0.5f};
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (int32_t s = 0; s < steps; ++s) {
        const int8_t* r = record(s);
        alpha += 0.4f * r[0];
        beta += 0.4f * r[1];
        colour.r += 0.01f * r[2];
        colour.g += 0.01f * r[3];
        colour.b += 0.01f * r[4];
        // Walkers start on an arc around the bottom centre and head down and inwards.
        Vec2 p{w * 0.5f + 0.71f * w * std::sin(alpha * kDegree),
               0.71f * h * std::cos(alpha * kDegree)};
        const float theta = static_cast<float>(drawBelow(360)) * kDegree;
        const float k = static_cast<float>(drawBelow(10)) * 0.001f;
        p.x += k * std::sin(theta);
        p.y += k * std::cos(theta);
        const float heading = (alpha + beta) * kDegree;
        walk(p, {-std::sin(heading), -std::cos(heading)}, colour);
    }
    compile();
}

Mirewold::Mirewold() {
    // Mirewold chooses no overlay: the last game's stays.
    openGame({"mirewold", {0, 0, 0}, {1, 1, 1}, {}, {}, {}, std::nullopt, kClearAll, kScale,
              &kMix},
             true);
    setFog(0, kTreeReach, 0, 0, 0);
    camera.position = {0, 10, 0};
    camera.direction = {0, 0, 1};
    camera.up = {0, 1, 0};
    for (int i = 0; i < kTreeCount; ++i) trees.push_back(std::make_unique<MirewoldTree>(81, 81, 500, 0));
}

Mirewold::~Mirewold() = default;

void Mirewold::mouseMove(float, float, float dx, float) { camera.position.x -= 0.05f * dx; }

void Mirewold::update() {
    Vec3& eye = camera.position;
    eye.z += 1.0f;
    std::vector<std::unique_ptr<MirewoldTree>> passed;
    for (auto it = trees.begin(); it != trees.end();) {
        MirewoldTree& t = **it;
        // Trees that drift too far to a side move across, so the view never empties.
        if (t.x < eye.x - kForestHalfWidth) t.x += 2 * kForestHalfWidth;
        else if (t.x > eye.x + kForestHalfWidth) t.x -= 2 * kForestHalfWidth;
        if (t.z < eye.z) {
            passed.push_back(std::move(*it));
            it = trees.erase(it);
        } else {
            ++it;
        }
    }
    // Each passed tree comes back as a new one at the far edge of the fog, in its column.
    for (const auto& old : passed) {
        auto tree = std::make_unique<MirewoldTree>(old->width, old->height, old->steps, old->kind);
        tree->x = old->x;
        tree->z = old->z + kTreeReach;
        trees.push_back(std::move(tree));
    }
}
