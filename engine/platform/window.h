// The window while the program runs, on the main thread. Each call is a no-op until a
// video mode is set, so game rules and state switching run without a window; drawing
// code that reads pixels back checks videoReady first.
#pragma once

bool videoReady();
// initVideo once the mode is set; tests that open a window of their own.
void setVideoReady(bool ready);
// drawFrame after each frame; startGame and the loading card.
void swapBuffers();
// startGame hides the cursor for the game; leaveState shows it again for the menu.
void setCursorVisible(bool visible);
// leaveState: a held key repeats after 500 ms, every 30 ms.
void enableKeyRepeat();
