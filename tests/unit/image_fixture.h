// Small encoded pictures for tests: PNG through our own image layer, JPEG through
// stb_image_write (the engine has no JPEG writer).
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "image.h"
#include "temp_dir.h"

// A width x height picture: red grows to the right, green upwards from the bottom row,
// blue 77, opaque.
inline Image gradientImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<uint8_t>((height - 1 - y) * 255 / (height > 1 ? height - 1 : 1));
            p[2] = 77;
            p[3] = 255;
        }
    return image;
}

inline std::string pngBytes(const Image& image) {
    TempDir dir;
    const std::string path = dir.file("image.png");
    savePng(image, path);
    return readFileBytes(path);
}

inline std::string jpegBytes(const Image& image, int quality = 90) {
    std::string out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &out, image.width, image.height, 4, image.rgba.data(), quality);
    return out;
}
