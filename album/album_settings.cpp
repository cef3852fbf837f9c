#include "album/album_settings.h"

#include "engine/audio/note.h"
#include "engine/gfx/gfx.h"

EngineSettings albumSettings() {
    EngineSettings s;
    s.video.caption = "quillorn";
    s.states.menuEntryCount = 6;
    s.states.onFinished = OnFinished::PlayThrough;
    s.video.modelTable = albumModelTable();
    s.video.textureTable = albumTextureTable();
    s.audio.sampleNames = albumSampleNames();
    // The album's sample ids follow its key and bass instruments, which play one of 12
    // key samples (from 53, a fifth up) or 12 bass samples (from 65) by the note.
    s.audio.firstSampleId = kFirstSampleInstrument;
    s.audio.instrumentMap = {{kInstrumentKeySample, 53, 7, 12}, {kInstrumentBassSample, 65, 0, 12}};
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
