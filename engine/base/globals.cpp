#include "engine/base/globals.h"

std::atomic<int32_t> appMode{0};
Camera sharedCamera;

void resetGlobals() { appMode = kMenuMode; }
