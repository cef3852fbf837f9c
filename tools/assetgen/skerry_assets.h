// skerry's own dat/: the models and ring textures the album's Skerry uses, and its thirteen
// samples as WAV files: six drum-machine kicks "RX5bd01" to "RX5bd06" and a bass note per
// degree of its scale, "bass0" to "bass6".
#pragma once
#include "tools/assetgen/asset.h"

namespace assetgen {

AssetList skerryAssets();

// Semitones from 440 Hz of skerry's seven scale degrees (B3 up to A-sharp 4); its bass
// notes sound two octaves below them.
extern const int kSkerryScale[7];

}  // namespace assetgen
