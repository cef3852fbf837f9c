// The options file: what a file's contents give, what is written back, and that a write
// that fails leaves the old file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/base/paths.h"
#include "games/skerry/skerry_options.h"
#include "tests/support/deadline.h"
#include "tests/support/temp_dir.h"

namespace {

class OptionsFile : public ::testing::Test {
protected:
    void write(const std::string& text) const { dir.write("options", text); }
    std::string contents() const { return readFileBytes(path); }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.path)) found.insert(e.path().filename().string());
        return found;
    }

    TempDir dir;
    const std::string path = dir.file("options");
};

// Each value is read as a stream reads a bool written as a number; the first value that
// is missing or does not read as 0 or 1 turns that setting and every later one off.
TEST_F(OptionsFile, ContentsGiveSettingsAndAreWrittenBackInNormalForm) {
    struct Case {
        std::string text;
        bool sound, multisample, windowed;
        const char* rewritten;
    } cases[] = {
        {"1\n0\n1\n", true, false, true, "1\n0\n1\n"},
        {"1\n0\n", true, false, false, "1\n0\n0\n"},
        {"2\n1\n1\n", false, false, false, "0\n0\n0\n"},
        {"", false, false, false, "0\n0\n0\n"},
        {"\n\n  \t", false, false, false, "0\n0\n0\n"},
        {"0 0 0", false, false, false, "0\n0\n0\n"},
        {"1 1 1", true, true, true, "1\n1\n1\n"},
        // White space of any kind before a value, line ends included, is skipped.
        {"1\r\n0\r\n1\r\n", true, false, true, "1\n0\n1\n"},
        {"\n\n  0\n\t1\n1 trailing words\n", false, true, true, "0\n1\n1\n"},
        {"1 1 1 2", true, true, true, "1\n1\n1\n"},
        // A bad value in the middle takes the later ones with it.
        {"1\n2\n1\n", true, false, false, "1\n0\n0\n"},
        {"0\n-1\n1\n", false, false, false, "0\n0\n0\n"},
        {"1 1 yes", true, true, false, "1\n1\n0\n"},
        {"yes\n1\n1\n", false, false, false, "0\n0\n0\n"},
        {"true 1 1", false, false, false, "0\n0\n0\n"},
        // Numbers as a stream reads them: a sign and leading zeros are part of the number.
        {"+1 00 -0", true, false, false, "1\n0\n0\n"},
        {std::string(40, '0') + "1 0 1", true, false, true, "1\n0\n1\n"},
        // The number ends where its digits do: "1.0" is a 1, then ".0" fails; "0x1" a 0,
        // then "x1" fails; "10" is ten.
        {"1.0 1 1", true, false, false, "1\n0\n0\n"},
        {"0x1 1 1", false, false, false, "0\n0\n0\n"},
        {"1 10 1", true, false, false, "1\n0\n0\n"},
        {"11\n", false, false, false, "0\n0\n0\n"},
        {"1 0 1abc", true, false, true, "1\n0\n1\n"},
        {"99999999999999999999999 1 1", false, false, false, "0\n0\n0\n"},
        {std::string("\0\xff\x01garbage", 10), false, false, false, "0\n0\n0\n"},
    };
    for (const Case& c : cases) {
        write(c.text);
        const skerry::Options o = skerry::loadOptions(path);
        EXPECT_EQ(o.sound, c.sound) << c.text.c_str();
        EXPECT_EQ(o.multisample, c.multisample) << c.text.c_str();
        EXPECT_EQ(o.windowed, c.windowed) << c.text.c_str();
        EXPECT_EQ(contents(), c.rewritten) << c.text.c_str();
        EXPECT_EQ(names(), std::set<std::string>{"options"}) << c.text.c_str();
    }
}

// Nothing to read: the defaults, and nothing written. A missing file goes unsaid; anything
// else in its place is named in one line, and a FIFO or a device is never waited on or
// read through.
TEST_F(OptionsFile, WithoutAFileToReadTheDefaultsHoldAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* said;  // after "Couldn't read <path>: "; nullptr: nothing
        mode_t type;       // what stands at the path afterwards, 0 nothing
    } cases[] = {
        {"no file", [] {}, nullptr, 0},
        {"a directory", [&] { mkdir(path.c_str(), 0755); }, "a directory, not a file", S_IFDIR},
        {"a FIFO", [&] { mkfifo(path.c_str(), 0644); }, "not a regular file", S_IFIFO},
        {"a link to /dev/zero", [&] { symlink("/dev/zero", path.c_str()); }, "not a regular file", S_IFLNK},
    };
    Deadline deadline(30);
    for (const Case& c : cases) {
        std::filesystem::remove_all(path);
        c.arrange();
        testing::internal::CaptureStderr();
        const skerry::Options o = skerry::loadOptions(path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(o.sound) << c.what;
        EXPECT_TRUE(o.multisample) << c.what;
        EXPECT_FALSE(o.windowed) << c.what;
        EXPECT_EQ(said, c.said ? "Couldn't read " + path + ": " + c.said + "\n" : "") << c.what;
        struct stat st;
        EXPECT_EQ(lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0, c.type) << c.what;
        EXPECT_EQ(names(), c.type ? std::set<std::string>{"options"} : std::set<std::string>{}) << c.what;
    }
}

// Only the start of a long file is read; a value that runs into where the reading stopped
// is not taken, as it may go on.
TEST_F(OptionsFile, OnlyTheStartOfALongFileIsRead) {
    write("1 0 1\n" + std::string(1 << 20, 'x'));
    skerry::Options o = skerry::loadOptions(path);
    EXPECT_TRUE(o.sound && !o.multisample && o.windowed);
    EXPECT_EQ(contents(), "1\n0\n1\n");

    write(std::string(skerry::kOptionsReadBytes - 5, ' ') + "1 0 10");
    o = skerry::loadOptions(path);
    EXPECT_TRUE(o.sound && !o.multisample && !o.windowed);
    EXPECT_EQ(contents(), "1\n0\n0\n");
}

// A file its owner made read-only is read and left alone, mode and all; one line says so.
TEST_F(OptionsFile, AReadOnlyFileIsReadButNotRewritten) {
    write("1\n0\n1");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    testing::internal::CaptureStderr();
    const skerry::Options o = skerry::loadOptions(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(o.sound && !o.multisample && o.windowed);
    EXPECT_EQ(contents(), "1\n0\n1");
    EXPECT_EQ(said, "Couldn't write " + path + ": the file is write-protected; it was left as it is\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(OptionsFile, AWriteThatFailsLeavesTheOldFileWhole) {
    struct Off {
        ~Off() { simulateFileWriteFault(FileWriteFault::None); }
    } off;
    for (FileWriteFault fault : {FileWriteFault::ReadOnly, FileWriteFault::Full}) {
        write("1\n0\n1");
        simulateFileWriteFault(fault);
        EXPECT_FALSE(skerry::writeOptionsFile(path, {false, false, false}).written);
        EXPECT_EQ(contents(), "1\n0\n1");
        // Loading still reads the settings; the file stays as it was, and one line says so.
        testing::internal::CaptureStderr();
        const skerry::Options o = skerry::loadOptions(path);
        const std::string said = testing::internal::GetCapturedStderr();
        simulateFileWriteFault(FileWriteFault::None);
        EXPECT_TRUE(o.sound);
        EXPECT_FALSE(o.multisample);
        EXPECT_TRUE(o.windowed);
        EXPECT_EQ(contents(), "1\n0\n1");
        EXPECT_EQ(said.rfind("Couldn't write " + path + ": ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        EXPECT_EQ(names(), std::set<std::string>{"options"});
    }
}

TEST_F(OptionsFile, AWriteReplacesTheFileWhole) {
    write("0\n0\n0\nan older, longer file that must not leave a tail behind\n");
    EXPECT_TRUE(skerry::writeOptionsFile(path, {true, false, true}).written);
    EXPECT_EQ(contents(), "1\n0\n1\n");
    EXPECT_EQ(names(), std::set<std::string>{"options"});
}

// At start-up the program reads dat/options under its asset root and writes it back in
// normal form; the same file elsewhere is not its options file.
TEST_F(OptionsFile, TheProgramStartsWithDatOptionsUnderItsAssetRoot) {
    struct Case {
        const char* file;
        bool sound, multisample, windowed;
        const char* after;  // the file's bytes afterwards
    } const cases[] = {
        {"dat/options", false, true, true, "0\n1\n1\n"},
        {"options", true, true, false, "0 1\n1"},  // not found: the defaults, nothing written
    };
    const std::string root = assetRoot();
    for (const Case& c : cases) {
        TempDir top;
        const std::string at = top.write(c.file, "0 1\n1");
        setAssetRoot(top.path);
        const skerry::Options o = skerry::startupOptions();
        setAssetRoot(root);
        EXPECT_EQ(o.sound, c.sound) << c.file;
        EXPECT_EQ(o.multisample, c.multisample) << c.file;
        EXPECT_EQ(o.windowed, c.windowed) << c.file;
        EXPECT_EQ(readFileBytes(at), c.after) << c.file;
    }
}

}  // namespace
