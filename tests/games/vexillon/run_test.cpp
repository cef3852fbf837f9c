// A whole run's files: the start from the counter and the corpus, the first tower, and the
// end with the complete log.
#include <filesystem>
#include <set>

#include "games/vexillon/vexillon_frame.h"
#include "games/vexillon/vexillon_run.h"
#include "tests/games/vexillon/vexillon_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/frame/frame_state.h"
#include "engine/base/paths.h"
#include "engine/audio/mixer.h"

#include <cstdlib>
#include <unistd.h>

using namespace vexillon;
using vexillon_test::VexillonTest;

namespace {

// Without its corpus the program stops before the game, its window already open, with
// status 1. In a process of its own, since the program opens and closes the platform;
// _exit, so that nothing run at exit can change the status.
TEST_F(VexillonTest, WithoutItsCorpusTheProgramEndsWithStatusOne) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display for the program's window";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir scratch;  // no dat/text/grit.txt in it
    const std::string savedRoot = assetRoot();
    setAssetRoot(scratch.path);
    EXPECT_EXIT(_exit(vexillon::programMain()), ::testing::ExitedWithCode(1), "grit.txt");
    setAssetRoot(savedRoot);
}

std::string lines(int n, const char* prefix = "word") {
    std::string text;
    for (int i = 0; i < n; ++i) text += prefix + std::to_string(1000 + i) + "\n";
    return text;
}

class RunTest : public VexillonTest {
protected:
    RunPaths paths() const { return {dir.file("dat/text/grit.txt"), dir.file("dat/counter"), dir.file("logs")}; }
    void SetUp() override {
        VexillonTest::SetUp();
        std::filesystem::create_directories(dir.file("logs"));
        std::filesystem::create_directories(dir.file("dat/text"));
    }
    void TearDown() override {
        if (typingRunning) endTyping();
        VexillonTest::TearDown();
    }
    TempDir dir;
};

TEST_F(RunTest, TheCounterNumbersTheLogAndMovesOn) {
    struct Case {
        const char* counter;  // nullptr: no counter file
        const char* log;
        const char* next;
    } cases[] = {
        {"7", "input007.txt", "8"},
        {"1234", "input1234.txt", "1235"},
        {"-3", "input-03.txt", "-2"},
        {"12abc", "input012.txt", "13"},
        {nullptr, "input000.txt", "1"},
        {"", "input000.txt", "1"},
        {"seven", "input000.txt", "1"},
        {"99999999999999999999", "input000.txt", "1"},
    };
    dir.write("dat/text/grit.txt", lines(300));
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.file("logs"));
        std::filesystem::create_directories(dir.file("logs"));
        std::filesystem::remove(dir.file("dat/counter"));
        if (c.counter) dir.write("dat/counter", c.counter);
        ASSERT_TRUE(beginTyping(paths()));
        EXPECT_EQ(logPath(), dir.file("logs/") + c.log);
        EXPECT_EQ(readFileBytes(dir.file("dat/counter")), c.next) << "written at the start, before any word";
        EXPECT_TRUE(std::filesystem::exists(logPath()));
        endTyping();
    }
}

// A run starts from the same camera, tower and music clock whatever the last one left:
// the eye at (24, 0, 2) looking at (0, 0, 6), where the first word drops; no zoom or turn;
// a floor of 12 cells of 2 units; the music on its first beat.
TEST_F(RunTest, EveryRunStartsFromTheSameCameraAndTower) {
    dir.write("dat/text/grit.txt", lines(300));
    for (int run = 0; run < 2; ++run) {
        cameraEye = {1, 2, 3};
        cameraFocus = dropPoint = {4, 5, 60};
        cameraZoom = 9;
        cameraAzimuth = cameraElevation = 0.5f;
        towerScale = 3.5f;
        towerRange = 40;
        musicClock.store(12345);
        ASSERT_TRUE(beginTyping(paths()));
        EXPECT_EQ(musicClock.load(), 0u) << "the run's music starts on its first beat";
        const struct {
            const char* what;
            Vec3 got, expected;
        } places[] = {{"eye", cameraEye, {24, 0, 2}}, {"focus", cameraFocus, {0, 0, 6}}, {"drop point", dropPoint, {0, 0, 6}}};
        for (const auto& p : places) {
            EXPECT_FLOAT_EQ(p.got.x, p.expected.x) << p.what;
            EXPECT_FLOAT_EQ(p.got.y, p.expected.y) << p.what;
            EXPECT_FLOAT_EQ(p.got.z, p.expected.z) << p.what;
        }
        EXPECT_EQ(cameraZoom, 0);
        EXPECT_EQ(cameraAzimuth, 0);
        EXPECT_EQ(cameraElevation, 0);
        EXPECT_EQ(towerScale, 2);
        EXPECT_EQ(towerRange, 12);
        endTyping();
    }
}

// The program's own files: the corpus and the counter under the asset root, the logs in
// the directory it runs in.
TEST_F(RunTest, TheProgramReadsItsCorpusAndCounterUnderTheAssetRoot) {
    const RunPaths p = defaultRunPaths();
    EXPECT_EQ(p.corpus, assetPath("dat/text/grit.txt"));
    EXPECT_EQ(p.counter, assetPath("dat/counter"));
    EXPECT_EQ(p.logDir, ".");
}

TEST_F(RunTest, AnEarlierRunsLogIsNeverOverwritten) {
    dir.write("dat/text/grit.txt", lines(300));
    dir.write("dat/counter", "4");
    dir.write("logs/input004.txt", "the words of another run\n");
    ASSERT_TRUE(beginTyping(paths()));
    EXPECT_EQ(runNumber(), 5);
    EXPECT_EQ(readFileBytes(dir.file("dat/counter")), "6");
    endTyping();
    EXPECT_EQ(readFileBytes(dir.file("logs/input004.txt")), "the words of another run\n");
}

TEST_F(RunTest, WithoutACorpusNothingStarts) {
    dir.write("dat/counter", "3");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(beginTyping(paths()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(dir.file("dat/text/grit.txt")), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line";
    EXPECT_FALSE(typingRunning);
    EXPECT_EQ(readFileBytes(dir.file("dat/counter")), "3") << "no run number spent";
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("logs"))) << "no empty log left behind";
}

TEST_F(RunTest, TheFirstTowerHas166LinesCloseAtTheBottom) {
    dir.write("dat/text/grit.txt", lines(300));
    ASSERT_TRUE(beginTyping(paths()));
    EXPECT_TRUE(typingRunning);
    EXPECT_EQ(blockCount(), 166);
    std::multiset<float> heights;
    for (auto& b : wordBlocks) {
        EXPECT_TRUE(b->corpus);
        heights.insert(b->position.z);
    }
    EXPECT_FLOAT_EQ(*heights.begin(), 0.5f);
    EXPECT_FLOAT_EQ(*heights.rbegin(), 198);
    EXPECT_EQ(std::count_if(heights.begin(), heights.end(), [](float h) { return h < 40; }), 79);
    EXPECT_EQ(std::count_if(heights.begin(), heights.end(), [](float h) { return h >= 40 && h < 80; }), 40);
    EXPECT_EQ(std::count_if(heights.begin(), heights.end(), [](float h) { return h >= 80 && h < 120; }), 20);
    EXPECT_EQ(heights.count(120), 1u);
    EXPECT_EQ(gamePhase.load(), kTyping);
    EXPECT_FLOAT_EQ(cameraFocus.z, 6);
    EXPECT_FLOAT_EQ(dropPoint.z, 6);
    EXPECT_FLOAT_EQ(cameraEye.x, 24);
    EXPECT_EQ(readFileBytes(logPath()), "") << "nothing logged yet";
}

TEST_F(RunTest, AShortCorpusRunsOutWhileTheTowerIsBuilt) {
    dir.write("dat/text/grit.txt", lines(10));
    ASSERT_TRUE(beginTyping(paths()));
    EXPECT_EQ(blockCount(), 10);
    EXPECT_EQ(gamePhase.load(), kTyping) << "the start sets phase 0 again";
    EXPECT_EQ(readFileBytes(logPath()), "\n\n----------\n\n");
    typingGameBeat();  // the first beat finds the corpus used up again
    EXPECT_EQ(gamePhase.load(), kSinking);
    EXPECT_EQ(readFileBytes(logPath()), "\n\n----------\n\n\n\n----------\n\n");
}

TEST_F(RunTest, TheLogHoldsEveryTypedWordAndEndsWithALineEnd) {
    dir.write("dat/text/grit.txt", lines(400));
    ASSERT_TRUE(beginTyping(paths()));
    for (const char* w : {"alpha", "Beta", "g4mma"}) type(w);
    onEscapeKey();
    gamePhase.store(kMonsters);
    type("QUIT");
    EXPECT_TRUE(quitRequested);
    const std::string path = endTyping();
    EXPECT_FALSE(typingRunning);
    EXPECT_TRUE(wordBlocks.empty());
    EXPECT_EQ(path, dir.file("logs/input000.txt"));
    const std::string log = readFileBytes(path);
    // Words of one quick run share a line, broken about one time in eight.
    std::string firstPart = log.substr(0, log.find("\n\n----------\n\n"));
    for (char& c : firstPart) {
        if (c == '\n') c = ' ';
    }
    EXPECT_EQ(firstPart, "alpha Beta g4mma");
    EXPECT_EQ(log.substr(log.find("----------")), "----------\n\nQUIT\n");
}

TEST_F(RunTest, ThousandsOfCorpusLinesGiveAThousandAtMost) {
    dir.write("dat/text/grit.txt", lines(3000));
    ASSERT_TRUE(beginTyping(paths()));
    EXPECT_EQ(blockCount(), 166);
    int beats = 0;
    while (gamePhase.load() == kTyping && beats < 2000) {
        typingGameBeat();
        ++beats;
    }
    EXPECT_EQ(beats, 835) << "834 more lines fall, the next beat finds none";
    endTyping();
}

}  // namespace
