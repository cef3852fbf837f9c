// A small program on the engine for the end-to-end tests: a state that paints a known
// picture and reports the keys it receives on standard output. Across the top quarter of
// the screen a black panel shows text, a lit model and a texture frame; their regions are
// printed (image rows from the top) so a test can probe a screenshot.
#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>

#include "engine/frame/game_state.h"
#include "engine/frame/frame_state.h"
#include "engine/gfx/screen.h"
#include "engine/frame/main_loop.h"
#include "engine/frame/engine_profile.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/materials.h"
#include "engine/gfx/models.h"
#include "engine/gfx/textures.h"

namespace {

constexpr int32_t kSphere = 0, kWand = 0;

// Pixel rectangles of the panel, y from the bottom as GL counts.
struct Rect {
    float x0, y0, x1, y1;
};

struct PanelLayout {
    Rect panel, text, gap, model, texture;
};

PanelLayout panelLayout() {
    const float w = screenWidth, h = screenHeight;
    const float top = h, bottom = 0.75f * h, size = 0.15f * h;
    const float textScale = size;
    const float textY = bottom + 0.05f * h;
    PanelLayout l;
    l.panel = {0, bottom, w, top};
    l.text = {0.05f * w, textY, 0.05f * w + measureText("HELLO", textScale), textY + textScale};
    l.gap = {l.text.x1 + 0.02f * w, bottom + 0.02f * h, 0.45f * w, top - 0.02f * h};
    l.model = {0.5f * w - size / 2, textY, 0.5f * w + size / 2, textY + size};
    l.texture = {0.8f * w - size / 2, textY, 0.8f * w + size / 2, textY + size};
    return l;
}

void printRect(const char* name, const Rect& r) {
    std::printf(" %s %d %d %d %d", name, static_cast<int>(r.x0), static_cast<int>(screenHeight - r.y1),
                static_cast<int>(r.x1), static_cast<int>(screenHeight - r.y0));
}

float modelRadius(int32_t id) {
    float r = 0;
    if (id < static_cast<int32_t>(modelCache.size()) && modelCache[id])
        for (const ModelObject& o : modelCache[id]->objects)
            for (Vec3 v : o.vertices) r = std::fmax(r, std::sqrt(dot(v, v)));
    return r > 0 ? r : 1;
}

class ProbeState : public GameState {
public:
    ProbeState() {
        useModels({kSphere});
        useTextures({kWand});
    }
    void update() override {
        if (tickCount == 1) {
            std::printf("state running %dx%d\n", static_cast<int>(screenWidth),
                        static_cast<int>(screenHeight));
            const PanelLayout l = panelLayout();
            std::printf("regions");
            printRect("text", l.text);
            printRect("gap", l.gap);
            printRect("model", l.model);
            printRect("texture", l.texture);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    void keyDown(int32_t key, int32_t unicode) override {
        std::printf("key %d %d\n", key, unicode);
        std::fflush(stdout);
        if (key == 'g') green = !green;
    }
    void draw() override {
        setOrtho2D();
        glDisable(GL_DEPTH_TEST);
        // Left half red (green after 'g'), right half blue: easy to probe from outside.
        setColour(green ? 0 : 1, green ? 1 : 0, 0, 1);
        quad(0, 0, screenWidth / 2, screenHeight);
        setColour(0, 0, 1, 1);
        quad(screenWidth / 2, 0, screenWidth, screenHeight);
        drawPanel();
        glEnable(GL_DEPTH_TEST);
    }

private:
    void drawPanel() {
        const PanelLayout l = panelLayout();
        setColour(0, 0, 0, 1);
        quad(l.panel.x0, l.panel.y0, l.panel.x1, l.panel.y1);

        setColour(1, 1, 1, 1);
        glPushMatrix();
        glTranslatef(l.text.x0, l.text.y0, 0);
        drawText("HELLO", l.text.y1 - l.text.y0, 3, false);
        glPopMatrix();

        const TextureSet* wand = textureSet(kWand);
        if (wand) {
            glPushMatrix();
            glTranslatef((l.texture.x0 + l.texture.x1) / 2, (l.texture.y0 + l.texture.y1) / 2, 0);
            setColour(1, 1, 1, 1);
            drawTextureFrame(*wand, (l.texture.x1 - l.texture.x0) / 2, 0);
            glPopMatrix();
        }

        drawModelIn(l.model);
        setOrtho2D();
    }

    // The sphere, lit, filling its square through a viewport of its own.
    void drawModelIn(const Rect& r) {
        glViewport(static_cast<GLint>(r.x0), static_cast<GLint>(r.y0),
                   static_cast<GLsizei>(r.x1 - r.x0), static_cast<GLsizei>(r.y1 - r.y0));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const float radius = modelRadius(kSphere);
        gluPerspective(40, 1, 0.05 * radius, 10 * radius);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -3.2f * radius);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_LIGHTING);
        setMaterial(6);
        drawModel(kSphere);
        glDisable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, static_cast<GLsizei>(screenWidth), static_cast<GLsizei>(screenHeight));
    }

    static void quad(float x0, float y0, float x1, float y1) {
        glBegin(GL_QUADS);
        glVertex2f(x0, y0);
        glVertex2f(x1, y0);
        glVertex2f(x1, y1);
        glVertex2f(x0, y1);
        glEnd();
    }
    bool green = false;
};

void drawMenu() {
    setOrtho2D();
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glTranslatef(screenWidth / 2, screenHeight / 2, 0);
    drawText("MENU", 60 * lineScale, 4, true);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

int main() {
    videoSettings.caption = "enginetest";
    // One model and one texture set of the album's generated assets, beside the program.
    videoSettings.modelTable = {{"sphere", {}}};
    videoSettings.textureTable = {{"wand", 1, kPngFormat}};
    frameHooks.createGame = [](int index) -> GameState* {
        return index == 0 ? new ProbeState : nullptr;
    };
    frameHooks.drawMenu = drawMenu;
    initEngine();
    startGame();
    std::printf("started\n");
    std::fflush(stdout);
    runMainLoop();
    shutdownEngine();
    std::printf("clean exit\n");
    return 0;
}
