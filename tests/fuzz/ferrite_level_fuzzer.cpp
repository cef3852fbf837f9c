// ferrite's level file: any text either reads whole or is refused; a level that reads
// whole has every type in its table and every index at its place, and writing it and
// reading it again gives the same level text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/ferrite/level_file.h"

namespace {

template <typename List>
void checkIndices(const List& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].index != static_cast<int32_t>(i)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LevelRead read = readLevelText(std::string(reinterpret_cast<const char*>(data), size), 20);
    const Level& level = read.level;
    checkIndices(level.cubes);
    checkIndices(level.nodes);
    checkIndices(level.items);
    checkIndices(level.gates);
    for (const LevelCube& c : level.cubes)
        if (c.kind < 0 || c.kind >= kCubeKindCount) std::abort();
    for (const LevelItem& i : level.items)
        if (i.type < 0 || i.type >= kItemTypeCount) std::abort();
    for (const LevelGate& g : level.gates)
        if (g.type < 0 || g.type >= kGateTypeCount) std::abort();
    if (read.complete != read.problem.empty()) std::abort();
    if (!read.complete) return 0;
    const std::string text = levelText(level);
    const LevelRead again = readLevelText(text, 20);
    if (!again.complete || levelText(again.level) != text) std::abort();
    return 0;
}
