// scorchpile: a timed first-person chase across a block height map.
#include "engine/frame/main_loop.h"
#include "engine/base/profile.h"
#include "games/scorchpile/scorchpile_profile.h"

int main() {
    profile = scorchpile::scorchpileProfile();
    return programMain();
}
