// scorchpile: a timed first-person chase across a block height map.
#include "engine/frame/main_loop.h"
#include "engine/frame/engine_profile.h"
#include "games/scorchpile/scorchpile_profile.h"

int main() {
    installProfile(scorchpile::scorchpileProfile());
    return programMain();
}
