// The level file, "dat/text/hfv.txt": four sections (cubes, nodes, items, gates), each a
// count and that many records, read as whitespace-separated tokens and written one count
// or record per line in the "C" locale. The game reads it when it starts and writes it
// back when it ends, so the editor's work is there at the next start.
//
// Only a regular file is read, never a FIFO or a device, and at most kMaxLevelFileBytes
// of it. Writing goes through replaceFile: a private temporary beside the file replaces
// the old one only once it is whole on disk, a file its owner made read-only or this
// process may not write is left alone, and a link keeps leading to the saved level. A
// file that did not read completely can be kept aside when the level is saved.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/frame/frame.h"
#include "games/ferrite/level.h"

// Relative to the asset root.
constexpr const char* kLevelFile = "dat/text/hfv.txt";
// More records than this in one section is taken for a damaged count.
constexpr int64_t kMaxSectionRecords = 1000000;
// A level file larger than this is not read: a level of hundreds of thousands of records
// fits many times over.
constexpr size_t kMaxLevelFileBytes = 64u << 20;
// A node's word is one token: every byte up to the next whitespace (a NUL, a control byte
// and any byte above 0x7F belong to it), written back byte for byte; an empty word (the
// editor's new nodes) is written as this, which reads back as empty.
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
// Writes the level to path through replaceFile; with keepOld the file that was there
// stays beside it under a name of its own (keptAs). On failure the old file is untouched
// and problem says why.
FileReplace saveLevelFile(const std::string& path, const Level& level, bool keepOld = false);
