// lanterndrone: the neuron board game on its own engine state.
#include "engine/frame/main_loop.h"
#include "games/lanterndrone/lanterndrone_profile.h"

int main(int, char**) {
    installProfile(lanterndrone::droneProfile());
    return programMain();
}
