// The window while the program runs, on the main thread. Each call is a no-op until a
// video mode is set (the cursor and key repeat: until the platform is open), so game
// rules and state switching run without a window; drawing code that reads pixels back
// checks videoReady first.
#pragma once

bool videoReady();
// initVideo once the mode is set; tests that open a window of their own.
void setVideoReady(bool ready);
// drawFrame after each frame; startGame and the loading card.
void swapBuffers();
// startGame hides the cursor for the game; leaveState shows it again for the title or
// menu; initEngine sets it as the profile says.
void setCursorVisible(bool visible);
// A held key repeats after delayMs, every intervalMs; 0 and 0 turn repeating off.
// initEngine and leaveState, as the profile says.
void setKeyRepeat(int delayMs, int intervalMs);

// What the engine last asked of the cursor and key repeat, window or not (tests).
struct WindowRequests {
    bool cursorVisible = true;
    int repeatDelayMs = 0, repeatIntervalMs = 0;
};
const WindowRequests& windowRequests();
void resetWindowRequests();
