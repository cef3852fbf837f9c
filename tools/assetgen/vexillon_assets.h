// vexillon's dat/: the "monster" model, its drum and bass samples as WAV files on the
// game's scale, and the corpus dat/text/grit.txt.
#pragma once
#include <string>

#include "tools/assetgen/asset.h"

namespace assetgen {

AssetList vexillonAssets();
// The corpus as text, one line per line end (vexillon_corpus.cpp).
std::string vexillonCorpusText();

}  // namespace assetgen
