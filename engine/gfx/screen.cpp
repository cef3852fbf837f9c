/*
 * Holds the global screen size, the scales derived from it and the startup video options, and
 * resets them all from videoSettings.
 */
#include "engine/gfx/screen.h"

#include "engine/base/audio_lock.h"
#include "engine/gfx/video_profile.h"

float screenWidth = 1280, screenHeight = 1024, aspectRatio = 1.25f, lineScale = 1, widthScale = 1;
bool windowed = false, multisampleEnabled = true;
int32_t clearMode = 0;
float trailAlpha = 0.15f;

void setClearMode(ClearMode mode) {
    AudioLock lock;
    clearMode = mode;
}

void setScreenSize(float width, float height) {
    screenWidth = width;
    screenHeight = height;
    aspectRatio = width / height;
    switch (videoSettings.lineScaleFrom) {
        // 0.0009765625 is 1/1024, so a height of 768 gives a lineScale of 0.75.
        case LineScaleFrom::Height: lineScale = height * 0.0009765625f; break;
        case LineScaleFrom::Width: lineScale = width * 0.0009765625f; break;
        case LineScaleFrom::One: lineScale = 1; break;
    }
    // widthScale is relative to a 1280-wide screen, so 1920 gives 1.5.
    widthScale = width / 1280;
}

void resetScreenState() {
    windowed = videoSettings.windowed;
    multisampleEnabled = videoSettings.multisample;
    setScreenSize(1280, 1024);
    clearMode = videoSettings.startClearMode;
    trailAlpha = videoSettings.startTrailAlpha;
}
