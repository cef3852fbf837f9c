// The lanterndrone program on the engine: its settings (caption, sample table, tempo, the
// longer delay line and fixed mix) and its hooks (title screen, game, music, clip chain).
#pragma once
#include <string>
#include <vector>

#include "engine/frame/engine_profile.h"

namespace lanterndrone {

// The 307 sample names from the first sample id: drums, keys, basses, distorted chords,
// bells, "death", "step" and the mono clips "mono000" to "mono259".
std::vector<std::string> sampleNames();
// The scale the whole run plays in.
extern const int32_t kDroneScale[7];

EngineProfile droneProfile();

}  // namespace lanterndrone
