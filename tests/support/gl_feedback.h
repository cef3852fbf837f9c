// What a drawing hands to GL, read back through GL's feedback mode instead of the pixels:
// a colour shows there even where blending leaves only black of it on screen, and a place
// even where the difference is below a pixel. Each test keeps its own view of the result.
#pragma once
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace gl_feedback {

// One vertex in window coordinates (depth in [0, 1]) with its RGBA colour.
struct Vertex {
    float x, y, z;
    std::array<float, 4> rgba;
};

// GL_POINT_TOKEN, GL_LINE_TOKEN (a reset line too), GL_POLYGON_TOKEN, or a pixel token
// (bitmap, draw or copy pixels), which carries its raster position.
struct Primitive {
    GLenum kind;
    std::vector<Vertex> vertices;
};

// Runs `draw` in feedback mode (GL_3D_COLOR) and returns its primitives in order. The buffer
// holds `floats` values; an overflow or a token GL never sends fails the test.
template <typename Draw>
std::vector<Primitive> capture(Draw&& draw, std::size_t floats = std::size_t(1) << 21) {
    std::vector<GLfloat> buffer(floats);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "the feedback buffer overflowed";
    const std::size_t end = used > 0 ? static_cast<std::size_t>(used) : 0;
    std::vector<Primitive> primitives;
    constexpr std::size_t kVertexFloats = 7;  // x, y, z, r, g, b, a
    for (std::size_t i = 0; i < end;) {
        const auto token = static_cast<GLenum>(std::lround(buffer[i++]));
        std::size_t n = 0;
        GLenum kind = token;
        switch (token) {
            case GL_POLYGON_TOKEN: n = static_cast<std::size_t>(std::lround(buffer[i++])); break;
            case GL_LINE_RESET_TOKEN: kind = GL_LINE_TOKEN; n = 2; break;
            case GL_LINE_TOKEN: n = 2; break;
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN: n = 1; break;
            case GL_PASS_THROUGH_TOKEN: ++i; continue;
            default: ADD_FAILURE() << "feedback token " << token; return primitives;
        }
        if (i + n * kVertexFloats > end) {
            ADD_FAILURE() << "feedback cut off inside a primitive";
            return primitives;
        }
        Primitive p{kind, {}};
        for (std::size_t k = 0; k < n; ++k, i += kVertexFloats) {
            p.vertices.push_back({buffer[i], buffer[i + 1], buffer[i + 2],
                                  {buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]}});
        }
        primitives.push_back(std::move(p));
    }
    return primitives;
}

}  // namespace gl_feedback
