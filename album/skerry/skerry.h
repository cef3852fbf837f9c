// Skerry, the album's hidden game at launch index 8: the Skerry world seen from above in
// perspective, played with the mouse alone, drawing itself and making its own music.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "shared/skerry_world/skerry_world.h"
#include "engine/audio/audio.h"
#include "engine/frame/frame.h"

// Raised by the beat when a queued creature is released; the music hook plays one drum
// hit on its next beat and clears it.
extern std::atomic<bool> skerryDrumFlag;
extern const MixPreset skerryMixPreset;

class Skerry : public GameState, private SkerryCues {
public:
    Skerry();
    ~Skerry() override;
    void update() override;
    void beat(int32_t beatIndex) override;
    void draw() override;
    void mouseDown(float x, float y, uint8_t button) override;
    void mouseUp(float x, float y, uint8_t button) override;
    void mouseMove(float x, float y, float dx, float dy) override;

    // Sets the GL colour from the tint: factor >= 0 scales it, factor < 0 scales its
    // distance from white (-1 is the inverted tint).
    void setTintColour(float factor) const;

    std::unique_ptr<SkerryWorld> world;

private:
    void sceneEntered(int32_t scene) override;
    void creatureReleased() override;
    void sound(SkerrySound sound, Vec3 at) override;
    void finale() override;
    float jitter() override;
};
