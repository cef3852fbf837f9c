// The two single-game builds: their game and their title screen.
#pragma once

#include "album/solo/solo.h"

extern const SoloBuild driftLoomBuild;
extern const SoloBuild vantryBoilerBuild;
