/*
 * Builds TolvaneGlyph's world: a smoothed random height field on a sheared triangular lattice,
 * 2000 strokes on distinct lattice edges, and falling stars. Each update steers the camera from
 * yaw and pitch, keeps it inside the field and off every stroke, then stands it on the ground.
 * Every eighth beat all strokes swing. Once the walker nears the marker, gamePhase becomes 8 and
 * each beat adds a pulse that update ages out.
 */
#include "album/tolvane_glyph/tolvane_glyph.h"

#include <algorithm>
#include <cmath>

#include "album/game_opening.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

namespace {

const int32_t kSampleList[] = {14};  // "bd"
const int32_t kScale[] = {5, 6, 8, 10, 11, 13, 15};
const MixPreset kMix{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

constexpr float kWalkSpeed = 0.03f;
constexpr float kBand = 0.5f;             // half-width of the band around a stroke
constexpr float kFieldSpan = 148;         // walkable width and depth of the field
constexpr float kNorthReturn = 98;        // where walking off the north edge lands
constexpr float kMaxPitch = kPi / 6;
constexpr float kPulseLife = 35;
// The middle of the lattice, which a walker standing on a stroke's line is pushed toward.
constexpr float kCentreX = 3 * (24.5f + 24.5f / 2), kCentreY = 3 * 24.5f;

// True for a lattice point; swings use it to refuse moves off the field, and smoothing reads 0
// beyond the rims.
bool onLattice(int32_t i, int32_t j) {
    return i >= 0 && i < kTolvaneSide && j >= 0 && j < kTolvaneSide;
}

}  // namespace

// Each step in j shifts x by half a cell. Example: point (2, 4) at height 1 lands at (12, 12, 3).
Vec3 tolvanePoint(const float (&heights)[kTolvaneSide][kTolvaneSide], int i, int j) {
    return {3 * (static_cast<float>(i) + static_cast<float>(j) / 2), 3.0f * static_cast<float>(j),
            3 * heights[i][j]};
}

void TolvaneStroke::updateSegment(const TolvaneGlyph& game) {
    const Vec3 a = tolvanePoint(game.heights, ends[0], ends[1]);
    const Vec3 b = tolvanePoint(game.heights, ends[2], ends[3]);
    float now[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
    if (blend > 0) {
        const Vec3 pa = tolvanePoint(game.heights, previousEnds[0], previousEnds[1]);
        const Vec3 pb = tolvanePoint(game.heights, previousEnds[2], previousEnds[3]);
        const float before[6] = {pa.x, pa.y, pa.z, pb.x, pb.y, pb.z};
        // The first call after a swing shows the old ends; blend drops by one per call, so the
        // ease takes 100 calls. Example: at blend 25, an x moving from 0 to 12 sits at 9.
        const float f = static_cast<float>(blend) / 100;
        for (int k = 0; k < 6; ++k) now[k] = f * before[k] + (1 - f) * now[k];
        blend -= 1;
    }
    std::copy(std::begin(now), std::end(now), segment);
}

void TolvaneStroke::step() { swing(rng() % 12); }

void TolvaneStroke::swing(uint32_t r) {
    r %= 12;
    std::copy(std::begin(ends), std::end(ends), previousEnds);
    // Each row is an offset from the pivot to one of its six lattice neighbours; end A's rows hold
    // (0, 1) twice, and end B's rows never use (1, -1).
    static const int32_t moves[12][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {1, -1},
                                         {0, 1},  {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}};
    const bool moveA = r < 7;
    const int32_t* pivot = moveA ? &ends[2] : &ends[0];
    // The pivot stays put and the other end lands beside it, so a stroke is always one lattice
    // edge long.
    const int32_t i = pivot[0] + moves[r][0], j = pivot[1] + moves[r][1];
    if (onLattice(i, j)) {
        int32_t* moved = moveA ? &ends[0] : &ends[2];
        moved[0] = i;
        moved[1] = j;
    }
    blend = 100;
}

TolvaneStar::TolvaneStar() {
    const uint32_t xs = randomInt(static_cast<uint32_t>(20 * screenWidth));
    const uint32_t ys = randomInt(static_cast<uint32_t>(20 * screenHeight));
    const uint32_t d = rng() % 400;
    // Positions are drawn in tenths of a pixel and shifted by half the screen; depth is a tenth of
    // rng() % 400, so 0 to 39.9.
    x = static_cast<float>(xs) / 10 - screenWidth / 2;
    y = static_cast<float>(ys) / 10 - screenHeight / 2;
    depth = static_cast<float>(d) / 10;
}

void TolvaneStar::fall() {
    y -= (40 - depth) * 0.0025f + 0.5f;
    if (y < -screenHeight / 2) {
        const uint32_t xs = randomInt(static_cast<uint32_t>(2 * screenWidth));
        const uint32_t d = rng() % 40;
        x = static_cast<float>(xs) - screenWidth / 2;
        y = 1.5f * screenHeight;
        depth = static_cast<float>(d);
    }
}

TolvaneGlyph::TolvaneGlyph(bool titleCard) {
    openGame({"the tolvane glyphs", {1, 1, 1}, {0, 0, 0}, kSampleList, {}, {}, kOverlayOff,
              kClearAll, kScale, &kMix},
             titleCard);

    // Stars, then heights, then strokes, then camera: the strokes' first segments and the camera
    // and marker heights all read the finished heights.
    stars.reserve(kTolvaneStarCount);
    for (int k = 0; k < kTolvaneStarCount; ++k) stars.emplace_back();
    buildHeights();
    buildStrokes();

    camera.position = {75, 50, groundHeight(75, 50) + 1};
    camera.direction = {0, 1, 0};
    camera.up = {0, 0, 1};
    marker = {112.5f, 75, groundHeight(112.5f, 75)};
}

TolvaneGlyph::~TolvaneGlyph() = default;

void TolvaneGlyph::buildHeights() {
    for (auto& row : heights) {
        for (float& h : row) h = static_cast<float>(rng() % 1000) * 0.009f;
    }
    // Six passes of smoothing; each lowers the field by the previous pass's lowest value,
    // so the hills settle toward the ground rather than float above it.
    float lowest = 0;
    for (int pass = 0; pass < 6; ++pass) {
        float next[kTolvaneSide][kTolvaneSide];
        float passLowest = 1000;
        auto at = [&](int i, int j) { return onLattice(i, j) ? heights[i][j] : 0.0f; };
        for (int i = 0; i < kTolvaneSide; ++i) {
            for (int j = 0; j < kTolvaneSide; ++j) {
                // Keeps 60% of the point and 10% of each of its four neighbours, weights that sum
                // to 1; beyond a rim a neighbour reads 0, which pulls the edges down.
                const float v = heights[i][j] * 0.6f +
                                (at(i - 1, j) + at(i, j - 1) + at(i + 1, j) + at(i, j + 1)) * 0.1f -
                                lowest;
                next[i][j] = v;
                passLowest = std::min(passLowest, v);
            }
        }
        std::copy(&next[0][0], &next[0][0] + kTolvaneSide * kTolvaneSide, &heights[0][0]);
        lowest = passLowest;
    }
}

void TolvaneGlyph::buildStrokes() {
    // One flag per edge of each of the two triangles of a cell; an edge shared with the
    // neighbouring triangle is flagged on both sides. Edges on the far rims of the lattice
    // have no neighbour there.
    bool used[kTolvaneCells][kTolvaneCells][2][3] = {};
    auto flag = [&](int i, int j, int t, int e) {
        if (i >= 0 && i < kTolvaneCells && j >= 0 && j < kTolvaneCells) used[i][j][t][e] = true;
    };
    strokes.reserve(kTolvaneStrokeCount);
    // The lattice has 7301 distinct edges, so 2000 unused ones are always found and the loop ends.
    while (static_cast<int>(strokes.size()) < kTolvaneStrokeCount) {
        const int i = static_cast<int>(rng() % kTolvaneCells);
        const int j = static_cast<int>(rng() % kTolvaneCells);
        const int t = static_cast<int>(rng() & 1);
        const int e = static_cast<int>(rng() % 3);
        if (used[i][j][t][e]) continue;
        used[i][j][t][e] = true;
        TolvaneStroke s;
        int32_t ends[4];
        if (e == 0) {
            // The diagonal, shared by both triangles of the cell.
            flag(i, j, 1 - t, 0);
            ends[0] = i, ends[1] = j + 1, ends[2] = i + 1, ends[3] = j;
        } else if (t == 0 && e == 1) {
            flag(i - 1, j, 1, 1);
            ends[0] = i, ends[1] = j, ends[2] = i, ends[3] = j + 1;
        } else if (t == 0) {
            flag(i, j - 1, 1, 2);
            ends[0] = i, ends[1] = j, ends[2] = i + 1, ends[3] = j;
        } else if (e == 1) {
            flag(i + 1, j, 0, 1);
            ends[0] = i + 1, ends[1] = j, ends[2] = i + 1, ends[3] = j + 1;
        } else {
            flag(i, j + 1, 0, 2);
            ends[0] = i, ends[1] = j + 1, ends[2] = i + 1, ends[3] = j + 1;
        }
        std::copy(std::begin(ends), std::end(ends), s.ends);
        std::copy(std::begin(ends), std::end(ends), s.previousEnds);
        s.updateSegment(*this);
        strokes.push_back(s);
    }
}

float TolvaneGlyph::groundHeight(float x, float y) const {
    // p and q undo tolvanePoint's shear: p = (x − y/2)/3 and q = y/3 are lattice coordinates,
    // clamped to 0..49.
    const float last = kTolvaneSide - 1;
    // Written so that a NaN coordinate lands on 0 too.
    const float p = std::min((x - y / 2) / 3 > 0 ? (x - y / 2) / 3 : 0.0f, last);
    const float q = std::min(y / 3 > 0 ? y / 3 : 0.0f, last);
    // On the far rims (p or q = 49) the last cell is used with a fraction of 1, so only
    // points of the lattice take part.
    const int i = std::min(static_cast<int>(p), kTolvaneCells - 1);
    const int j = std::min(static_cast<int>(q), kTolvaneCells - 1);
    const float fp = p - static_cast<float>(i), fq = q - static_cast<float>(j);
    const auto& h = heights;
    // fp + fq < 1 picks the cell's lower triangle, else the upper one, measured from corner (i+1,
    // j+1). Example: the start point (75, 50) gives p = q ≈ 16.67 and fp + fq ≈ 1.33, so the upper
    // triangle of cell (16, 16) is used.
    if (fp + fq < 1) {
        return 3 * (h[i][j] + (h[i + 1][j] - h[i][j]) * fp + (h[i][j + 1] - h[i][j]) * fq);
    }
    return 3 * (h[i + 1][j + 1] + (h[i][j + 1] - h[i + 1][j + 1]) * (1 - fp) +
                (h[i + 1][j] - h[i + 1][j + 1]) * (1 - fq));
}

void TolvaneGlyph::mouseMove(float, float, float dx, float dy) {
    yaw += dx * 0.01f;
    pitch = std::clamp(pitch + dy * 0.01f, -kMaxPitch, kMaxPitch);
}

void TolvaneGlyph::pushOutOf(const TolvaneStroke& stroke) {
    Vec3& p = camera.position;
    const float ax = stroke.segment[0], ay = stroke.segment[1];
    const float abx = stroke.segment[3] - ax, aby = stroke.segment[4] - ay;
    const float length2 = abx * abx + aby * aby;
    // Halfway through some swings both ends pass over the same point: no line there.
    if (length2 <= 0) return;
    // t is the foot's fraction along the segment; beyond either end the stroke does not push, so
    // the walker can go round its ends.
    const float t = ((p.x - ax) * abx + (p.y - ay) * aby) / length2;
    if (t < 0 || t > 1) return;
    const float fx = ax + t * abx, fy = ay + t * aby;
    const float dx = p.x - fx, dy = p.y - fy;
    const float d2 = dx * dx + dy * dy;
    if (d2 >= kBand * kBand) return;
    float nx, ny;
    if (d2 > 0) {
        const float d = std::sqrt(d2);
        nx = dx / d;
        ny = dy / d;
    } else {
        // Exactly on the line no side is nearer: step off toward the middle of the field.
        const float length = std::sqrt(length2);
        nx = -aby / length;
        ny = abx / length;
        if (nx * (kCentreX - fx) + ny * (kCentreY - fy) < 0) {
            nx = -nx;
            ny = -ny;
        }
    }
    p.x = fx + nx * kBand;
    p.y = fy + ny * kBand;
}

void TolvaneGlyph::update() {
    camera.direction = {std::sin(yaw) * std::cos(pitch), std::cos(yaw) * std::cos(pitch),
                        -std::sin(pitch)};
    Vec3& p = camera.position;
    // Only x and y move, and both carry cos(pitch), so looking up or down slows the walk.
    p.x += kWalkSpeed * camera.direction.x;
    p.y += kWalkSpeed * camera.direction.y;

    // The field is a parallelogram leaning with the lattice: at depth y, x runs from y/2 to y/2 +
    // 148. Example: at y = 100, x stays in 50..198.
    p.x = std::clamp(p.x, p.y / 2, p.y / 2 + kFieldSpan);
    if (p.y < 0) p.y = 0;
    else if (p.y > kFieldSpan) p.y = kNorthReturn;

    // Each stroke is eased before it pushes, so the walker is kept off the segment as it is drawn
    // this frame.
    for (TolvaneStroke& s : strokes) {
        s.updateSegment(*this);
        pushOutOf(s);
    }
    p.z = groundHeight(p.x, p.y) + 1;

    for (TolvaneStar& s : stars) s.fall();

    const Vec3 d = p - marker;
    // Within 5 units of the marker, counting height, the phase becomes 8; nothing in this class
    // sets it back.
    if (dot(d, d) < 25) gamePhase = 8;

    // Ages grow by 0.1 per update and a pulse past 35 is dropped, so each pulse lasts about 350
    // updates.
    for (float& age : pulses) age += 0.1f;
    pulses.remove_if([](float age) { return age > kPulseLife; });
}

void TolvaneGlyph::beat(int32_t b) {
    if (b % 8 == 0) {
        for (TolvaneStroke& s : strokes) s.step();
    }
    if (gamePhase == 8) pulses.push_back(0);
}
