// Loaded into a program by startup_bench (LD_PRELOAD): the program's first buffer swap,
// its first drawn frame, writes the moment it returned (CLOCK_MONOTONIC, nanoseconds, one
// line) to the file descriptor named by FIRST_SWAP_FD. The swap itself is SDL's, unchanged.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapBuffers(void) {
    using Swap = void (*)();
    static const Swap sdlSwap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    static bool reported = false;
    if (sdlSwap) sdlSwap();
    if (reported) return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd = std::getenv("FIRST_SWAP_FD");
    if (!fd) return;
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld\n",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (n > 0 && write(std::atoi(fd), line, static_cast<size_t>(n)) < 0) return;
}
