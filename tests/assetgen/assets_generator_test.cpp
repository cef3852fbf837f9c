// The asset generator itself: the same bytes on every run, and the build's copy complete.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/temp_dir.h"

#ifdef ASSETGEN_PATH

namespace fs = std::filesystem;

namespace {

// Relative path -> contents of every file below root.
std::map<std::string, std::string> readTree(const fs::path& root) {
    // Keys are paths relative to the root, so two different temporary roots can be compared file
    // for file; the map's sorted order makes the comparison independent of directory iteration
    // order.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

int runGenerator(const std::string& arguments) {
    int status = std::system((std::string(ASSETGEN_PATH) + " " + arguments + " 2>/dev/null").c_str());
    // Gives the exit code only for a normal exit, and -1 for a signal or other abnormal end, so a
    // crash can never pass as status 0 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(AssetGenerator, TwoRunsWriteIdenticalBytesAndMatchTheBuildsCopy) {
    TempDir first, second;
    ASSERT_EQ(runGenerator(first.path + " album"), 0);
    ASSERT_EQ(runGenerator(second.path + " album"), 0);
    auto a = readTree(first.path), b = readTree(second.path);
    // Without this, two empty outputs would match trivially.
    ASSERT_FALSE(a.empty());
    // Equal counts plus every key of a being found in b means the two sets match exactly.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path;
        EXPECT_TRUE(bytes == other->second) << path << " differs between runs";
    }
    // The dat/ the build placed beside this binary is the same set, file for file.
    auto installed = readTree("dat");
    for (const auto& [path, bytes] : a) {
        // Keys of installed are relative to dat, so each generated path is rebased onto dat the
        // same way before lookup.
        auto copy = installed.find(fs::relative(path, "dat").string());
        ASSERT_NE(copy, installed.end()) << path << " missing beside the tests";
        EXPECT_TRUE(bytes == copy->second) << path << " is stale beside the tests";
    }
}

TEST(AssetGenerator, RefusesUnknownSetsAndMissingArguments) {
    TempDir out;
    EXPECT_EQ(runGenerator(out.path + " no_such_set"), 2);
    EXPECT_EQ(runGenerator(""), 2);
    // A refused run must leave its output directory untouched.
    EXPECT_TRUE(fs::is_empty(out.path));
}

#endif
