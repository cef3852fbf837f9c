// Local to the platform layer: the translation pollEvent applies, apart so tests can
// feed it system events.
#pragma once
#include <SDL/SDL.h>

#include "engine/platform/events.h"

InputEvent translateEvent(const SDL_Event& event);
