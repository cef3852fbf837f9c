/*
 * Starts the game on any key, whatever its code or character.
 */
#include "engine/frame/title_screen.h"

#include "engine/frame/game_state.h"

void pressAnyKeyToStart(int, int) { startGame(); }
