/*
 * Reads and writes a level as whitespace-separated text in four sections (cubes, nodes, items,
 * gates), each a count followed by that many records. Both sides use the classic locale, so
 * numbers never depend on the user's locale. Reader wraps the stream and keeps only the first
 * problem. readSections stops at the first failure, keeps the records read so far, and reports
 * complete only when nothing but whitespace follows the last gate. writeLevel emits the layout the
 * reader expects, and loadLevelFile treats a missing file as a complete, empty level.
 */
#include "games/ferrite/level_file.h"

#include <locale>
#include <sstream>

namespace {

// Token reading with the first problem kept; every read after a failure fails too.
class Reader {
public:
    // The classic locale means '.' is the decimal point and no digit grouping is read.
    explicit Reader(std::istream& in) : in(in) { in.imbue(std::locale::classic()); }

    bool count(const char* section, int64_t& n) {
        long long value = 0;
        if (!(in >> value)) return fail(std::string("the ") + section + " count is missing or not a number");
        // Every count is bounded before any record is read, and negative counts are rejected too.
        if (value < 0 || value > kMaxSectionRecords) {
            return fail(std::string("the ") + section + " count " + std::to_string(value) + " is out of range (0 to " +
                        std::to_string(kMaxSectionRecords) + ")");
        }
        n = value;
        return true;
    }
    bool record(const char* section, int64_t i, int32_t& first, Vec3* vectors, int vectorCount,
                float* extra = nullptr, std::string* word = nullptr) {
        // Fields come in writeLevel's order: the integer, the optional float, the optional word,
        // then the vectors. A cube is "kind halfSize x y z", a node "value word x y z", and a gate
        // "type" followed by its centre and its facing.
        bool ok = static_cast<bool>(in >> first);
        if (ok && extra) ok = static_cast<bool>(in >> *extra);
        if (ok && word) ok = static_cast<bool>(in >> *word);
        for (int v = 0; ok && v < vectorCount; ++v) ok = static_cast<bool>(in >> vectors[v].x >> vectors[v].y >> vectors[v].z);
        if (!ok) return fail(std::string(section) + " " + std::to_string(i) + " is cut short or has a field that is not a number");
        return true;
    }
    bool inRange(const char* section, int64_t i, const char* field, int32_t value, int32_t count) {
        if (value >= 0 && value < count) return true;
        return fail(std::string(section) + " " + std::to_string(i) + " has " + field + " " + std::to_string(value) +
                    " (0 to " + std::to_string(count - 1) + ")");
    }
    bool atEnd() {
        in >> std::ws;
        if (in.eof()) return true;
        return fail("there is more text after the last gate");
    }
    bool fail(std::string why) {
        // Only the first message is kept, so reads that fail after it cannot replace the real
        // cause.
        if (problem.empty()) problem = std::move(why);
        return false;
    }

    std::istream& in;
    std::string problem;
};

bool readSections(Reader& r, Level& level, int32_t mathFrames) {
    int64_t n = 0;
    if (!r.count("cube", n)) return false;
    for (int64_t i = 0; i < n; ++i) {
        int32_t kind;
        float halfSize;
        Vec3 p;
        if (!r.record("cube", i, kind, &p, 1, &halfSize) || !r.inRange("cube", i, "kind", kind, kCubeKindCount)) {
            return false;
        }
        // The index is taken from the list size, so it always equals the record's position.
        level.cubes.emplace_back(static_cast<int32_t>(level.cubes.size()), kind, p, halfSize, mathFrames);
    }
    if (!r.count("node", n)) return false;
    for (int64_t i = 0; i < n; ++i) {
        int32_t value;
        std::string word;
        Vec3 p;
        // The word is every byte up to the next whitespace, a NUL, a control byte or a
        // byte of a UTF-8 sequence included: the writer gives each back as it came.
        if (!r.record("node", i, value, &p, 1, nullptr, &word)) return false;
        // The writer's placeholder for an empty word turns back into an empty string.
        if (word == kEmptyWordToken) word.clear();
        level.nodes.emplace_back(static_cast<int32_t>(level.nodes.size()), value, p, std::move(word));
    }
    if (!r.count("item", n)) return false;
    for (int64_t i = 0; i < n; ++i) {
        int32_t type;
        Vec3 p;
        if (!r.record("item", i, type, &p, 1) || !r.inRange("item", i, "type", type, kItemTypeCount)) return false;
        level.items.emplace_back(static_cast<int32_t>(level.items.size()), type, p);
    }
    if (!r.count("gate", n)) return false;
    for (int64_t i = 0; i < n; ++i) {
        int32_t type;
        Vec3 v[2];
        if (!r.record("gate", i, type, v, 2) || !r.inRange("gate", i, "type", type, kGateTypeCount)) return false;
        level.gates.emplace_back(static_cast<int32_t>(level.gates.size()), type, v[0], v[1]);
    }
    return r.atEnd();
}

void writeVec(std::ostream& out, Vec3 v) { out << ' ' << v.x << ' ' << v.y << ' ' << v.z; }

}  // namespace

LevelRead readLevel(std::istream& in, int32_t mathFrames) {
    LevelRead result;
    Reader reader(in);
    // On failure the partly read level is still returned, and problem holds the first cause.
    result.complete = readSections(reader, result.level, mathFrames);
    result.problem = reader.problem;
    return result;
}

LevelRead readLevelText(const std::string& text, int32_t mathFrames) {
    std::istringstream in(text);
    return readLevel(in, mathFrames);
}

LevelRead loadLevelFile(const std::string& path, int32_t mathFrames) {
    const FileRead file = readRegularFile(path, kMaxLevelFileBytes);
    // A missing file counts as a complete level with no records, flagged as missing.
    if (file.missing) {
        LevelRead empty;
        empty.complete = true;
        empty.missing = true;
        return empty;
    }
    if (!file.ok) {
        LevelRead unreadable;
        unreadable.problem = "cannot be read: " + file.problem;
        return unreadable;
    }
    return readLevelText(file.bytes, mathFrames);
}

void writeLevel(std::ostream& out, const Level& level) {
    // The classic locale here matches the one the reader imbues.
    out.imbue(std::locale::classic());
    out << static_cast<unsigned long>(level.cubes.size()) << '\n';
    for (const LevelCube& c : level.cubes) {
        out << c.kind << ' ' << c.halfSize;
        writeVec(out, c.position);
        out << '\n';
    }
    out << static_cast<unsigned long>(level.nodes.size()) << '\n';
    for (const LevelNode& n : level.nodes) {
        // The string itself, not its C form, which would end the word at a NUL.
        out << n.value << ' ';
        // An empty word is written as the placeholder so the reader still finds a token before the
        // position.
        if (n.word.empty()) out << kEmptyWordToken;
        else out << n.word;
        writeVec(out, n.position);
        out << '\n';
    }
    out << static_cast<unsigned long>(level.items.size()) << '\n';
    for (const LevelItem& item : level.items) {
        out << item.type;
        writeVec(out, item.position);
        out << '\n';
    }
    out << static_cast<unsigned long>(level.gates.size()) << '\n';
    for (const LevelGate& g : level.gates) {
        out << g.type;
        writeVec(out, g.centre);
        writeVec(out, g.facing);
        out << '\n';
    }
}

std::string levelText(const Level& level) {
    std::ostringstream out;
    writeLevel(out, level);
    return out.str();
}

FileReplace saveLevelFile(const std::string& path, const Level& level, bool keepOld) {
    return replaceFile(path, levelText(level), keepOld);
}
