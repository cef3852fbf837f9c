// Local to the engine; games use engine/platform/window.h.
// Opening the platform and the window's video mode: start-up and shutdown only, on the
// main thread. With window.h, events.h, timer.h and audio_device.h this is the engine's
// only door to the system (the files of engine/platform/ are the only ones that include
// SDL).
#pragma once
#include <string>

// initEngine, before anything that needs a window: starts the timer, audio and video,
// names the window, shows or hides the cursor and has key presses carry the character
// they type. Without a usable display it says why in one line and ends the program
// (status 1).
void openPlatform(const std::string& caption, bool cursorShown);
// Whether openPlatform or openPlatformVideo ran and closePlatform has not.
bool platformOpen();
// Video alone, without the caption, cursor or key settings: for the tests and benchmarks
// that draw without starting the whole engine, on the same display and heap settings as
// the programs. False when there is no display; platformError says why.
bool openPlatformVideo();
// shutdownEngine, last; initVideo before it exits when no video mode can be set.
void closePlatform();

struct DisplaySize {
    int width = 0, height = 0;
};
// initVideo, before the first mode is set: the desktop's size, zeros when unknown.
DisplaySize desktopSize();
// initVideo: a double-buffered GL window, full screen or not, with a 4-sample visual or
// none, whose swap waits for the display's refresh when swapControl is set (skerry and
// vexillon do not ask). False when the system cannot give it.
bool setVideoMode(int width, int height, bool fullscreen, bool multisample, bool swapControl = true);
// Why the last call failed, for the message a program prints before it gives up.
const char* platformError();
