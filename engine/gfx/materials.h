// The palette of lit materials games pick with setMaterial (draw.h).
#pragma once
#include <cstdint>

struct Material {
    float ambient[4], diffuse[4], specular[4];
    float shininess;
};

constexpr int32_t kMaterialCount = 13;
extern const Material materialPalette[kMaterialCount];
