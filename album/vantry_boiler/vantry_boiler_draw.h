// VantryBoiler's drawing: the class's draw methods are in vantry_boiler_draw.cpp with
// these, the GL side of the read-back layer the rules use on every beat.
#pragma once
#include <cstdint>

// Each is a no-op without a GL context.
uint32_t createReadBackTexture();
void deleteReadBackTexture(uint32_t texture);
// The kReadBackSize square block whose lower-left pixel is (x0, y0), as RGBA.
void readBackBlock(int x0, int y0, uint8_t* pixels);
