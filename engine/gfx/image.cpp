#include "engine/gfx/image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/file_read.h"
#include "engine/base/file_replace.h"
#include "engine/gfx/png_check.h"

// stb is compiled into this file alone, limited to the two formats our assets use, so
// that no other decoder sees outside files. The decoder is the system's stb_image with the
// fixes of engine/stb_image_fixes.cmake.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS kMaxDecodedSide
#define STBI_MAX_JPEG_SCANS kMaxJpegScans
// Every allocation of the decoder starts zeroed: a damaged JPEG can use a Huffman table it
// never defined, which must then read as empty, not as earlier contents of the heap.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "stb_image_fixed.h"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

bool isPng(const uint8_t* d, size_t n) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return n >= 8 && std::memcmp(d, signature, 8) == 0;
}

bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

bool validSize(int width, int height, int limit = kMaxImageSide) {
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

// Bytes of a stb_image_write encoder, gathered whole before the file is written.
void appendTo(void* context, void* data, int size) {
    if (size > 0) static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool wellFormed(const Image& image) {
    return validSize(image.width, image.height) &&
           image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

// The encoded file replaces the one at path whole, or the old one stays as it was.
template <typename Encode>
bool saveWith(const std::string& path, std::string* problem, Encode encode) {
    std::string bytes;
    if (encode(&bytes) == 0) {
        if (problem) *problem = "the image could not be encoded";
        return false;
    }
    FileReplace r = replaceFile(path, bytes);
    if (!r.written && problem) *problem = std::move(r.problem);
    return r.written;
}

}  // namespace

bool decodeImage(const uint8_t* data, size_t size, Image& out) {
    out = Image{};
    if (!data || size == 0 || size > kMaxImageFileBytes) return false;
    if (!isJpeg(data, size) && !(isPng(data, size) && pngImageChunksFit(data, size)))
        return false;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // Check the declared size before the decoder allocates for it.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
    if (!validSize(width, height, kMaxDecodedSide)) return false;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return false;
    if (validSize(width, height, kMaxDecodedSide)) {
        out.width = width;
        out.height = height;
        out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    }
    stbi_image_free(pixels);
    return out.width > 0;
}

bool loadImage(const std::string& path, Image& out) {
    out = Image{};
    // A file larger than any image of ours is refused without reading it through.
    const FileRead file = readRegularFile(path, kMaxImageFileBytes);
    if (!file.ok) return false;
    return decodeImage(reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size(), out);
}

bool imageFromPixels(int width, int height, const uint8_t* rgba, Image& out) {
    out = Image{};
    if (!rgba || !validSize(width, height)) return false;
    out.width = width;
    out.height = height;
    out.rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

void flipImage(Image& image) {
    if (!wellFormed(image)) return;
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> swap(row);
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image.rgba.data() + top * row;
        uint8_t* b = image.rgba.data() + bottom * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

bool savePng(const Image& image, const std::string& path, std::string* problem) {
    if (!wellFormed(image)) {
        if (problem) *problem = "not a whole image";
        return false;
    }
    return saveWith(path, problem, [&](std::string* bytes) {
        return stbi_write_png_to_func(appendTo, bytes, image.width, image.height, 4, image.rgba.data(),
                                      image.width * 4);
    });
}

bool saveTga(const Image& image, const std::string& path, std::string* problem) {
    if (!wellFormed(image)) {
        if (problem) *problem = "not a whole image";
        return false;
    }
    stbi_write_tga_with_rle = 0;
    return saveWith(path, problem, [&](std::string* bytes) {
        return stbi_write_tga_to_func(appendTo, bytes, image.width, image.height, 4, image.rgba.data());
    });
}
