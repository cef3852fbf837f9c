#include "album/skerry/skerry.h"

#include "album/game_opening.h"
#include "shared/skerry_paint/skerry_paint.h"
#include "album/sound_port.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"

std::atomic<bool> skerryDrumFlag{false};
const MixPreset skerryMixPreset{{0.3f, 0.2f, 0.25f, 0.15f, 0.3f, 0.35f, 0.15f, 0.25f, 0.25f}};

namespace {

// The drums r_bd01 to r_bd06 and the bass notes of the scale's pitch classes.
const int32_t kSamples[] = {47, 48, 49, 50, 51, 52, 66, 68, 69, 72, 73, 75, 76};
const int32_t kModels[] = {0, 12, 13, 14, 15, 17, 16};
const int32_t kTextures[] = {4, 5, 6};
const int32_t kScale[] = {8, 10, 11, 13, 15, 16, 19};

constexpr int32_t kDartModel = 15, kSlabModel = 16;

// The sound-effect preset of each world sound.
int32_t presetOf(SkerrySound s) {
    switch (s) {
        case SkerrySound::WaveReleased:
        case SkerrySound::CubeMarked: return kSfxChordNote;
        case SkerrySound::DartFed: return kSfxChordBlip;
        case SkerrySound::SceneRingMade:
        case SkerrySound::FoodRingMade: return kSfxDrone;
        case SkerrySound::ShotFired: return kSfxGlide;
        case SkerrySound::ShotHitWanderer: return kSfxNoiseBurst;
    }
    return kSfxRestartMusic;
}

// The noise overlay's look in each scene; the last scene keeps the one it found. The
// numbers the overlay does not name are its opaque grey.
OverlayMode overlayOf(int32_t scene, OverlayMode current) {
    switch (scene) {
        case kSkerryCatch: return kOverlayTinted;
        case kSkerryRingScene: return OverlayMode{6};
        case kSkerryFinale: return current;
        case kSkerryMarks: return OverlayMode{5};
        case kSkerryCut: return OverlayMode{9};
        case kSkerryGraph: return OverlayMode{8};
        default: return OverlayMode{4};
    }
}

}  // namespace

Skerry::Skerry() {
    // The built models must be registered before the working set builds them; a drum
    // raised by an earlier Skerry is not this one's.
    setModelBuilder(kDartModel, buildDartModel);
    setModelBuilder(kSlabModel, buildSlabModel);
    skerryDrumFlag = false;
    openGame({"quarn-velligrade skerry k", {0, 0, 0}, {1, 1, 1}, kSamples, kModels, kTextures,
              overlayOf(kSkerryOpen, kOverlayGrey), kClearAll, kScale, &skerryMixPreset},
             true);
    noiseTilingX = noiseTilingY = 1;
    disableFog();
    score = 0;
    setCursorVisible(false);
    camera.position = {0, 0, 20};
    camera.direction = {0, 0, -1};
    camera.up = {0, 1, 0};
    world = std::make_unique<SkerryWorld>(static_cast<SkerryCues&>(*this));
}

// The last scene stops clearing the frame; whatever follows (the menu, or the next game
// before it sets its own) must be cleared again.
Skerry::~Skerry() { setClearMode(kClearAll); }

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
    setOverlayMode(overlayOf(scene, static_cast<OverlayMode>(overlayMode)));
    if (scene == kSkerryFinale) setClearMode(kClearDepth);
}

void Skerry::creatureReleased() { skerryDrumFlag = true; }

void Skerry::sound(SkerrySound s, Vec3 at) { soundPort.sfx(presetOf(s), 0, at.x, at.y, at.z, true); }

void Skerry::finale() { finished = true; }

float Skerry::jitter() { return glitchJitter(); }
