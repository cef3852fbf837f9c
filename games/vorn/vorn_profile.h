// What vorn sets of the engine: its caption, its one game and the older engine state it
// runs on. main fills the engine's profile with it; tests and the benchmark use it too.
#pragma once
#include "engine/core/profile.h"

EngineProfile vornProfile();
