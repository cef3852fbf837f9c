// vexillon's engine: the oldest state, as the profile's values.
#pragma once
#include "engine/frame/engine_profile.h"

EngineProfile vexillonProfile();
