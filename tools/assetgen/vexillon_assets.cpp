#include "tools/assetgen/vexillon_assets.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/ac3d_writer.h"
#include "tools/assetgen/mesh.h"
#include "tools/assetgen/synth.h"
#include "tools/assetgen/wav_writer.h"

namespace assetgen {

namespace {

// The scale of the game's tones, in semitones from 440 Hz: E, F-sharp, G-sharp, A, B,
// C-sharp, D.
const int kVexillonScale[7] = {-5, -3, -1, 0, 2, 4, 5};

// A spiky ball of radius about 1 (the game scales it by its size, up to 7): the twelve
// corners of the geodesic sphere drawn out into horns, the rest a little lumpy, so its
// wireframe reads as a creature while it rolls. Few vertices: a burst sprays three
// sparks from each.
Mesh monsterMesh() {
    Mesh m = icosphere(2);
    // The icosahedron's twelve corners are the vertices shared by five faces, not six.
    std::vector<int> faces(m.vertices.size(), 0);
    for (const auto& f : m.faces)
        for (int v : f) ++faces[size_t(v)];
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const V3 d = normalized(m.vertices[i]);
        const double r = faces[i] == 5 ? 1.9 : 1.0 + 0.08 * std::sin(7 * d.x + 3 * d.y) * std::cos(5 * d.z);
        m.vertices[i] = d * r;
    }
    return m;
}

Sound bassFor(int k) {
    // bass0 to bass6: the scale two octaves down; bass7 the octave of bass0.
    const int semitones = k < 7 ? kVexillonScale[k] : kVexillonScale[0] + 12;
    return bassNote(440.0 * std::pow(2.0, semitones / 12.0) / 4);
}

}  // namespace

AssetList vexillonAssets() {
    AssetList list;
    list.push_back({"dat/models/monster.ac", [] { return writeAc3d("monster", monsterMesh(), {0.5, 0.8, 0.4}); }});
    list.push_back({"dat/samples/bd.wav", [] {
                        return encodeWav16(kickDrum({120, 42, 0.03, 0.16, 0.4, 0.4, 1.8, 0.05}, "vexillon_bd"));
                    }});
    list.push_back({"dat/samples/sd.wav", [] {
                        return encodeWav16(snareDrum({200, 0.04, 0.11, 0.3, 1800, 0.7}, "vexillon_sd"));
                    }});
    list.push_back({"dat/samples/hh.wav", [] { return encodeWav16(hiHat(0.03, 0.15, "vexillon_hh")); }});
    for (int k = 0; k < 8; ++k) {
        list.push_back({"dat/samples/bass" + std::to_string(k) + ".wav", [k] { return encodeWav16(bassFor(k)); }});
    }
    list.push_back({"dat/text/grit.txt", [] {
                        const std::string text = vexillonCorpusText();
                        return Bytes(text.begin(), text.end());
                    }});
    return list;
}

}  // namespace assetgen
