// The window, its GL context and the cursor and keyboard settings that go with them.
// With events.h, timer.h and audio_device.h this is the engine's only door to the system
// (the files of engine/platform/ are the only ones that include SDL). Every function
// runs on the main thread.
#pragma once
#include <string>

// Start-up and shutdown.

// initEngine, before anything that needs a window: starts the timer, audio and video,
// names the window, shows the cursor and has key presses carry the character they type.
// Without a usable display it says why in one line and ends the program (status 1).
void openPlatform(const std::string& caption);
// Video alone, without the caption, cursor or key settings: for the tests and benchmarks
// that draw without starting the whole engine. False when there is no display.
bool openPlatformVideo();
// shutdownEngine, last; initVideo before it exits when no video mode can be set.
void closePlatform();

struct DisplaySize {
    int width = 0, height = 0;
};
// initVideo, before the first mode is set: the desktop's size, zeros when unknown.
DisplaySize desktopSize();
// initVideo: a double-buffered GL window that waits for the display's refresh, full
// screen or not, with a 4-sample visual or none. False when the system cannot give it.
bool setVideoMode(int width, int height, bool fullscreen, bool multisample);
// Why the last call failed, for the message a program prints before it gives up.
const char* platformError();

// While the program runs. Each is a no-op until a mode is set (setVideoReady), so game
// rules and state switching run without a window.

bool videoReady();
// initVideo once the mode is set; tests that open a window of their own.
void setVideoReady(bool ready);
// drawFrame after each frame; startGame and the loading card.
void swapBuffers();
// startGame hides the cursor for the game; leaveState shows it again for the menu.
void setCursorVisible(bool visible);
// leaveState: a held key repeats after 500 ms, every 30 ms.
void enableKeyRepeat();
