// The single-game builds: the album code started on one game, with a title screen in
// place of the menu. Any key but Escape and Print Screen starts the game; Escape or the
// game's ending returns to the title screen, and Escape there quits.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/frame/engine_profile.h"
#include "engine/base/vec.h"

class GameState;

struct SoloColour {
    float r, g, b, a;
};

struct SoloBuild {
    int32_t launchIndex;
    // Builds the game without the album's loading card.
    GameState* (*create)();
    const char* title;
    SoloColour titleColour, creditColour, figureColour, promptColour;
    // The title screen's figure, one line strip, in title units about (0, -90).
    std::vector<Vec2> figure;
};

// The album's profile with the title screen, its keys, the build's game and no
// play-through. The build must outlive the profile.
EngineProfile soloProfile(const SoloBuild& build);
// After the engine's start-up: the launch index is fixed to the build's, and
// VantryBoiler's samples are loaded before the title screen.
void soloStartUp(const SoloBuild& build);
// The whole program.
int soloMain(const SoloBuild& build);
