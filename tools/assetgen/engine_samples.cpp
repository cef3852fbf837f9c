#include <cmath>

#include "tools/assetgen/asset_lists.h"
#include "tools/assetgen/ogg_writer.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {

// Decoded peaks stay at or below -6 dBFS: the mixer adds voices with wrap-around.
const double kMaxPeak = 0.5;

const char kPitchDigits[] = "0123456789AB";

}  // namespace

AssetList engineSamples() {
    AssetList list;
    auto add = [&](const std::string& name, std::function<Sound()> make) {
        list.push_back({"dat/samples/" + name + ".ogg", [make] { return encodeOggVorbisWithin(make(), kMaxPeak); }});
    };

    add("bd", [] { return kickDrum({150, 48, 0.035, 0.12, 0.35, 0.6, 1.5, 0}, "bd"); });
    add("sd", [] { return snareDrum({185, 0.05, 0.09, 0.25, 1500, 0.8}, "sd"); });
    add("hh", [] { return hiHat(0.025, 0.12, "hh"); });
    add("growl", [] { return growl("growl"); });
    add("baby", [] { return babyCry("baby"); });
    for (int k = 0; k < 3; ++k) {
        std::string name = "dl_dist" + std::to_string(k);
        add(name, [k, name] { return harshDrone(k, name); });
    }
    add("breath", [] { return breathWhoosh("breath"); });
    add("vb_explode", [] { return explosion("vb_explode"); });
    add("vb_chord", [] { return chordStab(220); });
    add("vb_click", [] { return shortClick("vb_click"); });

    // The VantryBoiler kit: 0 is the loud broadband hit that also flashes the traces.
    add("vb_drum0", [] { return boomCrash("vb_drum0"); });
    add("vb_drum1", [] { return kickDrum({160, 50, 0.03, 0.15, 0.35, 0.7, 1.8, 0}, "vb_drum1"); });
    add("vb_drum2", [] { return kickDrum({210, 62, 0.018, 0.09, 0.22, 1.0, 2.5, 0.2}, "vb_drum2"); });
    add("vb_drum3", [] { return snareDrum({200, 0.04, 0.1, 0.28, 1800, 0.7}, "vb_drum3"); });
    add("vb_drum4", [] { return handClap("vb_drum4"); });
    add("vb_drum5", [] { return hiHat(0.02, 0.1, "vb_drum5"); });
    add("vb_drum6", [] { return hiHat(0.12, 0.38, "vb_drum6"); });
    add("vb_drum7", [] { return tomDrum(95, 0.4, "vb_drum7"); });
    add("vb_drum8", [] { return tomDrum(140, 0.35, "vb_drum8"); });
    add("vb_drum9", [] { return tomDrum(205, 0.3, "vb_drum9"); });

    // Stabs and chords on the notes VantryBoiler's bass plays (A, C, D, F, G).
    const double stabHz[6] = {220.0, 261.63, 293.66, 174.61, 196.0, 130.81};
    for (int k = 0; k < 6; ++k) {
        double hz = stabHz[k];
        add("vb_synth" + std::to_string(k), [k, hz] { return synthStab(k, hz); });
    }
    const double distRoot[5] = {110.0, 130.81, 146.83, 87.31, 98.0};
    const double distSeconds[5] = {2.5, 1.5, 2.0, 1.8, 2.2};
    for (int k = 0; k < 5; ++k) {
        std::string name = "vb_dist" + std::to_string(k);
        double root = distRoot[k], seconds = distSeconds[k];
        add(name, [root, seconds, name] { return distortedChord(root, seconds, name); });
    }

    // Drum-machine kicks; 06 is the accent, harder and longer with a noise snap.
    const KickVoice kicks[6] = {
        {160, 50, 0.03, 0.18, 0.32, 0.5, 1.2, 0},   {120, 45, 0.05, 0.25, 0.4, 0.3, 1.1, 0},
        {200, 60, 0.02, 0.12, 0.25, 0.8, 1.6, 0},   {140, 55, 0.04, 0.2, 0.32, 0.5, 1.3, 0.4},
        {180, 42, 0.06, 0.28, 0.4, 0.4, 1.4, 0},    {240, 46, 0.045, 0.3, 0.4, 1.4, 4.0, 1.0},
    };
    for (int k = 0; k < 6; ++k) {
        std::string name = "r_bd0" + std::to_string(k + 1);
        KickVoice v = kicks[k];
        add(name, [v, name] { return kickDrum(v, name); });
    }

    // keyK sounds pitch class (K + 5) mod 12: instrument 12 plays note n as key (n + 7) mod 12.
    for (int k = 0; k < 12; ++k) {
        double hz = 220.0 * std::pow(2.0, ((k + 5) % 12) / 12.0);
        add(std::string("key") + kPitchDigits[k], [hz] { return keyNote(hz); });
    }
    // bassK sounds pitch class K two octaves below the tone buffers (A = 55 Hz).
    for (int k = 0; k < 12; ++k) {
        double hz = 55.0 * std::pow(2.0, k / 12.0);
        add(std::string("bass") + kPitchDigits[k], [hz] { return bassNote(hz); });
    }
    return list;
}

}  // namespace assetgen
