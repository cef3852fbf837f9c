/*
 * Collects skerry's assets. Engine models and ring textures are chosen by path prefix, then six
 * kick and seven bass-note WAV generators are appended, whose synthesis runs only when each asset
 * is made.
 */
#include "tools/assetgen/skerry_assets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/asset_lists.h"
#include "tools/assetgen/synth.h"
#include "tools/assetgen/wav_writer.h"

namespace assetgen {

const int kSkerryScale[7] = {-10, -8, -7, -5, -3, -2, 1};

namespace {

// The entries of a list whose paths begin with one of the given prefixes.
AssetList pick(const AssetList& from, std::initializer_list<const char*> prefixes) {
    AssetList out;
    for (const Asset& a : from) {
        for (const char* p : prefixes) {
            // rfind from position 0 matches only a prefix. The break adds an asset once even if
            // several prefixes match, and the output keeps the source order.
            if (a.path.rfind(p, 0) == 0) {
                out.push_back(a);
                break;
            }
        }
    }
    return out;
}

}  // namespace

AssetList skerryAssets() {
    AssetList list = pick(engineModels(), {"dat/models/sphere.", "dat/models/spikes.", "dat/models/mouse.",
                                           "dat/models/cereal."});
    const AssetList rings = pick(engineTextures(), {"dat/img/idle", "dat/img/wand", "dat/img/wait"});
    list.insert(list.end(), rings.begin(), rings.end());

    // Wraps a sound maker as an asset under dat/samples/, copying the maker into the generator.
    auto wav = [&](const std::string& name, std::function<Sound()> make) {
        list.push_back({"dat/samples/" + name + ".wav", [make] { return encodeWav16(make()); }});
    };
    // A drum machine's kicks, from a deep thud to the accent (06), hard with a noise snap.
    const KickVoice kicks[6] = {
        {170, 52, 0.03, 0.17, 0.3, 0.55, 1.3, 0},   {125, 44, 0.05, 0.24, 0.38, 0.35, 1.1, 0},
        {210, 62, 0.02, 0.11, 0.24, 0.85, 1.7, 0},  {150, 54, 0.04, 0.19, 0.3, 0.5, 1.4, 0.35},
        {185, 44, 0.055, 0.26, 0.38, 0.45, 1.5, 0}, {250, 48, 0.045, 0.28, 0.38, 1.3, 3.6, 0.9},
    };
    for (int k = 0; k < 6; ++k) {
        const std::string name = "RX5bd0" + std::to_string(k + 1);
        const KickVoice v = kicks[k];
        // The name doubles as the noise seed, so each kick gets its own noise.
        wav(name, [v, name] { return kickDrum(v, name); });
    }
    for (int k = 0; k < 7; ++k) {
        // 110 Hz is two octaves under 440. For example, degree -10 gives 110 × 2^(-10/12) ≈ 61.7
        // Hz.
        const double hz = 110.0 * std::pow(2.0, kSkerryScale[k] / 12.0);
        wav("bass" + std::to_string(k), [hz] { return bassNote(hz); });
    }
    return list;
}

}  // namespace assetgen
