// The finished back buffer read back and hashed (64-bit FNV-1a), for the tools that prove a
// faster way of drawing a scene draws the same pixels: equal pictures, equal lines.
#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"

inline uint64_t fnv1a(const std::vector<unsigned char>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Reads the back buffer (GL_RGB or GL_RGBA rows) into pixels and returns its hash.
inline uint64_t hashBackBuffer(GLenum format, std::vector<unsigned char>& pixels) {
    const size_t w = static_cast<size_t>(screenWidth), h = static_cast<size_t>(screenHeight);
    pixels.resize(w * h * (format == GL_RGBA ? 4 : 3));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), format, GL_UNSIGNED_BYTE, pixels.data());
    return fnv1a(pixels);
}
