// skerry's program frame, composed from the engine's pieces: start-up with the options
// file, a loop of events, 16 ms ticks of the one game, frames drawn only when a tick ran
// and the window kept its focus, the game replaced after a frame that asked for it, and
// shutdown. Main thread.
#pragma once
#include "engine/frame/main_loop.h"
#include "games/skerry/skerry_game.h"

namespace skerry {

// The game that runs now (one always does between start-up and shutdown); null outside.
Game* currentGame();
// A fresh game in the title scene in place of the current one: the old one shows the
// cursor as it goes, the new one hides it.
void replaceGame();
// Ends the game and shows the cursor.
void endGame();

// One input event: Escape quits in the title and otherwise starts the piece over, Print
// Screen asks for a screenshot, the mouse goes to the game. A key while the focus was
// lost only brings it back. Returns false for the window's close, which ends the loop.
bool handleEvent(const InputEvent& event);

// Start-up, the loop until Escape in the title or the window's close, shutdown; returns
// the exit status.
int skerryMain();

}  // namespace skerry
