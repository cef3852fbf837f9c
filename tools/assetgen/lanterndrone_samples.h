// lanterndrone's own dat/: its drums, keys, basses, distorted chords, bells, the death and
// step sounds and 260 short mono clips that the game chains without end.
#pragma once
#include "tools/assetgen/asset.h"

namespace assetgen {

AssetList lanterndroneSamples();

// The semitones above 220 Hz of the seven degrees of the scale the game plays in.
extern const int kLanterndroneScale[7];

}  // namespace assetgen
