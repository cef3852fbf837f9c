// What vorn sets of the engine: its caption, its one game, the "press any key" title
// screen, and the older engine state it runs on: silent (SDL still starts its audio, but
// no device is opened), no noise texture, a tick runner at the game's tempo, and shorter
// start and leave steps. main fills the engine's profile with it; the tests and the
// benchmark use it too.
#pragma once
#include "engine/frame/engine_profile.h"

EngineProfile vornProfile();
