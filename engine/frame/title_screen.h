// The standalone programs' title screen: gfx draws it, and its key starts the game, which
// only the frame can.
#pragma once
#include "engine/gfx/title_screen.h"  // drawPressAnyKeyTitle

// The menuKey hook of such a title screen: every key the engine passes on (all but
// Escape and Print Screen) starts the game. Main thread, from the events.
void pressAnyKeyToStart(int key, int unicode);
