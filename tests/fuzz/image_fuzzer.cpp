// PNG and JPEG files through the image layer: a picture within the size limits, or nothing.
#include <cstdint>
#include <cstdlib>

#include "engine/gfx/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Image image;
    if (!decodeImage(data, size, image)) {
        if (image.width != 0 || !image.rgba.empty()) std::abort();
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxDecodedSide ||
        image.height > kMaxDecodedSide ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        std::abort();
    return 0;
}
