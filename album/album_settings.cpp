#include "album/album_settings.h"

#include "engine/gfx/gfx.h"

EngineSettings albumSettings() {
    EngineSettings s;
    s.caption = "quillorn";
    s.states.menuEntryCount = 6;
    s.states.onFinished = OnFinished::PlayThrough;
    s.modelTable = albumModelTable();
    s.textureTable = albumTextureTable();
    s.audio.sampleNames = albumSampleNames();
    return s;
}

std::vector<ModelInfo> albumModelTable() {
    return {
        {"sphere", {}},  {"sphere_s", {}}, {"boat", {}},     {"oar", {}},
        {"edge", {}},    {"box", {}},      {"lighthouse", {}}, {"dl_head", {}},
        {"dl_glob", {}}, {"dl_fish", {}},  {"dl_head", {}},  {"dl_flower", {}},
        {"spikes", {}},  {"mouse", {}},    {"cereal", {}},
        {"", {}},  // dart, built by the album
        {"", {}},  // slab, built by the album
        {"", buildUnitCube},
    };
}

std::vector<TextureInfo> albumTextureTable() {
    return {
        {"smestorp", 1, kPngFormat}, {"baby", 1, kPngFormat}, {"tex", 18, kJpegFormat},
        {"math", 20, kJpegFormat},   {"idle", 15, kPngFormat}, {"wand", 1, kPngFormat},
        {"wait", 1, kPngFormat},
    };
}
