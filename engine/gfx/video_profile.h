// What one program's drawing differs in: the window, the GL state, the asset tables and
// the drawing hooks. gfx reads only these; the frame installs them from a program's
// profile (engine/frame/engine_profile.h) before initEngine, and tests reset them between
// cases. The defaults are the engine in its latest state with no program data.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/asset_tables.h"

enum class LineScaleFrom { Height, Width, One };
enum class ScreenshotFormat { Png, Tga };
// The album's 82-glyph stroke font, or the older sets without "/" (81) or "<>/" (79).
enum class FontVariant { Glyphs82, Glyphs81, Glyphs79 };

// The window, the GL state and how frames start. Read by initVideo, clearFrame, drawText,
// setOrtho2D and saveScreenshot.
struct VideoSettings {
    // The window's caption; every program names its window. The album programs and
    // lanterndrone say "quillorn". Screenshots' messages name the program by it too.
    std::string caption;
    // Rows of the asset tables, indexed by id: what useModels and useTextures load.
    std::vector<ModelInfo> modelTable;
    std::vector<TextureInfo> textureTable;
    // A window instead of the full screen, and the 4-sample visual: skerry takes both from
    // its options file. ENGINE_WINDOWED=1 also asks for the window.
    bool windowed = false;
    bool multisample = true;
    // The window's size: the desktop's, capped at these (skerry 1024 x 768).
    int windowedMaxWidth = 640, windowedMaxHeight = 480;
    // Ask for the swap to wait for the display's refresh; skerry and vexillon do not.
    bool swapControl = true;
    // The cursor at start-up (initEngine); lanterndrone hides it from the start.
    bool cursorShownAtStart = true;
    // The film-grain texture is made at start-up and refilled every frame a game runs;
    // lanterndrone, vexillon, vorn and scorchpile have none.
    bool noiseTexture = true;
    // clearMode and trailAlpha as initVideo leaves them: lanterndrone starts on the trail
    // (clear mode 1) at alpha 0.1.
    int32_t startClearMode = 0;
    float startTrailAlpha = 0.15f;
    // The trail clear (clear mode 1) also clears the depth buffer after its quad
    // (lanterndrone).
    bool trailClearsDepth = false;
    // clearFrame switches blending on; scorchpile's leaves it as the frame before did.
    bool clearEnablesBlend = true;
    // What lineScale follows: the screen height; the width in vexillon; 1 in skerry.
    LineScaleFrom lineScaleFrom = LineScaleFrom::Height;
    FontVariant font = FontVariant::Glyphs82;  // the older engine states have fewer glyphs
    float orthoDepth = 40;  // setOrtho2D's depth range is -orthoDepth..orthoDepth; 10 in the older states
    ScreenshotFormat screenshotFormat = ScreenshotFormat::Png;  // TGA in skerry
};

// Drawing code of the program's own that gfx (or the frame's drawing) calls. Unset hooks
// fall back as each says.
struct VideoHooks {
    // After initVideo has set the window and the engine's GL state: the program's own GL
    // state (lanterndrone's additive flat state, skerry's fog and models, vexillon's and
    // scorchpile's differences). Main thread, once at start-up.
    std::function<void()> afterVideo;
    // Draws one end point of a glyph's stroke (glyph units, before drawText's scale); set,
    // drawText issues each glyph as one GL_LINES block through it instead of calling the
    // glyph's display list. Main thread, inside drawText between glBegin and glEnd; it
    // must issue exactly one vertex. lanterndrone's wobbly text.
    std::function<void(float x, float y)> glyphVertex;
    // Sees each text drawText is asked for, with its scale, line width and centring,
    // before it is drawn. Main thread, from drawText. No program sets it: tests read with
    // it what a screen says.
    std::function<void(const char* text, float scale, float lineWidth, bool centred)> textDrawn;
    // The tick count glitchJitter's sine follows; unset, the running state's tick count (0
    // with no state). Main thread, at every glitchJitter call. skerry, which has no
    // GameState, passes its game's tick count.
    std::function<uint32_t()> jitterTicks;
};

// The installed values: the program's, or the defaults.
extern VideoSettings videoSettings;
extern VideoHooks videoHooks;
