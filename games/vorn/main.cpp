// vorn: the colour-board puzzle "The Crooked Lamp of Vorn", a silent standalone game on an
// older state of the shared engine.
#include "engine/frame/main_loop.h"
#include "games/vorn/vorn_profile.h"

int main(int, char**) {
    installProfile(vornProfile());
    return programMain();
}
