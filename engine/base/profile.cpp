/*
 * The global profile starts as the defaults, with exitProgram calling std::exit.
 */
#include "engine/base/profile.h"

#include <cstdlib>

EngineProfile profile = defaultProfile();

EngineProfile defaultProfile() {
    EngineProfile p;
    p.hooks.exitProgram = [](int status) { std::exit(status); };
    return p;
}
