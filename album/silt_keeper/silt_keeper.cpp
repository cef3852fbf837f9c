#include "album/silt_keeper/silt_keeper.h"

#include <algorithm>
#include <cmath>

#include "album/game_opening.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

const SiltColour siltColours[2] = {{1.0f, 0.8f, 0.5f}, {0.8f, 0.5f, 1.0f}};

namespace {

// The drums, the sphere and the texture are loaded though nothing here uses them; the bass
// samples are exactly the pitch classes of the scale.
const int32_t kSamples[] = {47, 48, 49, 50, 51, 52, 66, 68, 69, 72, 73, 75, 76};
const int32_t kModels[] = {1};
const int32_t kTextures[] = {3};
const int32_t kScale[] = {8, 10, 11, 13, 15, 16, 19};
const MixPreset kMix{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

constexpr float kStep = 0.1f;

}  // namespace

SiltKeeper::SiltKeeper(bool titleCard) {
    // The overlay's texels are refreshed for this mode, but the game never lays it over.
    openGame({"the keeper of silt", {0, 0, 0}, {1, 1, 1}, kSamples, kModels, kTextures,
              kOverlayGrey, kClearAll, kScale, &kMix},
             titleCard);
    disableFog();
    camera.position = {0, 0, 0};
    camera.direction = normalize3({-1, -1, -1});
    camera.up = {0, 1, 0};
    ants.push_back({0, 25, 0, 25, kSiltDown, 0});
    ants.push_back({70, 25, 70, 25, kSiltDown, 1});
}

void SiltKeeper::update() {
    for (SiltAnt& ant : ants) stepAnt(ant);
}

void SiltKeeper::leaveTrail(SiltAnt& ant) {
    trails.emplace_back(ant.colour, ant.turnX, ant.turnY, ant.x, ant.y);
}

void SiltKeeper::stepAnt(SiltAnt& ant) {
    const float cx = crosshair.x, cy = crosshair.y;
    const float adx = std::fabs(ant.x - cx), ady = std::fabs(ant.y - cy);

    // An ant within 1 unit of the crosshair's line (but not on it) runs on and turns only
    // once it is more than 1 unit past it.
    bool turn = false;
    if (ant.direction == kSiltDown || ant.direction == kSiltUp) {
        if (ady < 0.5f * adx && (ady < 0.0001f || ady > 1)) {
            ant.direction = cx <= ant.x ? kSiltLeft : kSiltRight;
            turn = true;
        }
    } else if (adx < 0.5f * ady && (adx < 0.0001f || adx > 1)) {
        ant.direction = cy <= ant.y ? kSiltDown : kSiltUp;
        turn = true;
    }
    if (turn) {
        leaveTrail(ant);
        ant.turnX = ant.x;
        ant.turnY = ant.y;
    }

    switch (ant.direction) {
        case kSiltDown: ant.y -= kStep; break;
        case kSiltLeft: ant.x -= kStep; break;
        case kSiltRight: ant.x += kStep; break;
        case kSiltUp: ant.y += kStep; break;
        default: break;
    }

    // Leaving the field ends a stretch: it stays behind, and a new one starts on the far side.
    auto wrapIf = [&](bool outside, float& v, float by) {
        if (!outside) return;
        leaveTrail(ant);
        v += by;
        ant.turnX = ant.x;
        ant.turnY = ant.y;
    };
    wrapIf(ant.x < 0, ant.x, kFieldWidth);
    wrapIf(ant.x > kFieldWidth, ant.x, -kFieldWidth);
    wrapIf(ant.y < 0, ant.y, kFieldHeight);
    wrapIf(ant.y > kFieldHeight, ant.y, -kFieldHeight);
}

void SiltKeeper::beat(int32_t) {
    for (auto it = trails.begin(); it != trails.end();) {
        it->life -= 1;
        if (it->life <= 0) it = trails.erase(it);
        else ++it;
    }
}

void SiltKeeper::mouseMove(float x, float y, float, float) {
    crosshair.x = std::clamp(x * kFieldWidth / screenWidth, 0.0f, kFieldWidth);
    crosshair.y = std::clamp(y * kFieldHeight / screenHeight, 0.0f, kFieldHeight);
}
