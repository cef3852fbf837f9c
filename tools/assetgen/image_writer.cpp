/*
 * Encodes a canvas to PNG with alpha, or to JPEG, entirely in memory. The stb_image_write callback
 * writers pass encoded chunks to collect, which appends them to the Bytes buffer given as context.
 */
#include "tools/assetgen/image_writer.h"

#include <stdexcept>

#include <stb_image_write.h>

namespace assetgen {

namespace {
void collect(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

Bytes writePng(const Canvas& canvas) {
    std::vector<uint8_t> pixels = canvas.rgba8();
    Bytes out;
    // The row stride is width times four bytes, and a zero return from stb throws.
    if (!stbi_write_png_to_func(collect, &out, canvas.width(), canvas.height(), 4, pixels.data(), canvas.width() * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

Bytes writeJpeg(const Canvas& canvas, int quality) {
    std::vector<uint8_t> pixels = canvas.rgb8();
    Bytes out;
    if (!stbi_write_jpg_to_func(collect, &out, canvas.width(), canvas.height(), 3, pixels.data(), quality))
        throw std::runtime_error("JPEG encoding failed");
    return out;
}

}  // namespace assetgen
