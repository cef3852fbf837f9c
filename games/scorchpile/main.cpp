// scorchpile: a timed first-person chase across a block height map.
#include "engine/core/main_loop.h"
#include "engine/core/profile.h"
#include "games/scorchpile/scorchpile_profile.h"

int main() {
    profile = scorchpile::scorchpileProfile();
    return programMain();
}
