// Texture sets: numbered image frames under dat/img/, uploaded as power-of-two textures.
// A game names the sets it needs when it starts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/id_list.h"
#include "engine/base/asset_tables.h"
#include "engine/gfx/image.h"

struct TextureSet {
    int32_t frameCount = 0;
    std::vector<uint32_t> textures;  // one per frame
    // The fraction of the power-of-two texture the image covers; the set shares the
    // pair of its last frame that loaded (1, 1 when none did).
    float u = 1, v = 1;
};

// One slot per row of videoSettings.textureTable, indexed by texture id.
extern std::vector<std::unique_ptr<TextureSet>> textureCache;

// Loads the listed sets that are not cached and frees every other cached set. Ids outside
// the table are ignored. Main thread, usually from a game's constructor.
void useTextures(IdList ids);
// Every frame gets a texture name: a frame that is missing or cannot be decoded gets a
// small placeholder, so the count stays true. A set always has at least one frame.
TextureSet loadTextureSet(const char* name, int32_t frameCount, int32_t format);
void deleteTextureSet(TextureSet& set);
// The cached set of an id, or null.
const TextureSet* textureSet(int32_t id);

// "dat/img/<name><frame / 10><frame % 10>.png" (or .jpg for kJpegFormat).
std::string textureFramePath(const std::string& name, int32_t frame, int32_t format);

// An image copied upside down into the bottom-left corner of a square power-of-two
// buffer, the rest transparent black.
struct PaddedTexture {
    int side = 0;
    float u = 0, v = 0;
    std::vector<uint8_t> rgba;
};
// The smallest power of two, at least 2, that holds both sides.
int textureSide(int width, int height);
PaddedTexture padToPowerOfTwo(const Image& image);
// What a frame that cannot be read shows: a 2 x 2 magenta and black check.
Image placeholderImage();
