// The title screen of the standalone programs with one game (ferrite, vorn): the game's
// title, the credit and "press any key", shown while no game runs. Its loading card is
// showTitleCard (title_card.h), which the games' constructors call with their title; the
// key that leaves it is the frame's (engine/frame/title_screen.h).
#pragma once

// The drawMenu hook's drawing, after clearFrame: a pixel projection (depth -40..40)
// centred on the window and scaled by its height / 768; the title in white, the credit
// "Tam Orrel" in grey, "press any key" in light grey. Main thread, once a frame.
void drawPressAnyKeyTitle(const char* title);
