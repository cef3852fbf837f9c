/*
 * Loads numbered image frames as GL textures, padding each frame to a power-of-two square, and
 * caches the sets by the ids of videoSettings.textureTable. useTextures loads the listed ids that
 * are not cached and deletes cached ones that are not listed, and textureSet hands out the cached
 * set or null. A frame that fails to load is replaced by a two-by-two placeholder, so a set always
 * has its full, clamped count of textures.
 */
#include "engine/gfx/textures.h"

#include <GL/glew.h>

#include <cstring>

#include "engine/base/paths.h"
#include "engine/gfx/video_profile.h"

// A slot is null until its id is loaded, and useTextures resizes the vector to the table on every
// call.
std::vector<std::unique_ptr<TextureSet>> textureCache;

namespace {

// More frames than any set uses; guards the allocation against a damaged table.
constexpr int32_t kMaxFrames = 1000;

// Only level 0 is uploaded, so the min filter must not ask for mipmaps, or GL would treat the
// texture as incomplete.
void upload(GLuint texture, const PaddedTexture& padded) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Rows are side * 4 bytes, so 4-byte alignment adds no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, padded.side, padded.side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 padded.rgba.data());
}

}  // namespace

// Frames take at least two digits: frame 7 of "ship" in PNG is dat/img/ship07.png, and frame 123
// gives "12" then "3". Any format other than kPngFormat is read as JPEG.
std::string textureFramePath(const std::string& name, int32_t frame, int32_t format) {
    return "dat/img/" + name + std::to_string(frame / 10) + std::to_string(frame % 10) +
           (format == kPngFormat ? ".png" : ".jpg");
}

// Returns the smallest power of two, at least 2, that covers both sides, capped at 2^30; 300 x 200
// gives 512.
int textureSide(int width, int height) {
    int side = 2;
    while ((side < width || side < height) && side < (1 << 30)) side *= 2;
    return side;
}

PaddedTexture padToPowerOfTwo(const Image& image) {
    PaddedTexture t;
    t.side = textureSide(image.width, image.height);
    // u and v are the fraction of the square that the image fills; 300 wide in 512 gives about
    // 0.586.
    t.u = static_cast<float>(image.width) / t.side;
    t.v = static_cast<float>(image.height) / t.side;
    t.rgba.assign(static_cast<size_t>(t.side) * t.side * 4, 0);
    const size_t row = static_cast<size_t>(image.width) * 4;
    // An image whose pixel count does not match its size leaves the square all zero, which is
    // transparent black.
    if (image.rgba.size() != row * image.height) return t;
    // Rows are copied bottom first, so the image's last row lands in texture row 0, where GL's
    // texture origin is.
    for (int r = 0; r < image.height; ++r)
        std::memcpy(t.rgba.data() + static_cast<size_t>(r) * t.side * 4,
                    image.rgba.data() + static_cast<size_t>(image.height - 1 - r) * row, row);
    return t;
}

Image placeholderImage() {
    Image image;
    image.width = image.height = 2;
    image.rgba = {255, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255};
    return image;
}

TextureSet loadTextureSet(const char* name, int32_t frameCount, int32_t format) {
    TextureSet set;
    // The count is clamped, so 0 gives one frame and 5000 gives 1000.
    set.frameCount = frameCount < 1 ? 1 : frameCount > kMaxFrames ? kMaxFrames : frameCount;
    set.textures.assign(set.frameCount, 0);
    // All the texture names of the set are generated at once, before any frame is read.
    glGenTextures(set.frameCount, set.textures.data());
    for (int32_t i = 0; i < set.frameCount; ++i) {
        Image image;
        const bool loaded = loadImage(assetPath(textureFramePath(name, i, format)), image);
        if (!loaded) image = placeholderImage();
        const PaddedTexture padded = padToPowerOfTwo(image);
        // The placeholder fills its whole texture; letting it set the set's fraction
        // would shrink every real frame into a corner.
        if (loaded) {
            // A set takes its u and v from the last frame that loaded, and the frames are assumed
            // to share one size.
            set.u = padded.u;
            set.v = padded.v;
        }
        upload(set.textures[i], padded);
    }
    return set;
}

void deleteTextureSet(TextureSet& set) {
    // The guard skips the GL call when there is nothing to delete.
    if (!set.textures.empty())
        glDeleteTextures(static_cast<GLsizei>(set.textures.size()), set.textures.data());
    set.textures.clear();
    set.frameCount = 0;
}

void useTextures(IdList ids) {
    const auto& table = videoSettings.textureTable;
    const int32_t end = static_cast<int32_t>(table.size());
    textureCache.resize(table.size());
    std::vector<bool> unlisted(textureCache.size());
    for (size_t id = 0; id < textureCache.size(); ++id)
        unlisted[id] = textureCache[id] != nullptr;
    // Ids outside the table are skipped, and a duplicate id finds its slot already filled.
    for (const int32_t id : ids) {
        if (id < 0 || id >= end) continue;
        unlisted[id] = false;
        if (textureCache[id]) continue;
        const TextureInfo& row = table[id];
        textureCache[id] = std::make_unique<TextureSet>(
            loadTextureSet(row.name.c_str(), row.frameCount, row.format));
    }
    for (size_t id = 0; id < textureCache.size(); ++id) {
        if (!unlisted[id]) continue;
        deleteTextureSet(*textureCache[id]);
        textureCache[id].reset();
    }
}

const TextureSet* textureSet(int32_t id) {
    // The result is null both for an id outside the cache and for one that is not loaded.
    if (id < 0 || id >= static_cast<int32_t>(textureCache.size())) return nullptr;
    return textureCache[id].get();
}
