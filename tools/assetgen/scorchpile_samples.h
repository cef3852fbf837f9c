// scorchpile's own dat/: seven key notes as WAV files, "key0" to "key6", one on each
// pitch of its seven-note scale.
#pragma once
#include "tools/assetgen/asset.h"

namespace assetgen {

AssetList scorchpileSamples();

// Semitones from 440 Hz of the seven notes: E4, F-sharp 4, G-sharp 4, A4, B4, C-sharp 5, D5.
extern const int kScorchpileScale[7];

}  // namespace assetgen
