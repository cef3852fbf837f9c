/*
 * Adapts the shared Skerry world to this program. Game owns the SkerryWorld, serves as its
 * SkerryCues, and drives it from ticks, beats and mouse input. step advances a sample clock by
 * kTickSamples and calls beat whenever that clock crosses a multiple of kBeatSamples. beat counts
 * idle beats and sets the restart flag that the frame acts on. score is copied from the world
 * after every tick and beat and seeds the next Game; gamePhase is republished on each scene
 * change.
 */
#include "games/skerry/skerry_game.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "engine/gfx/gfx.h"
#include "games/skerry/skerry_sound.h"

namespace skerry {

int32_t score = 0;

namespace {

// The world's sentences, but with this program's spelling of the fourth.
const char* const* sentences() {
    // Built once: a copy of skerrySentences with only entry 3 replaced.
    static const std::array<const char*, std::size(skerrySentences)> table = [] {
        std::array<const char*, std::size(skerrySentences)> t{};
        std::copy(std::begin(skerrySentences), std::end(skerrySentences), t.begin());
        t[3] = "vector gate  for metabolism sideways-embarras";
        return t;
    }();
    return table.data();
}

SoundEvent eventOf(SkerrySound s) {
    switch (s) {
        case SkerrySound::WaveReleased:
        case SkerrySound::CubeMarked: return SoundEvent::BeatNote;
        case SkerrySound::ShotFired: return SoundEvent::GlideNote;
        case SkerrySound::DartFed: return SoundEvent::DrivenBlip;
        case SkerrySound::SceneRingMade:
        case SkerrySound::FoodRingMade: return SoundEvent::Swell;
        case SkerrySound::ShotHitWanderer: return SoundEvent::NoiseBurst;
    }
    // Reached only for a value outside the listed cases.
    return SoundEvent::NoiseBurst;
}

}  // namespace

int32_t sceneNumber(int32_t worldScene) {
    switch (worldScene) {
        case kSkerryOpen: return kOpen;
        case kSkerryCut: return kCut;
        case kSkerryRingScene: return kRings;
        case kSkerryGraph: return kGraph;
        case kSkerryMarks: return kMarks;
        case kSkerryCatch: return kCatch;
        case kSkerryFinale: return kFinale;
        default: return kTitle;
    }
}

SkerryRules skerryRules() {
    SkerryRules r;
    r.graphSceneBeats = 96;
    r.clickTogglesSphere = false;
    r.lowSphereColours = true;
    r.sentences = sentences();
    return r;
}

void growTiling(int32_t& x, int32_t& y, uint32_t r) {
    switch (r % 4) {
        case 0:
        case 1: x += 1; break;
        case 2: y += 1; break;
        default:
            // With x = 3, y = 2: 3 >= 3 * 2 / 2 = 3, so y becomes 3. With x = y = 2: 2 < 3, so x
            // becomes 3.
            if (x >= 3 * y / 2) y += 1;
            else x += 1;
            break;
    }
}

Game::Game() {
    // The music's beat restarts with every game, before the world draws its own numbers.
    playSoundEvent(SoundEvent::MusicRestart);
    // The world calls back into this Game; as a member it is destroyed with the Game.
    world = std::make_unique<SkerryWorld>(static_cast<SkerryCues&>(*this), skerryRules());
    world->scene = kSkerryTitle;
    // Carries the running score into the new world.
    world->score = score;
    {
        AudioLock lock;
        sharedCamera.position = {0, 0, 5};
        sharedCamera.direction = {0, 0, -1};
        sharedCamera.up = {0, 1, 0};
    }
    publishScene();
}

Game::~Game() = default;

int32_t Game::scene() const { return sceneNumber(world->scene); }

void Game::publishScene() { gamePhase = scene(); }

void Game::step(const SkerryPointer& pointer) {
    // The title fades in by 0.05 a tick (about 20 ticks) and out by 0.025 (about 40).
    if (scene() == kTitle) {
        if (titleAlpha < 1) titleAlpha += 0.05f;
    } else if (titleAlpha > 0) {
        titleAlpha -= 0.025f;
    }
    const uint32_t next = gameClock + kTickSamples;
    world->motionParticleMade = false;
    // About 10.4 ticks a beat: from 7050 the clock goes to 7755, crossing 7350, so the beat runs
    // before this tick's world update.
    if (gameClock / kBeatSamples != next / kBeatSamples) beat();
    gameClock = next;
    tickCount += 1;
    world->update(pointer, tickCount);
    score = world->score;
}

void Game::beat() {
    const int32_t s = scene();
    // Only scenes 1 to 6 count idle beats, so the title and the finale never time out; the 512th
    // idle beat sets restart.
    if (s >= kOpen && s <= kCatch) {
        idleBeats += 1;
        if (idleBeats > kIdleBeatLimit) restart = true;
    }
    world->beat();
    score = world->score;
}

void Game::mouseDown(uint8_t button) {
    if (scene() == kTitle) {
        // Straight into the first scene: not a scene change of the world's, so nothing
        // is drawn for it and the tiling stays.
        world->scene = kSkerryOpen;
        publishScene();
    }
    idleBeats = 0;
    world->mouseDown(button);
}

void Game::mouseUp(uint8_t button) {
    idleBeats = 0;
    world->mouseUp(button);
}

void Game::mouseMove(float dx, float dy) {
    idleBeats = 0;
    // Motion resets the idle count even when the particle is skipped.
    if (!world->motionParticleMade) world->mouseMove(dx, dy);
}

void Game::sceneEntered(int32_t) {
    publishScene();
    // Each scene entry makes the noise tiling finer by one step.
    growTiling(noiseTilingX, noiseTilingY, rng() % 4);
}

void Game::creatureReleased() { playSoundEvent(SoundEvent::DrumHit); }

void Game::sound(SkerrySound s, Vec3 at) { playSoundEvent(eventOf(s), at); }

// The finale only flags the restart; the frame replaces the game after drawing.
void Game::finale() { restart = true; }

float Game::jitter() { return glitchJitter(); }

}  // namespace skerry
