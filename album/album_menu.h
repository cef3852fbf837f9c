// The album's opening menu: six entries, a selection box and the keys that move it.
#pragma once

extern const char* const menuEntries[6];

void drawAlbumMenu();
// Up and Down move the selection; Return and z start the selected entry's game.
void albumMenuKey(int key, int unicode);

// The projection of the menu and the single-game title screens: the origin at the centre
// of the window, y up, one unit a 768th of the window's height.
void applyMenuUnits();
// Text placed at (x, y) in those units.
void menuTextAt(const char* text, float x, float y, float scale, float lineWidth, bool centred);
