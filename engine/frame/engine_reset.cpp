#include "engine/frame/engine_reset.h"

#include "engine/base/globals.h"
#include "engine/gfx/screen.h"

void resetEngineState() {
    resetGlobals();
    resetScreenState();
}
