// The loading card: a game's constructor shows it before it loads its assets, so the
// player sees the game's name instead of a frozen frame. Main thread; nothing without a
// window.
#pragma once

// The title large and "loading..." below it, in the text colour (tr, tg, tb) on the
// background (br, bg, bb), swapped to the screen at once.
void showTitleCard(const char* title, float br, float bg, float bb, float tr, float tg,
                   float tb);
