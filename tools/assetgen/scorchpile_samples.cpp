/*
 * Lists seven WAV key notes, one per step of the scale; each is rendered only when its asset's
 * generator runs.
 */
#include "tools/assetgen/scorchpile_samples.h"

#include <cmath>
#include <string>

#include "tools/assetgen/synth.h"
#include "tools/assetgen/wav_writer.h"

namespace assetgen {

const int kScorchpileScale[7] = {-5, -3, -1, 0, 2, 4, 5};

AssetList scorchpileSamples() {
    AssetList list;
    for (int k = 0; k < 7; ++k) {
        // Equal temperament from A440: step -5 gives 440 × 2^(-5/12) ≈ 329.6 Hz.
        const double hz = 440.0 * std::pow(2.0, kScorchpileScale[k] / 12.0);
        list.push_back({"dat/samples/key" + std::to_string(k) + ".wav", [hz] {
                            // Peaks at -7 dBFS: the mixer adds voices with wrap-around.
                            return encodeWav16(keyNote(hz));
                        }});
    }
    return list;
}

}  // namespace assetgen
