// What ferrite sets of the engine: its caption, the "press any key" title screen, its one
// game and its music, and the older engine state it runs on (a tempo of 180 when the
// device opens and the game's 200 from the first game on, every voice on the half-beat
// grid, the longer delay line, the 81-glyph font, the short start and leave). main fills
// the engine's profile with it; tests and the benchmark use it too.
#pragma once
#include "engine/frame/engine_profile.h"

EngineProfile ferriteProfile();
