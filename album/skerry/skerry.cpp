#include "album/skerry/skerry.h"

#include "album/sound_port.h"
#include "engine/audio/audio_lock.h"
#include "engine/audio/mixer.h"
#include "engine/audio/samples.h"
#include "engine/audio/scales.h"
#include "engine/core/globals.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/models.h"
#include "engine/gfx/noise_overlay.h"
#include "engine/gfx/textures.h"
#include "engine/gfx/title_card.h"
#include "engine/platform/window.h"

std::atomic<bool> skerryDrumFlag{false};
const MixPreset skerryMixPreset{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

namespace {

// The drums r_bd01 to r_bd06 and the bass notes of the scale's pitch classes.
const int32_t kSamples[] = {47, 48, 49, 50, 51, 52, 66, 68, 69, 72, 73, 75, 76, 77};
const int32_t kModels[] = {0, 12, 13, 14, 15, 17, 16, 18};
const int32_t kTextures[] = {4, 5, 6, 7};
const int32_t kScale[] = {8, 10, 11, 13, 15, 16, 19, -1};

constexpr int32_t kDartModel = 15, kSlabModel = 16;

// The sound-effect preset of each world sound.
int32_t presetOf(SkerrySound s) {
    switch (s) {
        case SkerrySound::WaveReleased:
        case SkerrySound::CubeMarked: return 6;
        case SkerrySound::DartFed: return 7;
        case SkerrySound::SceneRingMade:
        case SkerrySound::FoodRingMade: return 8;
        case SkerrySound::ShotFired: return 10;
        case SkerrySound::ShotHitWanderer: return 11;
    }
    return 0;
}

// The noise overlay's look in each scene; the last scene keeps the one it found.
int32_t overlayOf(int32_t scene, int32_t current) {
    switch (scene) {
        case kSkerryCatch: return 7;
        case kSkerryRingScene: return 6;
        case kSkerryFinale: return current;
        case kSkerryMarks: return 5;
        case kSkerryCut: return 9;
        case kSkerryGraph: return 8;
        default: return 4;
    }
}

}  // namespace

Skerry::Skerry() {
    showTitleCard("quarn-velligrade skerry k", 0, 0, 0, 1, 1, 1);
    setModelBuilder(kDartModel, buildDartModel);
    setModelBuilder(kSlabModel, buildSlabModel);
    useSamples(kSamples);
    useModels(kModels);
    useTextures(kTextures);
    {
        AudioLock lock;
        setScale(kScale);
        skerryDrumFlag = false;
        mixTarget = &skerryMixPreset;
    }
    noiseTilingX = noiseTilingY = 1;
    disableFog();
    overlayMode = 4;
    clearMode = 0;
    score = 0;
    setCursorVisible(false);
    camera.position = {0, 0, 20};
    camera.direction = {0, 0, -1};
    camera.up = {0, 1, 0};
    world = std::make_unique<SkerryWorld>(static_cast<SkerryCues&>(*this));
}

// The last scene stops clearing the frame; whatever follows (the menu, or the next game
// before it sets its own) must be cleared again.
Skerry::~Skerry() { clearMode = 0; }

void Skerry::update() {
    world->update({mouseX, mouseY, screenWidth, screenHeight}, tickCount);
    score = world->score;
}

void Skerry::beat(int32_t) {
    world->beat();
    score = world->score;
}

void Skerry::mouseDown(float, float, uint8_t button) { world->mouseDown(button); }

void Skerry::mouseUp(float, float, uint8_t button) { world->mouseUp(button); }

void Skerry::mouseMove(float, float, float dx, float dy) { world->mouseMove(dx, dy); }

void Skerry::sceneEntered(int32_t scene) {
    gamePhase = scene;
    growNoiseTiling();
    overlayMode = overlayOf(scene, overlayMode);
    if (scene == kSkerryFinale) clearMode = 2;
}

void Skerry::creatureReleased() { skerryDrumFlag = true; }

void Skerry::sound(SkerrySound s, Vec3 at) { soundPort.sfx(presetOf(s), 0, at.x, at.y, at.z, true); }

void Skerry::finale() { finished = true; }

float Skerry::jitter() { return glitchJitter(); }
