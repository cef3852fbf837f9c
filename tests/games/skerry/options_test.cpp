// The options file: what a file's contents give, what is written back, and that a write
// that fails leaves the old file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "games/skerry/skerry_options.h"
#include "tests/support/temp_dir.h"

namespace {

class OptionsFile : public ::testing::Test {
protected:
    void write(const std::string& text) const { dir.write("options", text); }
    std::string contents() const { return readFileBytes(path); }
    static bool exists(const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0;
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
        EXPECT_FALSE(exists(path + ".tmp"));
    }
}

TEST_F(OptionsFile, AMissingOrUnreadableFileGivesTheDefaultsAndIsNotCreated) {
    skerry::Options o = skerry::loadOptions(path);
    EXPECT_TRUE(o.sound);
    EXPECT_TRUE(o.multisample);
    EXPECT_FALSE(o.windowed);
    EXPECT_FALSE(exists(path));

    // A directory in the file's place cannot be read as one.
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    o = skerry::loadOptions(path);
    EXPECT_TRUE(o.sound);
    EXPECT_TRUE(o.multisample);
    EXPECT_FALSE(o.windowed);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(OptionsFile, AWriteThatFailsLeavesTheOldFileWhole) {
    write("1\n0\n1");
    // The temporary file cannot be made: a directory stands in its place (this holds for
    // root too, unlike permissions).
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);
    EXPECT_FALSE(skerry::writeOptionsFile(path, {false, false, false}));
    EXPECT_EQ(contents(), "1\n0\n1");
    // Loading still reads the settings; the file stays as it was.
    const skerry::Options o = skerry::loadOptions(path);
    EXPECT_TRUE(o.sound);
    EXPECT_FALSE(o.multisample);
    EXPECT_TRUE(o.windowed);
    EXPECT_EQ(contents(), "1\n0\n1");
}

TEST_F(OptionsFile, AWriteReplacesTheFileWhole) {
    write("0\n0\n0\nan older, longer file that must not leave a tail behind\n");
    EXPECT_TRUE(skerry::writeOptionsFile(path, {true, false, true}));
    EXPECT_EQ(contents(), "1\n0\n1\n");
    EXPECT_FALSE(exists(path + ".tmp"));
}

}  // namespace
