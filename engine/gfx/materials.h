// The palette of lit materials a game picks from inside its draw.
#pragma once
#include <cstdint>

struct Material {
    float ambient[4], diffuse[4], specular[4];
    float shininess;
};

constexpr int32_t kMaterialCount = 13;
extern const Material materialPalette[kMaterialCount];

// Makes material index 0..12 of the palette current for lit drawing; other indices
// change nothing.
void setMaterial(int32_t index);
