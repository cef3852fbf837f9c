// The engine as a game sees it. A game includes this header, engine/gfx/gfx.h and
// engine/audio/audio.h; the engine's other headers are its own and say so ("Local to the
// engine"). A program's main and launcher also use engine/frame/engine_profile.h (the
// hooks and settings it installs before start-up) and engine/frame/main_loop.h (start-up,
// the loop, shutdown).
#pragma once
#include "engine/base/base.h"             // files, maths, rng, paths, id lists
#include "engine/frame/engine_reset.h"    // resetEngineState
#include "engine/frame/frame_drawing.h"   // glitchJitter
#include "engine/frame/frame_state.h"     // appMode, currentState, gamePhase, menuSelection, the pointer
#include "engine/frame/game_state.h"      // GameState; startGame and leaveState
#include "engine/frame/noise_overlay.h"   // setOverlayMode, drawNoiseOverlay
#include "engine/frame/title_screen.h"    // the standalone programs' "press any key" title
#include "engine/platform/keys.h"         // the key codes keyDown and keyUp receive
