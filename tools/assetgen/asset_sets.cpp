/*
 * Holds the table of named asset sets and turns a set into the flat list of assets it names. The
 * table is built once, on the first call of assetSets, and lives for the whole program, so
 * findAssetSet can hand out pointers into it. collect then calls each piece function of a set in
 * order and appends the lists they return.
 */
#include "tools/assetgen/asset_sets.h"

#include "tools/assetgen/asset_lists.h"
#include "tools/assetgen/skerry_assets.h"
#include "tools/assetgen/scorchpile_samples.h"
#include "tools/assetgen/lanterndrone_samples.h"
#include "tools/assetgen/vexillon_assets.h"

namespace assetgen {

const std::vector<AssetSet>& assetSets() {
    // The album set joins three piece functions; every other set holds one.
    static const std::vector<AssetSet> sets = {
        {"album", "every model, texture set and sample of the engine's tables (quillorn, driftloom, vantryboiler)",
         {engineModels, engineTextures, engineSamples}},
        {"skerry", "skerry's models and ring textures, and its drum and bass samples as WAV files", {skerryAssets}},
        {"scorchpile", "scorchpile's seven key notes as WAV files", {scorchpileSamples}},
        {"lanterndrone", "lanterndrone's samples: drums, keys, basses, chords, bells and its mono clips",
         {lanterndroneSamples}},
        {"vexillon", "vexillon's monster, its drum and bass samples as WAV files, and its corpus", {vexillonAssets}},
        {"ferrite", "the node sphere, math boards, bass notes and first level of ferrite", {ferriteAssets}},
    };
    return sets;
}

const AssetSet* findAssetSet(const std::string& name) {
    for (const AssetSet& s : assetSets())
        if (s.name == name) return &s;
    // An unknown name gives nullptr, which the caller must check before passing it to collect.
    return nullptr;
}

AssetList collect(const AssetSet& set) {
    AssetList all;
    // Pieces are called on every collect, so each call builds fresh Asset objects; assets that two
    // pieces both list are kept twice.
    for (auto piece : set.pieces) {
        AssetList part = piece();
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace assetgen
