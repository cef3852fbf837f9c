// The synthesized sounds of the sample table. Each returns a finished sound (tail faded to
// zero, peak at about -7 dBFS); drums start with their transient on the first frame.
#pragma once
#include <string>

#include "tools/assetgen/dsp.h"

namespace assetgen {

// Drums (synth_drums.cpp).
struct KickVoice {
    double startHz, endHz;  // the pitch sweeps down from startHz toward endHz
    double pitchTau;        // seconds
    double ampTau;          // seconds
    double seconds;
    double click;           // level of the noise click at the start
    double drive;           // saturation: 1 clean, higher harder
    double noise;           // level of a decaying noise layer (0 none)
};
Sound kickDrum(const KickVoice& v, const std::string& seed);
struct SnareVoice {
    double bodyHz;       // lower body partial; a second one sits at 1.78 times it
    double bodyTau, noiseTau, seconds;
    double noiseLowHz;   // the rattle is high-passed here
    double bodyLevel;
};
Sound snareDrum(const SnareVoice& v, const std::string& seed);
Sound hiHat(double tau, double seconds, const std::string& seed);
Sound tomDrum(double hz, double seconds, const std::string& seed);
Sound handClap(const std::string& seed);
Sound boomCrash(const std::string& seed);  // loud, broadband: kick and noise burst together
Sound shortClick(const std::string& seed);

// Pitched notes (synth_notes.cpp).
Sound bassNote(double hz);
Sound keyNote(double hz);
// A bright synth stab; variant picks the timbre.
Sound synthStab(int variant, double hz);
// A distorted power chord (root, fifth, octave) ringing out over seconds.
Sound distortedChord(double rootHz, double seconds, const std::string& seed);
// A short minor-seventh chord stab.
Sound chordStab(double rootHz);

// Effects (synth_effects.cpp).
Sound explosion(const std::string& seed);
Sound breathWhoosh(const std::string& seed);
Sound growl(const std::string& seed);
Sound babyCry(const std::string& seed);
// A harsh distorted drone; variant picks one of three timbres.
Sound harshDrone(int variant, const std::string& seed);

}  // namespace assetgen
