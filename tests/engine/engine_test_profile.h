// The engine's tests run on a profile of their own, with no program behind it: the engine's
// defaults and the values the engine tests read from it. A six-entry menu that plays
// through; asset tables whose rows name files the generator writes to the dat/ beside the
// tests (a test that needs other files makes them); 63 sample ids from 14 on, the key
// samples at 53 and the bass samples at 65, which instruments 12 and 13 map notes to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame/engine_profile.h"
#include "engine/gfx/models.h"

namespace engine_test_profile {

constexpr int32_t kSampleCount = 63;

inline std::vector<std::string> sampleNames() {
    std::vector<std::string> names{"bd",       "sd",         "hh",       "growl",   "baby",
                                   "dl_dist0", "dl_dist1",   "dl_dist2", "breath", "vb_explode",
                                   "vb_chord", "vb_click"};
    auto add = [&names](const std::string& prefix, int count, int from = 0) {
        for (int i = from; i < from + count; ++i) names.push_back(prefix + std::to_string(i));
    };
    add("vb_drum", 10);
    add("vb_synth", 6);
    add("vb_dist", 5);
    add("r_bd0", 6, 1);
    add("key", 10);
    names.insert(names.end(), {"keyA", "keyB"});
    add("bass", 10);
    names.insert(names.end(), {"bassA", "bassB"});
    return names;
}

// 18 model rows: two rows name the same file (7 and 10), rows 15 and 16 are built rows no
// builder has been given for, row 17 is built by the engine's unit cube.
inline std::vector<ModelInfo> modelTable() {
    return {
        {"sphere", {}},  {"sphere_s", {}}, {"boat", {}},       {"oar", {}},     {"edge", {}},
        {"box", {}},     {"lighthouse", {}}, {"dl_head", {}},  {"dl_glob", {}}, {"dl_fish", {}},
        {"dl_head", {}}, {"dl_flower", {}}, {"spikes", {}},    {"mouse", {}},   {"cereal", {}},
        {"", {}},        {"", {}},          {"", buildUnitCube},
    };
}

// 7 texture sets of one or many frames, PNG and JPEG.
inline std::vector<TextureInfo> textureTable() {
    return {
        {"smestorp", 1, kPngFormat}, {"baby", 1, kPngFormat},  {"tex", 18, kJpegFormat}, {"math", 20, kJpegFormat},
        {"idle", 15, kPngFormat},    {"wand", 1, kPngFormat}, {"wait", 1, kPngFormat},
    };
}

inline EngineSettings settings() {
    EngineSettings s;
    s.video.caption = "quillorn";  // the name the engine's messages start with
    s.states.menuEntryCount = 6;
    s.states.onFinished = OnFinished::PlayThrough;
    s.video.modelTable = modelTable();
    s.video.textureTable = textureTable();
    // The sample table from id 14, after the synthesized instruments and the two mapped ones.
    s.audio.firstSampleId = 14;
    s.audio.sampleNames = sampleNames();
    // Key note 5 plays sample 53 ("key0"), bass note 0 sample 65 ("bass0").
    s.audio.instrumentMap = {{12, 53, 7, 12}, {13, 65, 0, 12}};
    return s;
}

}  // namespace engine_test_profile
