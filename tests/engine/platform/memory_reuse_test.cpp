#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/video_mode.h"

namespace {

// The platform's start-up, display or not, leaves freed memory with the program: a heap
// grown by many blocks (each below the size the C library maps apart) and then emptied
// keeps its size, so the next frame's blocks need no new pages from the system.
TEST(MemoryReuse, FreedMemoryStaysWithTheProgramAfterStartUp) {
    openPlatformVideo();
    std::vector<void*> blocks;
    blocks.reserve(256);
    for (int i = 0; i < 256; ++i) blocks.push_back(std::malloc(64 << 10));
    const void* grown = sbrk(0);
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) std::free(*b);
    EXPECT_EQ(sbrk(0), grown);
}

}  // namespace
