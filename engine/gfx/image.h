// Our image layer: PNG and JPEG files decoded to 32-bit RGBA, and images made from
// read-back pixels saved as PNG or TGA.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Rows top first, four bytes (r, g, b, a) per pixel; rgba.size() == width * height * 4.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Files and images beyond these are refused rather than allocated: decoded files are
// textures, at most 2048 on a side (16 MiB of pixels); read-back images are screens.
constexpr int kMaxDecodedSide = 2048;
constexpr int kMaxImageSide = 16384;
// A 2048 x 2048 RGBA PNG stored without compression, with its row filters and chunks,
// fits; a file larger than that is not a texture of ours.
constexpr size_t kMaxImageFileBytes = size_t{kMaxDecodedSide} * kMaxDecodedSide * 4 + (1u << 20);
// Each JPEG scan costs a pass over the whole image; encoders write ten or so.
constexpr int kMaxJpegScans = 32;

// Decodes a PNG or JPEG file (recognised by its signature, not its name) to RGBA.
bool loadImage(const std::string& path, Image& out);
// The same for bytes in memory.
bool decodeImage(const uint8_t* data, size_t size, Image& out);
// An image of width x height RGBA pixels, copied; false for sizes out of range.
bool imageFromPixels(int width, int height, const uint8_t* rgba, Image& out);
// Turns the image upside down (GL reads rows bottom first).
void flipImage(Image& image);
// The saves write the whole file through replaceFile (engine/base/file_replace.h): a
// save that fails leaves no file of its own and the earlier file of that name as it was,
// returns false and, given `problem`, says why there.
bool savePng(const Image& image, const std::string& path, std::string* problem = nullptr);
// Uncompressed 32-bit TGA.
bool saveTga(const Image& image, const std::string& path, std::string* problem = nullptr);
