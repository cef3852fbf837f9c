// scorchpile's engine: the older state its game runs on, as the engine profile's values
// and the program's hooks (title and game-over screens, music, the kept scores).
#pragma once
#include "engine/frame/engine_profile.h"

namespace scorchpile {

EngineProfile scorchpileProfile();

}  // namespace scorchpile
