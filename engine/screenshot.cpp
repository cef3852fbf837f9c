// Placeholder until screenshots land.
#include "screenshot.h"

int32_t screenshotCounter = 0;
namespace {
// Cleared after every takePendingScreenshot, whether or not it saved.
bool pending = false;
}
void requestScreenshot() { pending = true; }
void takePendingScreenshot() {
    if (pending) saveScreenshot();
    pending = false;
}
// Only advances the counter.
void saveScreenshot() { screenshotCounter += 1; }
