// Reads what a screen says: every text drawText is asked for while a TextCapture lives,
// with its scale, line width, centring, the GL colour it is drawn in and where the model
// view puts its origin. Needs a current GL context for the colour and the place (without
// one they read 0).
#pragma once
#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

#include "engine/frame/engine_profile.h"

struct DrawnText {
    std::string text;
    float scale, lineWidth;
    bool centred;
    std::array<float, 4> colour;
    float x, y;  // the model-view origin: where the text starts (or is centred)
    float glLineWidth = 0;  // GL's line width when the text is drawn
};

class TextCapture {
public:
    TextCapture() {
        saved_ = videoHooks.textDrawn;
        videoHooks.textDrawn = [this](const char* text, float scale, float lineWidth, bool centred) {
            DrawnText t{text ? text : "", scale, lineWidth, centred, {}, 0, 0, 0};
            glGetFloatv(GL_CURRENT_COLOR, t.colour.data());
            glGetFloatv(GL_LINE_WIDTH, &t.glLineWidth);
            GLfloat m[16] = {};
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            t.x = m[12];
            t.y = m[13];
            texts.push_back(t);
        };
    }
    ~TextCapture() { videoHooks.textDrawn = saved_; }
    TextCapture(const TextCapture&) = delete;
    TextCapture& operator=(const TextCapture&) = delete;

    // The texts in the order they were drawn.
    std::vector<std::string> words() const {
        std::vector<std::string> out;
        for (const DrawnText& t : texts) out.push_back(t.text);
        return out;
    }
    // The first text drawn that reads exactly so, or null.
    const DrawnText* find(const std::string& text) const {
        for (const DrawnText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    std::vector<DrawnText> texts;

private:
    std::function<void(const char*, float, float, bool)> saved_;
};
