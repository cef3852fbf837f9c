// The window and its GL context as the engine's rules see them. Every call is a no-op
// until a video mode is set, so game rules and state switching run without a window.
#pragma once

bool videoReady();
void setVideoReady(bool ready);
void swapBuffers();
void clearBuffers();
void setCursorVisible(bool visible);
void enableKeyRepeat();
