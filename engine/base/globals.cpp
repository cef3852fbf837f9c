/*
 * Defines appMode starting at 0, which is kMenuMode; resetGlobals puts it back to that value.
 */
#include "engine/base/globals.h"

std::atomic<int32_t> appMode{0};

void resetGlobals() { appMode = kMenuMode; }
