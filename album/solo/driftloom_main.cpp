// driftloom: the album's DriftLoom on its own, behind a title screen.
#include "album/solo/solo_builds.h"

int main(int, char**) { return soloMain(driftLoomBuild); }
