// The level file: what it reads, how it writes (a word byte for byte), that damaged files
// are refused whole, and that saving never leaves the player with less than the old file.
#include <sys/stat.h>

#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "tests/games/ferrite/ferrite_fixture.h"
#include "tests/support/deadline.h"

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
        {"any whitespace separates tokens", "0\t\n\n1   5 a\r\n-1.5\v2.25\t3\f0 0 ",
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

// A face's frame is rng() modulo the number of "math" images: with one image every face
// shows it, with two both come up and never a third.
TEST(LevelFile, CubeFaceFramesStayWithinTheImagesThereAre) {
    std::string text = "10\n";
    for (int i = 0; i < 10; ++i) text += "1 1 0 0 " + std::to_string(i) + "\n";
    text += "0\n0\n0\n";
    for (int32_t images : {1, 2}) {
        rng.seed(7);
        LevelRead read = readLevelText(text, images);
        ASSERT_TRUE(read.complete) << read.problem;
        std::vector<int> seen(static_cast<size_t>(images) + 1, 0);
        for (const LevelCube& cube : read.level.cubes) {
            for (int32_t f : cube.faceFrames) {
                ASSERT_TRUE(f >= 0 && f <= images) << f;
                ++seen[static_cast<size_t>(f)];
            }
        }
        for (int32_t f = 0; f < images; ++f) EXPECT_GT(seen[static_cast<size_t>(f)], 0) << images << " images, frame " << f;
        EXPECT_EQ(seen[static_cast<size_t>(images)], 0) << images << " images: a frame past the last";
    }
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

// A word is every byte up to the next whitespace (space, tab, line feed, vertical tab, form
// feed, carriage return): a NUL, any other control byte, DEL and the bytes of UTF-8 are
// part of it, and the level holding it reads whole, writes back byte for byte and reads
// again the same.
TEST(LevelFile, AWordHoldingAnyNonWhitespaceByteIsWrittenBackAsRead) {
    std::vector<std::pair<std::string, std::string>> words = {
        {"a NUL inside", std::string("ab\0cd", 5)},
        {"a NUL alone", std::string(1, '\0')},
        {"DEL", "a\x7f"},
        {"UTF-8 of two, three and four bytes", "\xc3\xa9t\xc3\xa9\xe6\x97\xa5\xf0\x9f\x94\xa5"},
        {"bytes that are not UTF-8", "\x80\xfe\xff"},
        {"the editor's empty-word sign inside a word", "a-"},
    };
    for (int b = 0x01; b <= 0x1f; ++b) {
        if (b >= 0x09 && b <= 0x0d) continue;  // whitespace: the end of a word
        words.emplace_back("control byte " + std::to_string(b), std::string("sp") + static_cast<char>(b) + "ire");
    }
    for (const auto& [what, word] : words) {
        // The word in the middle of a level, records of every section around it.
        const std::string text = "1\n2 1.5 10 0 -3\n3\n0 a 1 2 3\n7 " + word + " 4 5 6\n1 z 7 8 9\n1\n3 1 2 3\n1\n3 5 5 8 1 1 1\n";
        const LevelRead read = readLevelText(text, 20);
        ASSERT_TRUE(read.complete) << what << ": " << read.problem;
        ASSERT_EQ(read.level.nodes.size(), 3u) << what;
        EXPECT_EQ(read.level.nodes[1].word, word) << what;
        EXPECT_EQ(read.level.nodes[1].value, 7) << what;
        EXPECT_FLOAT_EQ(read.level.nodes[1].position.z, 6) << what;
        EXPECT_EQ(read.level.items.size(), 1u) << what;
        EXPECT_EQ(read.level.gates.size(), 1u) << what;
        const std::string written = levelText(read.level);
        EXPECT_EQ(written, text) << what;
        const LevelRead again = readLevelText(written, 20);
        ASSERT_TRUE(again.complete) << what << ": " << again.problem;
        ASSERT_EQ(again.level.nodes.size(), 3u) << what;
        EXPECT_EQ(again.level.nodes[1].word, word) << what;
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
    const FileReplace saved = saveLevelFile(levelPath().string(), read.level);
    ASSERT_TRUE(saved.written) << saved.problem;
    EXPECT_EQ(levelOnDisk(), "0\n0\n0\n0\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(levelPath().parent_path()),
                            std::filesystem::directory_iterator()), 1)
        << "a temporary file was left";
}

TEST_F(LevelSave, AFailedWriteLeavesTheOldFileWhole) {
    struct Off {
        ~Off() { simulateFileWriteFault(FileWriteFault::None); }
    } off;
    const std::string old = nineNodes();
    Level bigger = readLevelText(old, 20).level;
    bigger.cubes.emplace_back(0, 0, Vec3{}, 1.0f, 20);
    const std::string tmp = levelPath().string() + ".tmp";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool written;
    } cases[] = {
        // The temporary cannot be created.
        {"a folder nobody may write in", [] { simulateFileWriteFault(FileWriteFault::ReadOnly); }, false},
        // The temporary opens but the disk is full: nothing may reach the old file.
        {"the disk is full", [] { simulateFileWriteFault(FileWriteFault::Full, 10); }, false},
        // What stood in the way of the old fixed temporary name no longer does.
        {"a directory at the old temporary name", [&] { std::filesystem::create_directory(tmp); }, true},
        {"a link to /dev/full at the old temporary name", [&] { std::filesystem::create_symlink("/dev/full", tmp); }, true},
    };
    for (const Case& c : cases) {
        writeLevel(old);
        std::filesystem::remove_all(tmp);
        c.arrange();
        const FileReplace saved = saveLevelFile(levelPath().string(), bigger);
        simulateFileWriteFault(FileWriteFault::None);
        EXPECT_EQ(saved.written, c.written) << c.what;
        EXPECT_EQ(saved.problem.empty(), c.written) << c.what;
        EXPECT_EQ(levelOnDisk(), c.written ? levelText(bigger) : old) << c.what;
        std::filesystem::remove_all(tmp);
    }
}

TEST_F(LevelSave, AnUnreadableFileIsNotTakenForAMissingOne) {
    std::filesystem::create_directories(levelPath());  // a directory where the file should be
    LevelRead read = loadLevelFile(levelPath().string(), 20);
    EXPECT_FALSE(read.complete);
    EXPECT_FALSE(read.missing);
}

// A FIFO or a device in the level's place is refused at once, like a damaged file, and
// only so much of a regular file is read.
TEST_F(LevelSave, OnlyARegularFileOfBoundedSizeIsRead) {
    std::filesystem::create_directories(levelPath().parent_path());
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* problem;
    } cases[] = {
        {"a FIFO", [&] { mkfifo(levelPath().c_str(), 0644); }, "cannot be read: not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", levelPath()); },
         "cannot be read: not a regular file"},
        {"a file too large for a level",
         [&] { std::filesystem::resize_file(scratch.write(kLevelFile, "0 0 0 0"), kMaxLevelFileBytes + 1); },
         "cannot be read: larger than"},
    };
    Deadline deadline(30);
    for (const Case& c : cases) {
        std::filesystem::remove(levelPath());
        c.arrange();
        LevelRead read = loadLevelFile(levelPath().string(), 20);
        EXPECT_FALSE(read.complete) << c.what;
        EXPECT_FALSE(read.missing) << c.what;
        EXPECT_EQ(read.problem.rfind(c.problem, 0), 0u) << c.what << ": " << read.problem;
    }
}

// The level file's reader and writer under bounded random mutation of a level, and of the
// files fuzzing found: whatever reads whole writes back as the same level text.
TEST(LevelFile, MutatedLevelsReadWholeOrNotAtAll) {
    const std::string seeds[] = {
        nineNodes("2\n0 1.5 10 0 -3\n2 0.25 1e-05 7 8\n", "2\n0 1 2 3\n4 5 6 7\n", "1\n3 0 0 0 0 1 0\n"),
        // Found by fuzzing: a word holding a NUL, which was written back cut at the NUL.
        std::string("0\n1\n0 a\0b 1 2 3\n0\n0\n", 20),
    };
    const char* words[] = {" ", "\n", "\t", "-", "0", "1", "-1", "9", "99999999999", "1e39", "nan", "inf",
                           "0x10", "\x01", "\x7f", "\xff"};
    std::mt19937 gen(618);
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : gen() % n; };
    for (int i = 0; i < 20000; ++i) {
        std::string text = seeds[i % std::size(seeds)];
        for (int m = 1 + static_cast<int>(pick(4)); m > 0; --m) {
            const size_t at = pick(text.size() + 1);
            switch (pick(4)) {
                case 0: text.insert(at, words[pick(std::size(words))]); break;
                case 1: text.erase(at, 1 + pick(4)); break;
                case 2: text.insert(at, 1, static_cast<char>(pick(256))); break;
                default:
                    if (at < text.size()) text[at] = static_cast<char>(pick(256));
                    break;
            }
        }
        const LevelRead read = readLevelText(text, 20);
        ASSERT_EQ(read.complete, read.problem.empty()) << i;
        if (!read.complete) continue;
        const std::string written = levelText(read.level);
        const LevelRead again = readLevelText(written, 20);
        ASSERT_TRUE(again.complete) << i << ": " << again.problem;
        ASSERT_EQ(levelText(again.level), written) << i;
    }
}
