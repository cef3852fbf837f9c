// skerry's engine: an older state of the shared engine, as profile values. A window capped
// at 1024 x 768, no swap wait, unscaled line widths, the 79-glyph font, a depth range of
// -10 to 10 for flat drawing, TGA screenshots; 32 voices, seven scale degrees with their
// tone buffers, thirteen WAV samples from instrument 12 on, all loaded at start-up, a
// 7350-frame music beat and a shorter delay line at fixed levels.
#pragma once
#include "engine/frame/engine_profile.h"
#include "games/skerry/skerry_options.h"

namespace skerry {

// The profile with the options' defaults (sound, multisample, full screen).
EngineProfile skerryProfile();
// The options file's values in the profile: sound on or off, the multisample visual, a
// window instead of the full screen.
void applyOptions(EngineProfile& p, const Options& options);

}  // namespace skerry
