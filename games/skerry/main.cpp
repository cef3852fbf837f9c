// skerry: the standalone Skerry, played with the mouse from its own title scene.
#include "games/skerry/skerry_frame.h"

int main(int, char**) { return skerry::skerryMain(); }
