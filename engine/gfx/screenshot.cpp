#include "engine/gfx/screenshot.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/base/globals.h"
#include "engine/base/profile.h"
#include "engine/gfx/image.h"
#include "engine/platform/window.h"

int32_t screenshotCounter = 0;

namespace {

// Presses since the last frame: each one saves a file of its own.
int32_t pendingShots = 0;

// The finished frame in the back buffer, top row first; false without a window.
bool readBackBuffer(Image& image) {
    if (!videoReady()) return false;
    const int width = static_cast<int>(screenWidth), height = static_cast<int>(screenHeight);
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (!imageFromPixels(width, height, pixels.data(), image)) return false;
    flipImage(image);
    return true;
}

// A file that cannot be written is said so in one line; the game goes on.
void writeScreenshot(const Image& image) {
    const std::string name = screenshotFileName(screenshotCounter);
    std::string problem;
    const bool saved = profile.settings.video.screenshotFormat == ScreenshotFormat::Tga
                           ? saveTga(image, name, &problem)
                           : savePng(image, name, &problem);
    if (!saved) {
        std::fprintf(stderr, "%s: cannot save %s: %s\n", profile.settings.caption.c_str(), name.c_str(),
                     problem.c_str());
    }
}

}  // namespace

std::string screenshotFileName(int32_t number) {
    return "screen" + std::to_string(number) +
           (profile.settings.video.screenshotFormat == ScreenshotFormat::Tga ? ".tga" : ".png");
}

void requestScreenshot() {
    if (pendingShots < INT32_MAX) ++pendingShots;
}

void takePendingScreenshot() {
    if (pendingShots == 0) return;
    Image image;
    const bool read = readBackBuffer(image);
    for (; pendingShots > 0; --pendingShots) {
        if (read) writeScreenshot(image);
        screenshotCounter += 1;
    }
}

void saveScreenshot() {
    Image image;
    if (readBackBuffer(image)) writeScreenshot(image);
    screenshotCounter += 1;
}

void resetScreenshots() {
    pendingShots = 0;
    screenshotCounter = 0;
}
