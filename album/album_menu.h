// The album's opening menu: six entries, a selection box and the keys that move it.
#pragma once

extern const char* const menuEntries[6];

void drawAlbumMenu();
// Up and Down move the selection; Return and z start the selected entry's game.
void albumMenuKey(int key, int unicode);
