// quillorn: the album program, a menu of six games on the shared engine.
#include "launcher.h"
#include "main_loop.h"

int main(int, char**) {
    profile = albumProfile();
    return programMain();
}
