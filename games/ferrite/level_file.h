// The level file, "dat/text/hfv.txt": four sections (cubes, nodes, items, gates), each a
// count and that many records, read as whitespace-separated tokens and written one count
// or record per line in the "C" locale. The game reads it when it starts and writes it
// back when it ends, so the editor's work is there at the next start.
//
// A level that did not read completely is never written back: the player's file stays as
// it was. Writing goes to a temporary file beside it that replaces the old one only once
// it is whole on disk.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "games/ferrite/level.h"

// Relative to the asset root.
constexpr const char* kLevelFile = "dat/text/hfv.txt";
// More records than this in one section is taken for a damaged count.
constexpr int64_t kMaxSectionRecords = 1000000;
// A node's word is one whitespace-free token; an empty word (the editor's new nodes) is
// written as this, which reads back as empty.
constexpr const char* kEmptyWordToken = "-";

struct LevelRead {
    Level level;            // the records read whole, up to the first problem
    bool complete = false;  // every section read and nothing after the last
    bool missing = false;   // no file at all: an empty level, complete
    std::string problem;    // what stopped the reading, when not complete
};

// mathFrames: the frame count the cubes draw their face frames from (LevelCube).
LevelRead readLevel(std::istream& in, int32_t mathFrames);
LevelRead readLevelText(const std::string& text, int32_t mathFrames);
LevelRead loadLevelFile(const std::string& path, int32_t mathFrames);

void writeLevel(std::ostream& out, const Level& level);
std::string levelText(const Level& level);
// Writes the level to path through path + ".tmp": flushed to disk, then renamed over the
// old file. On failure the old file is untouched, the temporary removed, and problem says
// why.
bool saveLevelFile(const std::string& path, const Level& level, std::string& problem);
