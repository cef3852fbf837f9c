// vexillon: a typing toy in which typed words become blocks of text on a tower.
#include "games/vexillon/vexillon_frame.h"
#include "games/vexillon/vexillon_profile.h"

int main(int, char**) {
    installProfile(vexillonProfile());
    return vexillon::programMain();
}
