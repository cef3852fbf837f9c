#include "games/vorn/vorn_profile.h"

#include "games/vorn/vorn.h"

EngineProfile vornProfile() {
    EngineProfile p = defaultProfile();
    p.settings.caption = kVornTitle;
    p.hooks.createGame = [](int) -> GameState* { return new Vorn(); };
    return p;
}
