// vexillon's engine: the oldest state, as the profile's values.
#pragma once
#include "engine/core/profile.h"

EngineProfile vexillonProfile();
