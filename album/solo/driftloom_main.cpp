// driftloom: the album's DriftLoom on its own, behind a title screen.
#include "album/solo/solo.h"

int main(int, char**) { return soloMain(driftLoomBuild); }
