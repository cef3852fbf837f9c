// The engine's core as a game sees it. A game includes this header, engine/gfx/gfx.h and
// engine/audio/audio.h; the engine's other headers are its own and say so ("Local to the
// engine"). A program's main and launcher also use engine/core/profile.h (the hooks and
// settings it fills before start-up) and engine/core/main_loop.h (start-up, the loop,
// shutdown).
#pragma once

#include "engine/core/file_read.h"     // readRegularFile: a program's own files, never waiting on one
#include "engine/core/file_replace.h"  // replaceFile: a file written whole or not at all
#include "engine/core/game_state.h"  // GameState and Camera; startGame and leaveState
#include "engine/core/globals.h"     // the screen, appMode, menuSelection, gamePhase, setClearMode
#include "engine/core/id_list.h"     // how id lists are passed
#include "engine/core/math_util.h"   // angles, vectors, fastSqrt
#include "engine/core/paths.h"       // assetPath: files under dat/
#include "engine/core/rng.h"         // the one random generator
#include "engine/core/vec.h"
#include "engine/platform/keys.h"  // the key codes keyDown and keyUp receive
