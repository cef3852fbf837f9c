// quillorn: the album program, a menu of six games on the shared engine.
#include "album/launcher.h"
#include "engine/frame/main_loop.h"

int main(int, char**) {
    installProfile(albumProfile());
    return programMain();
}
