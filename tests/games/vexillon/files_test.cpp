// The run counter, the typed-word log and the corpus: what is read, what is written, and
// that nothing of an earlier run is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "engine/base/rng.h"
#include "games/vexillon/vexillon_files.h"
#include "tests/support/deadline.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

using namespace vexillon;

namespace {

// One integer by stream extraction: what follows its digits does not matter; no number,
// or one out of range, is run 0.
TEST(RunCounter, ReadsOneIntegerAsAStreamDoes) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"7", 7},
        {"1234", 1234},
        {"  42\n", 42},
        {"\n\t 9", 9},
        {"+5", 5},
        {"-3", -3},
        {"007", 7},
        {"2147483646", 2147483646},
        {"12abc", 12},
        {"1 2", 1},
        {"1.5", 1},
        {"0x10", 0},
        {"", 0},
        {"\n", 0},
        {"abc", 0},
        {"-", 0},
        {"+-1", 0},
        {"- 1", 0},
        {"2147483647", 0},  // +1 for the next run would overflow
        {"2147483647abc", 0},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", 0},
        {"99999999999999999999999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRunCounter(c.text), c.value) << "'" << c.text << "'";
}

TEST(RunCounter, ReadsTheFileOrZero) {
    TempDir dir;
    EXPECT_EQ(readRunCounter(dir.file("missing")), 0);
    EXPECT_EQ(readRunCounter(dir.write("seven", "7")), 7);
    EXPECT_EQ(readRunCounter(dir.write("garbage", "\x01\x02zz")), 0);
    EXPECT_EQ(readRunCounter(dir.write("long", std::string(4096, '1'))), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(readRunCounter(dir.path), 0);  // a directory in its place
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vexillon: cannot read the counter " + dir.path + ": a directory, not a file\n");
}

// Only the start of the file is read: a number there counts, whatever follows; one that
// runs into where the reading stopped may go on, and counts as 0.
TEST(RunCounter, OnlyTheStartOfALongFileIsRead) {
    TempDir dir;
    EXPECT_EQ(readRunCounter(dir.write("tail", "12 " + std::string(1 << 20, 'x'))), 12);
    EXPECT_EQ(readRunCounter(dir.write("cut", std::string(kCounterReadBytes - 2, ' ') + "123")), 0);
    EXPECT_EQ(readRunCounter(dir.write("fits", std::string(kCounterReadBytes - 3, ' ') + "123")), 123);
}

// A FIFO or a device in the counter's place is never waited on or read through: run 0,
// and one line says why.
TEST(RunCounter, AFifoOrADeviceIsRunZeroAtOnce) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
    Deadline deadline(20);
    for (const char* name : {"fifo", "zero"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(readRunCounter(dir.file(name)), 0) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "vexillon: cannot read the counter " + dir.file(name) + ": not a regular file\n");
    }
}

// A counter its owner made read-only is left alone, and one line says so; the run still
// has its log.
TEST(RunCounter, AReadOnlyCounterIsNotRewritten) {
    TempDir dir;
    const std::string counter = dir.write("counter", "5");
    ASSERT_EQ(chmod(counter.c_str(), 0444), 0);
    WordLog log;
    testing::internal::CaptureStderr();
    EXPECT_EQ(log.open(dir.path, readRunCounter(counter), counter), 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vexillon: the counter " + counter +
                                                          " was not written: the file is write-protected; it was "
                                                          "left as it is\n");
    EXPECT_EQ(readFileBytes(counter), "5");
    EXPECT_TRUE(log.isOpen());
}

TEST(RunCounter, WritesWithoutLineEndThroughANewFile) {
    TempDir dir;
    const std::string counter = dir.write("counter", "7");
    // A second name for the old file: an in-place rewrite would change what it shows.
    ASSERT_EQ(link(counter.c_str(), dir.file("old").c_str()), 0);
    ASSERT_TRUE(writeRunCounter(counter, 8));
    EXPECT_EQ(readFileBytes(counter), "8");
    EXPECT_EQ(readFileBytes(dir.file("old")), "7");
    // No temporary file is left behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 2);
    ASSERT_TRUE(writeRunCounter(counter, -2));
    EXPECT_EQ(readFileBytes(counter), "-2");
    EXPECT_FALSE(writeRunCounter(dir.file("no/such/dir/counter"), 1));
}

TEST(WordLogName, HasAtLeastThreeDigits) {
    EXPECT_EQ(logNameFor(0), "input000.txt");
    EXPECT_EQ(logNameFor(7), "input007.txt");
    EXPECT_EQ(logNameFor(1234), "input1234.txt");
    EXPECT_EQ(logNameFor(-3), "input-03.txt");
}

TEST(WordLog, TakesTheCounterNumberAndAdvancesTheCounter) {
    TempDir dir;
    const std::string counter = dir.write("dat/counter", "7");
    WordLog log;
    EXPECT_EQ(log.open(dir.path, 7, counter), 7);
    EXPECT_EQ(log.path(), dir.file("input007.txt"));
    EXPECT_EQ(readFileBytes(counter), "8");
    log.close();
    EXPECT_EQ(readFileBytes(log.path()), "\n");
}

TEST(WordLog, NeverReopensAnEarlierRunsLog) {
    TempDir dir;
    const std::string counter = dir.file("counter");
    dir.write("input007.txt", "words of run 7\n");
    dir.write("input008.txt", "words of run 8\n");
    ASSERT_EQ(symlink("nowhere", dir.file("input009.txt").c_str()), 0);  // even a dangling link is taken
    WordLog log;
    EXPECT_EQ(log.open(dir.path, 7, counter), 10);
    EXPECT_EQ(log.path(), dir.file("input010.txt"));
    EXPECT_EQ(readFileBytes(counter), "11");
    EXPECT_EQ(readFileBytes(dir.file("input007.txt")), "words of run 7\n");
    EXPECT_EQ(readFileBytes(dir.file("input008.txt")), "words of run 8\n");
}

TEST(WordLog, WritesTheCounterBeforeCreatingTheLog) {
    TempDir dir;
    const std::string counter = dir.write("counter", "3");
    WordLog log;
    // The log cannot be created, yet the number is spent: the counter went first.
    testing::internal::CaptureStderr();
    EXPECT_EQ(log.open(dir.file("missing-dir"), 3, counter), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create the log"), std::string::npos);
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(log.path().empty());
    EXPECT_EQ(readFileBytes(counter), "4");
    log.word("lost", 0);  // a run without a log still plays
    log.divider();
    log.close();
}

TEST(WordLog, RelativeDirectoryGivesAnAbsolutePath) {
    TempDir dir;
    WorkingDirectory here(dir.path);
    WordLog log;
    EXPECT_EQ(log.open(".", 0, "counter"), 0);
    EXPECT_EQ(log.path(), std::filesystem::canonical(dir.path).string() + "/input000.txt");
    EXPECT_EQ(readFileBytes("counter"), "1");
}

// The log's text for words typed after the given numbers of beats, with the separator
// draws taken from a generator seeded as rng is.
TEST(WordLog, SeparatesWordsBySpacesAndLineEnds) {
    struct Typed {
        const char* word;
        int32_t beats;
    };
    const Typed run[] = {{"first", 3}, {"b", 2}, {"c", 1},  {"d", 16},      {"late", 17},
                         {"e", 0},     {"f", 0}, {"g", 0},  {"h", 0},       {"i", 0},
                         {"j", 0},     {"k", 0}, {"l", 0},  {"Quit7", 0},
                         {"nine", 9},  {"sixteen", 16}, {"m", 1}, {"seventeen", 17}};
    for (uint32_t seed : {1u, 2u, 99u}) {
        TempDir dir;
        WordLog log;
        ASSERT_EQ(log.open(dir.path, 0, dir.file("counter")), 0);
        rng.seed(seed);
        std::mt19937 twin(seed);
        std::string expected;
        bool first = true;
        for (size_t i = 0; i < std::size(run); ++i) {
            if (i == 3) {  // the phase 2 divider, after which a word starts its line
                log.divider();
                expected += "\n\n----------\n\n";
                first = true;
            }
            log.word(run[i].word, run[i].beats);
            if (!first) {
                if (run[i].beats > 16) expected += "\n";
                else expected += (twin() & 7) == 0 ? "\n" : " ";
            }
            first = false;
            expected += run[i].word;
        }
        log.close();
        expected += "\n";
        EXPECT_EQ(readFileBytes(log.path()), expected) << "seed " << seed;
        EXPECT_EQ(rng(), twin()) << "the log draws exactly one number per separator";
    }
}

// A log that can no longer be written (a full disk) says so once, however many words
// follow.
TEST(WordLog, AFailedWriteIsSaidOnce) {
    TempDir dir;
    WordLog log;
    ASSERT_EQ(log.open(dir.path, 0, dir.file("counter")), 0);
    testing::internal::CaptureStderr();
    {
        // The captured stderr is a file too, which the limit leaves room for.
        FileSizeLimit full(4096);
        for (int i = 0; i < 2000; ++i) log.word("word" + std::to_string(i), 20);
        log.divider();
        log.close();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "vexillon: cannot write the log " + log.path() + ": " + std::strerror(EFBIG) +
                        "; the words typed from now on are lost\n");
    EXPECT_LE(readFileBytes(log.path()).size(), 4096u);
}

TEST(WordLog, FlushesEachLineEnd) {
    TempDir dir;
    WordLog log;
    ASSERT_EQ(log.open(dir.path, 0, dir.file("counter")), 0);
    log.word("one", 0);
    log.word("two", 20);  // a line end: "one" is safe on disk before the log is closed
    EXPECT_EQ(readFileBytes(log.path()), "one\n");
    log.close();
}

// Writes n corpus lines "line0000", "line0001", ..., each ending in a line end unless
// lastWithoutEnd.
std::string numberedCorpus(int n, bool lastWithoutEnd = false) {
    std::string text;
    char line[32];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "line%04d", i);
        text += line;
        if (i + 1 < n || !lastWithoutEnd) text += "\n";
    }
    return text;
}

int requestsUntilEnd(Corpus& corpus, std::vector<std::string>* lines = nullptr) {
    std::string line;
    int n = 0;
    while (corpus.nextLine(line)) {
        if (lines) lines->push_back(line);
        if (++n > 5000) break;
    }
    return n;
}

TEST(Corpus, MissingFileCannotBeOpened) {
    TempDir dir;
    Corpus corpus;
    EXPECT_FALSE(corpus.open(dir.file("dat/text/grit.txt")));
    std::string line;
    EXPECT_FALSE(corpus.nextLine(line));
}

// Nor can a FIFO, a device or a file too large for a corpus: at once, with the reason.
TEST(Corpus, OnlyARegularFileOfBoundedSizeIsOpened) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
    std::filesystem::resize_file(dir.write("huge", "line\n"), kMaxCorpusBytes + 1);
    struct Case {
        const char* name;
        std::string problem;
    } cases[] = {
        {"fifo", "not a regular file"},
        {"zero", "not a regular file"},
        {"huge", "larger than " + std::to_string(kMaxCorpusBytes) + " bytes"},
        {"absent", "no such file"},
    };
    Deadline deadline(20);
    for (const Case& c : cases) {
        Corpus corpus;
        std::string problem;
        EXPECT_FALSE(corpus.open(dir.file(c.name), &problem)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

TEST(Corpus, SkipsShortLinesAndStripsCarriageReturns) {
    TempDir dir;
    Corpus corpus;
    ASSERT_TRUE(corpus.open(dir.write("grit.txt", "tower\r\nabc\r\n\r\nab\n\r\nfour\nword with spaces\r\nabc\r\nlast\n")));
    corpus.chooseWindow();
    std::vector<std::string> lines;
    EXPECT_EQ(requestsUntilEnd(corpus, &lines), 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"tower", "four", "word with spaces", "last"}));
}

TEST(Corpus, LongLinesAreTakenWhole) {
    TempDir dir;
    Corpus corpus;
    const std::string huge(1 << 20, 'x');
    ASSERT_TRUE(corpus.open(dir.write("grit.txt", huge + "\r\nnext\n" + std::string(121, 'y') + "\r\n")));
    corpus.chooseWindow();
    std::vector<std::string> lines;
    EXPECT_EQ(requestsUntilEnd(corpus, &lines), 3);
    EXPECT_EQ(lines[0], huge);
    EXPECT_EQ(lines[1], "next");
    EXPECT_EQ(lines[2], std::string(121, 'y'));
}

TEST(Corpus, ARunTakesAtMostAThousandLines) {
    struct Case {
        int lines;
        bool lastWithoutEnd;
        int served;
    } cases[] = {
        {1000, false, 1000},
        {1000, true, 999},  // a last line without its line end is never used
        {5, false, 5},
        {5, true, 4},
        {0, false, 0},
        {1500, false, 1000},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Corpus corpus;
        ASSERT_TRUE(corpus.open(dir.write("grit.txt", numberedCorpus(c.lines, c.lastWithoutEnd))));
        corpus.chooseWindow();
        EXPECT_EQ(requestsUntilEnd(corpus), c.served) << c.lines << " lines";
        std::string line;
        EXPECT_FALSE(corpus.nextLine(line));
    }
}

TEST(Corpus, ALongCorpusStartsAtARandomLine) {
    TempDir dir;
    const std::string path = dir.write("grit.txt", numberedCorpus(1500));
    int lowest = 1500, highest = -1;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        rng.seed(seed);
        Corpus corpus;
        ASSERT_TRUE(corpus.open(path));
        corpus.chooseWindow();
        std::string line;
        ASSERT_TRUE(corpus.nextLine(line));
        const int first = std::atoi(line.c_str() + 4);
        lowest = std::min(lowest, first);
        highest = std::max(highest, first);
    }
    // Lines 2 to 501 counted from 1: k + 1 lines passed, k from 0 to 499.
    EXPECT_GE(lowest, 1);
    EXPECT_LE(highest, 500);
    EXPECT_LT(lowest, 20);
    EXPECT_GT(highest, 480);
}

// Only lines of four or more characters decide where a run starts: they are counted to see
// whether there are more than 1000, and they are what the window start passes. With 1001
// of them k is 0 and exactly one is passed; with 1000 none is.
TEST(Corpus, TheWindowCountsAndPassesOnlyLinesOfFourOrMore) {
    struct Case {
        const char* what;
        int lines;          // "0000", "0001", ...: four characters each
        bool shortBetween;  // "abc" after every one of them
        const char* first;
    } cases[] = {
        {"1000 lines: no window", 1000, false, "0000"},
        {"1001 lines: one passed", 1001, false, "0001"},
        {"1000 lines and 1000 short ones: no window", 1000, true, "0000"},
        {"1001 lines and 1001 short ones: one passed", 1001, true, "0001"},
    };
    for (const Case& c : cases) {
        std::string text;
        char line[16];
        for (int i = 0; i < c.lines; ++i) {
            std::snprintf(line, sizeof line, "%04d\n", i);
            text += line;
            if (c.shortBetween) text += "abc\n";
        }
        TempDir dir;
        Corpus corpus;
        ASSERT_TRUE(corpus.open(dir.write("grit.txt", text)));
        corpus.chooseWindow();
        std::vector<std::string> lines;
        EXPECT_EQ(requestsUntilEnd(corpus, &lines), 1000) << c.what;
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.front(), c.first) << c.what;
    }
}

// A fake xdg-open that writes its arguments, one a line, to a file.
class Viewer : public ::testing::Test {
protected:
    void SetUp() override {
        keep("PATH");
        keep("DISPLAY");
        keep("WAYLAND_DISPLAY");
        const std::string script = dir.write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " +
                                                                 dir.file("args") + ".tmp\nmv " + dir.file("args") +
                                                                 ".tmp " + dir.file("args") + "\n");
        chmod(script.c_str(), 0755);
        setenv("PATH", (dir.file("bin") + ":/usr/bin:/bin").c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("DISPLAY", ":119", 1);
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value.second) setenv(name.c_str(), value.first.c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void keep(const char* name) {
        const char* v = std::getenv(name);
        saved[name] = {v ? v : "", v != nullptr};
    }
    std::string argsAfter(pid_t pid) {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return readFileBytes(dir.file("args"));
    }
    TempDir dir;
    std::map<std::string, std::pair<std::string, bool>> saved;
};

TEST_F(Viewer, GetsTheLogPathAsItsOneArgument) {
    const std::string awkward = dir.write("a log; rm -rf x $(y) 'z'.txt", "words\n");
    const pid_t pid = openInViewer(awkward);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(argsAfter(pid), awkward + "\n");
}

TEST_F(Viewer, WaylandAloneIsADesktopToo) {
    unsetenv("DISPLAY");
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    const pid_t pid = openInViewer(dir.write("input000.txt", "x\n"));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(argsAfter(pid), dir.file("input000.txt") + "\n");
}

TEST_F(Viewer, SkippedWithoutADesktopOrALog) {
    EXPECT_EQ(openInViewer(""), 0);
    unsetenv("DISPLAY");
    EXPECT_EQ(openInViewer(dir.write("input000.txt", "x\n")), 0);
    setenv("DISPLAY", "", 1);
    EXPECT_EQ(openInViewer(dir.file("input000.txt")), 0);
    usleep(100000);
    EXPECT_FALSE(std::filesystem::exists(dir.file("args")));
}

// The viewer's result is ignored: one that cannot start, or that starts and fails, says
// nothing through the game, and it never reads what is typed at the game's terminal.
TEST_F(Viewer, AMissingOrFailingViewerSaysNothing) {
    const std::string log = dir.write("input000.txt", "x\n");
    setenv("PATH", dir.file("empty").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(openInViewer(log), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A viewer that complains on both streams and reads its standard input, started while
    // the game's standard input holds a typed line.
    const std::string script = dir.write("noisy/xdg-open", "#!/bin/sh\necho complaint\necho complaint >&2\n"
                                                           "cat > " + dir.file("stdin") + ".tmp\nmv " +
                                                           dir.file("stdin") + ".tmp " + dir.file("args") + "\n");
    chmod(script.c_str(), 0755);
    setenv("PATH", (dir.file("noisy") + ":/usr/bin:/bin").c_str(), 1);
    int typed[2];
    ASSERT_EQ(pipe(typed), 0);
    ASSERT_EQ(write(typed[1], "typed\n", 6), 6);
    close(typed[1]);
    const int savedIn = dup(0);
    dup2(typed[0], 0);
    close(typed[0]);
    fflush(stdout);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const pid_t pid = openInViewer(log);
    dup2(savedIn, 0);
    close(savedIn);
    int status = 0;
    const bool ended = pid > 0 && waitpid(pid, &status, 0) == pid;
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended);
    EXPECT_EQ(readFileBytes(dir.file("args")), "") << "the viewer read the game's standard input";
    EXPECT_EQ(said, "");
    EXPECT_EQ(printed, "");
}

}  // namespace
