/*
 * Lists the engine's image assets as paths under dat/img/ paired with deferred encoders, so each
 * entry paints and encodes its canvas only when its function is called. The png and jpeg helpers
 * differ only in file extension and encoder.
 */
#include <cstdio>

#include "tools/assetgen/asset_lists.h"
#include "tools/assetgen/image_writer.h"
#include "tools/assetgen/texture_painters.h"

namespace assetgen {

namespace {

// "dat/img/%s%d%d.%s": the frame number as two digits.
std::string framePath(const std::string& name, int frame, const char* extension) {
    char buf[64];
    // For example, frame 7 gives 07.png and frame 12 gives 12.png.
    std::snprintf(buf, sizeof buf, "%d%d.%s", frame / 10, frame % 10, extension);
    return "dat/img/" + name + buf;
}

}  // namespace

AssetList engineTextures() {
    AssetList list;
    auto png = [&](const std::string& name, int frame, std::function<Canvas()> draw) {
        // The draw function is copied into the closure, so the entry still holds it after this
        // helper returns.
        list.push_back({framePath(name, frame, "png"), [draw] { return writePng(draw()); }});
    };
    auto jpeg = [&](const std::string& name, int frame, std::function<Canvas()> draw) {
        list.push_back({framePath(name, frame, "jpg"), [draw] { return writeJpeg(draw()); }});
    };
    png("smestorp", 0, smestorpPortrait);
    png("baby", 0, babyPortrait);
    for (int i = 0; i < 18; ++i) jpeg("tex", i, [i] { return materialSwatch(i); });
    for (int i = 0; i < 20; ++i) jpeg("math", i, [i] { return mathBoard(i); });
    for (int i = 0; i < 15; ++i) png("idle", i, [i] { return idleRingFrame(i, 15); });
    png("wand", 0, wandRing);
    png("wait", 0, waitRing);
    return list;
}

}  // namespace assetgen
