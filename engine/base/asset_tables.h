// Rows of the model and texture tables: what each asset id names. A program's tables are
// part of its profile's settings (the album's: album/album_settings.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// File formats of texture frames.
constexpr int32_t kPngFormat = 0x101;
constexpr int32_t kJpegFormat = 0x102;

struct ModelInfo {
    std::string name;               // "dat/models/<name>.ac"; empty for a built model
    std::function<void()> builder;  // issues the GL commands of a built model
};

struct TextureInfo {
    std::string name;
    int32_t frameCount = 0;
    int32_t format = kPngFormat;
};
