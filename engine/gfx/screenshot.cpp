#include "engine/gfx/screenshot.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "engine/gfx/screen.h"
#include "engine/gfx/video_profile.h"
#include "engine/gfx/image.h"
#include "engine/platform/window.h"

int32_t screenshotCounter = 0;

namespace {

// Presses since the last frame: each one saves a file of its own.
int32_t pendingShots = 0;

// For the end-to-end tests, off unless ENGINE_SHOT_HISTORY=K (1 to 8) is in the
// environment: the last K frames drawn are kept, and each screenshot also saves them as
// frame<n>-<j>.tga (j = 1 the frame drawn just before screen<n>), so a test can see a mark
// that lived for a frame or two between its input and the screenshot it asked for. TGA,
// uncompressed: saving them costs the frame little.
constexpr int32_t kMaxHistory = 8;
std::deque<Image> history;

int32_t historyLength() {
    static const int32_t length = [] {
        const char* value = std::getenv("ENGINE_SHOT_HISTORY");
        if (!value) return 0;
        const int k = std::atoi(value);
        return k < 0 ? 0 : k > kMaxHistory ? kMaxHistory : k;
    }();
    return length;
}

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
    const bool saved = videoSettings.screenshotFormat == ScreenshotFormat::Tga
                           ? saveTga(image, name, &problem)
                           : savePng(image, name, &problem);
    if (!saved) {
        std::fprintf(stderr, "%s: cannot save %s: %s\n", videoSettings.caption.c_str(), name.c_str(),
                     problem.c_str());
    }
}

// The kept frames, newest first, beside screenshot `number`.
void writeHistory(int32_t number) {
    int32_t j = 1;
    for (auto it = history.rbegin(); it != history.rend(); ++it, ++j) {
        const std::string name = "frame" + std::to_string(number) + "-" + std::to_string(j) + ".tga";
        std::string problem;
        if (!saveTga(*it, name, &problem)) {
            std::fprintf(stderr, "%s: cannot save %s: %s\n", videoSettings.caption.c_str(), name.c_str(),
                         problem.c_str());
        }
    }
}

}  // namespace

std::string screenshotFileName(int32_t number) {
    return "screen" + std::to_string(number) +
           (videoSettings.screenshotFormat == ScreenshotFormat::Tga ? ".tga" : ".png");
}

void requestScreenshot() {
    if (pendingShots < INT32_MAX) ++pendingShots;
}

void takePendingScreenshot() {
    const int32_t kept = historyLength();
    if (pendingShots == 0 && kept == 0) return;
    Image image;
    const bool read = readBackBuffer(image);
    for (; pendingShots > 0; --pendingShots) {
        // The kept frames first: once a test sees the screenshot, they are there.
        if (kept > 0) writeHistory(screenshotCounter);
        if (read) writeScreenshot(image);
        screenshotCounter += 1;
    }
    if (kept > 0 && read) {
        history.push_back(std::move(image));
        while (static_cast<int32_t>(history.size()) > kept) history.pop_front();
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
    history.clear();
}
