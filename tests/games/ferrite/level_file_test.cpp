// The level file: what it reads, how it writes, that damaged files are refused whole,
// and that saving never leaves the player with less than the old file.
#include <functional>

#include "tests/games/ferrite/ferrite_fixture.h"

using namespace ferrite_test;

namespace {

// Read, then written again: the canonical text.
std::string rewritten(const std::string& text) {
    LevelRead read = readLevelText(text, 20);
    EXPECT_TRUE(read.complete) << read.problem;
    return levelText(read.level);
}

}  // namespace

TEST(LevelFile, ReadsAndWritesEachSectionInItsFormat) {
    struct Case {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"nodes only, the other counts 0 on lines of their own", "0 2 0 start 1 2 3 1 x 4 5 6 0 0",
         "0\n2\n0 start 1 2 3\n1 x 4 5 6\n0\n0\n"},
        {"one record of every section", "1\n2 1.5 10 0 -3\n1\n7 w 0 0 0\n1\n3 1 2 3\n1\n3 5 5 8 1 1 1\n",
         "1\n2 1.5 10 0 -3\n1\n7 w 0 0 0\n1\n3 1 2 3\n1\n3 5 5 8 1 1 1\n"},
        {"6 significant digits, exponent below 1e-4 and from 1e6",
         "1 0 0.30000001 100.0 1.234567891 12345678 1 0 w 0.00001 -0.5 1e6 0 0",
         "1\n0 0.3 100 1.23457 1.23457e+07\n1\n0 w 1e-05 -0.5 1e+06\n0\n0\n"},
        {"any whitespace separates tokens", "0\t\n\n1   5 a\r\n-1.5 2.25\t3 0 0 ",
         "0\n1\n5 a -1.5 2.25 3\n0\n0\n"},
        {"the empty file's tokens: an empty level", "0 0 0 0", "0\n0\n0\n0\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(rewritten(c.in), c.out) << c.what;
}

TEST(LevelFile, RecordsKeepTheirListPositionAsIndex) {
    LevelRead read = readLevelText("2 0 1 0 0 0 1 1 5 5 5 0 3 0 1 2 3 1 4 5 6 2 7 8 9 0", 20);
    ASSERT_TRUE(read.complete) << read.problem;
    ASSERT_EQ(read.level.items.size(), 3u);
    for (size_t i = 0; i < read.level.items.size(); ++i) EXPECT_EQ(read.level.items[i].index, static_cast<int32_t>(i));
    EXPECT_EQ(read.level.cubes[1].index, 1);
    EXPECT_EQ(read.level.items[2].type, 2);
    EXPECT_FLOAT_EQ(read.level.items[2].position.z, 9);
}

TEST(LevelFile, TheEditorsEmptyWordReadsBackEmptyAndKeepsTheFileInStep) {
    Level level;
    level.nodes.emplace_back(0, 4, Vec3{1, 2, 3}, "");
    level.nodes.emplace_back(1, 5, Vec3{4, 5, 6}, "named");
    level.items.emplace_back(0, 1, Vec3{7, 8, 9});
    const std::string text = levelText(level);
    EXPECT_EQ(text.find("  "), std::string::npos) << text;
    LevelRead read = readLevelText(text, 20);
    ASSERT_TRUE(read.complete) << read.problem;
    ASSERT_EQ(read.level.nodes.size(), 2u);
    EXPECT_EQ(read.level.nodes[0].word, "");
    EXPECT_EQ(read.level.nodes[1].word, "named");
    EXPECT_FLOAT_EQ(read.level.nodes[1].position.x, 4);
    ASSERT_EQ(read.level.items.size(), 1u);
    EXPECT_FLOAT_EQ(read.level.items[0].position.z, 9);
    EXPECT_EQ(levelText(read.level), text);
}

TEST(LevelFile, CubeFaceFramesAreDrawnAtEveryLoadAndNeverStored) {
    const std::string text = "1\n1 1 0 0 0\n0\n0\n0\n";
    rng.seed(1);
    LevelRead first = readLevelText(text, 20);
    rng.seed(2);
    LevelRead second = readLevelText(text, 20);
    ASSERT_EQ(first.level.cubes.size(), 1u);
    EXPECT_NE(first.level.cubes[0].faceFrames, second.level.cubes[0].faceFrames);
    for (int32_t f : first.level.cubes[0].faceFrames) EXPECT_TRUE(f >= 0 && f < 20);
    EXPECT_EQ(levelText(first.level), text);
    // Without the "math" images there is no frame to draw from.
    LevelRead bare = readLevelText(text, 0);
    for (int32_t f : bare.level.cubes[0].faceFrames) EXPECT_EQ(f, 0);
}

TEST(LevelFile, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // a piece of the problem text
    } cases[] = {
        {"empty", "", "cube count"},
        {"cut in a record", "1\n0 1 0 0", "cube 0"},
        {"cut before the gates", "0 0 0", "gate count"},
        {"a huge count", "99999999999 0 0 0", "out of range"},
        {"a count past the cap", "1000001 0 0 0", "out of range"},
        {"a negative count", "0 -1 0 0", "out of range"},
        {"a count that is not a number", "x 0 0 0", "cube count"},
        {"a cube kind out of range", "1\n3 1 0 0 0\n0\n0\n0\n", "kind 3"},
        {"a negative cube kind", "1\n-1 1 0 0 0\n0\n0\n0\n", "kind -1"},
        {"an item type out of range", "0\n0\n1\n5 0 0 0\n0\n", "type 5"},
        {"a gate type out of range", "0\n0\n0\n1\n4 0 0 0 1 0 0\n", "type 4"},
        {"a field that is not a number", "0\n1\n0 w a 0 0\n0\n0\n", "node 0"},
        {"a node without its word (the editor's old empty word)", "0\n2\n0  1 2 3\n1  4 5 6\n0\n0\n", "item count"},
        {"text after the gates", "0 0 0 0 1", "more text"},
    };
    for (const Case& c : cases) {
        LevelRead read = readLevelText(c.text, 20);
        EXPECT_FALSE(read.complete) << c.what;
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << c.what << ": " << read.problem;
    }
}

TEST(LevelFile, AHugeCountAllocatesNothingBeforeItsRecordsAreThere) {
    // A count just under the cap with no records: the reader stops at the first missing
    // record instead of making room for a million.
    LevelRead read = readLevelText("1000000\n0 1 0 0 0\n", 20);
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.level.cubes.size(), 1u);
    EXPECT_LT(read.level.cubes.capacity(), 1000u);
}

class LevelSave : public FerriteTest {};

TEST_F(LevelSave, MissingFileIsAnEmptyCompleteLevelAndSavingCreatesIt) {
    std::filesystem::create_directories(levelPath().parent_path());
    LevelRead read = loadLevelFile(levelPath().string(), 20);
    EXPECT_TRUE(read.complete);
    EXPECT_TRUE(read.missing);
    EXPECT_EQ(read.level.recordCount(), 0u);
    std::string problem;
    ASSERT_TRUE(saveLevelFile(levelPath().string(), read.level, problem)) << problem;
    EXPECT_EQ(levelOnDisk(), "0\n0\n0\n0\n");
    EXPECT_FALSE(std::filesystem::exists(levelPath().string() + ".tmp"));
}

TEST_F(LevelSave, AFailedWriteLeavesTheOldFileWhole) {
    const std::string old = nineNodes();
    Level bigger = readLevelText(old, 20).level;
    bigger.cubes.emplace_back(0, 0, Vec3{}, 1.0f, 20);
    const std::string tmp = levelPath().string() + ".tmp";
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        // The temporary cannot be created.
        {"the temporary's name is taken by a directory", [&] { std::filesystem::create_directory(tmp); }},
        // The temporary opens but the disk is full: nothing may reach the old file.
        {"the disk is full", [&] { std::filesystem::create_symlink("/dev/full", tmp); }},
    };
    for (const Case& c : cases) {
        writeLevel(old);
        std::filesystem::remove_all(tmp);
        c.arrange();
        std::string problem;
        EXPECT_FALSE(saveLevelFile(levelPath().string(), bigger, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_EQ(levelOnDisk(), old) << c.what;
        std::filesystem::remove_all(tmp);
    }
    // And once the way is clear the new level replaces the old one.
    std::string problem;
    ASSERT_TRUE(saveLevelFile(levelPath().string(), bigger, problem)) << problem;
    EXPECT_EQ(levelOnDisk(), levelText(bigger));
}

TEST_F(LevelSave, AnUnreadableFileIsNotTakenForAMissingOne) {
    std::filesystem::create_directories(levelPath());  // a directory where the file should be
    LevelRead read = loadLevelFile(levelPath().string(), 20);
    EXPECT_FALSE(read.complete);
    EXPECT_FALSE(read.missing);
}
