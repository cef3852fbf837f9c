// The engine settings of the six standalone programs, from the programs' own profile
// functions (games/<program>/*_profile.cpp), for the engine tests that switch between the
// older engine states in one process. Hooks are left to each test.
#pragma once
#include <string>
#include <vector>

#include "engine/frame/engine_profile.h"
#include "games/ferrite/ferrite_profile.h"
#include "games/lanterndrone/lanterndrone_profile.h"
#include "games/scorchpile/scorchpile_profile.h"
#include "games/scorchpile/scorchpile_sound.h"
#include "games/skerry/skerry_profile.h"
#include "games/vexillon/vexillon_profile.h"
#include "games/vorn/vorn_profile.h"

namespace test_profiles {

inline std::vector<std::string> numbered(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

inline EngineSettings lanterndrone() { return ::lanterndrone::droneProfile().settings; }
inline EngineSettings skerry() { return ::skerry::skerryProfile().settings; }
inline EngineSettings ferrite() { return ferriteProfile().settings; }
inline EngineSettings vexillon() { return vexillonProfile().settings; }
inline EngineSettings vorn() { return vornProfile().settings; }
inline EngineSettings scorchpile() { return ::scorchpile::scorchpileProfile().settings; }

// The mix scorchpile eases toward once a game is left.
inline const MixPreset& kScorchpileMix = ::scorchpile::scorchpileMixPreset;

}  // namespace test_profiles
