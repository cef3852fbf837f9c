// The single-game builds' title screen, drawn in place of the album's menu.
#pragma once

#include "album/solo/solo.h"

// Title text, credit, figure and prompt, in units of a 768-pixel-high screen.
void drawTitleScreen(const SoloBuild& build);
