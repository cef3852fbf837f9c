// vexillon's engine: the oldest state, as the profile's values.
#pragma once
#include "engine/base/profile.h"

EngineProfile vexillonProfile();
