#include "engine/platform/sdl_start.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The cause of a failed video start: the driver the user named (empty when none) and
// DISPLAY (empty when unset) say it.
std::string videoStartProblem(const std::string& driver, const std::string& display) {
    if (!driver.empty() && driver != "x11") return "video driver \"" + driver + "\" is not available";
    if (display.empty()) return "no X display (DISPLAY is not set)";
    return "cannot open X display \"" + display + "\"";
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
}

}  // namespace

std::string startSdlVideo(uint32_t flags) {
    const std::string driver = variable("SDL_VIDEODRIVER");
    // Without a display SDL falls back to console drivers, one of which takes over the
    // terminal with escape codes; none of them gives an OpenGL window. So unless the user
    // names a driver, only X11 is tried.
    if (driver.empty()) setenv("SDL_VIDEODRIVER", "x11", 1);
    const bool started = SDL_Init(flags) == 0;
    if (driver.empty()) unsetenv("SDL_VIDEODRIVER");  // not for programs this one starts
    if (started) return {};
    SDL_Quit();
    return videoStartProblem(driver, variable("DISPLAY"));
}

void startSdlOrExit(const std::string& program) {
    const std::string problem = startSdlVideo(SDL_INIT_TIMER | SDL_INIT_VIDEO);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), problem.c_str());
        std::exit(1);
    }
    // Audio apart: SDL refuses to start at all when asked for audio without a device.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
}
