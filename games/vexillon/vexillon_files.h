// The three files of a vexillon run: the run counter that numbers the runs, the corpus
// whose lines build the tower, and the log of the words the player typed. No GL, no SDL:
// the typing game's start and end (vexillon_run.h) put them together.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vexillon {

// --- run counter
// The number a counter file holds, read as a stream reads an integer: white space
// skipped, an optional sign and decimal digits, ending where the digits do ("12abc" is
// 12). Text without a number, or a number the next run's +1 would overflow, counts as 0,
// so a damaged counter restarts the numbering instead of breaking the run.
// A text that is not the whole file (`whole` false) gives 0 for a number that runs into
// its end, as the number may go on.
int32_t parseRunCounter(const std::string& text, bool whole = true);
// A counter is a few digits: at most this much of the file is read.
constexpr size_t kCounterReadBytes = 4096;
// The file's number; 0 when it is missing or cannot be read. Only a regular file is read,
// never waiting on a FIFO; anything but a missing file is named in one line on stderr.
int32_t readRunCounter(const std::string& path);
// Writes the number without a line end through replaceFile: a crash mid-write leaves the
// old counter whole, and a counter its owner made read-only or this process may not
// write is left alone. False, with one line on stderr, when it is not written.
bool writeRunCounter(const std::string& path, int32_t value);

// --- typed-word log
// "input%03d.txt": at least three digits, zero-padded ("input-03.txt" for -3).
std::string logNameFor(int32_t number);

// The log of one run, open from the start to the end of the game. A line end is flushed
// at once, so a crash loses at most the words of the current line.
class WordLog {
public:
    WordLog() = default;
    ~WordLog();
    WordLog(const WordLog&) = delete;
    WordLog& operator=(const WordLog&) = delete;

    // Creates the log of the first free number from `first` on in directory `dir`: an
    // existing log of an earlier run is never opened again, let alone truncated. Before
    // the file is created the counter at counterPath is rewritten as that number + 1, so
    // the next run starts after it. Returns the number used, or -1 (with one line on the
    // standard error stream) when no log could be created; the run goes on without one.
    int32_t open(const std::string& dir, int32_t first, const std::string& counterPath);
    bool isOpen() const { return file_ != nullptr; }
    // The log's absolute path, empty while none is open.
    const std::string& path() const { return path_; }

    // A typed word: unless it starts a fresh line, a separator first, a line end after a
    // pause of more than 16 beats, otherwise a line end drawn one time in eight (the
    // separator draw r = rng() & 7 is 0) and a space the other times.
    void word(const std::string& text, int32_t beatsSinceWord);
    // The divider in front of the words typed while the monsters attack.
    void divider();
    // The last line end; closes the file. The path stays for the viewer.
    void close();

private:
    void lineEnd();
    void put(const char* text);
    // The first write that fails says so in one line on stderr; later ones say nothing.
    void written(bool ok);
    FILE* file_ = nullptr;
    std::string path_;
    bool freshLine_ = true;
    bool writeFailed_ = false;
};

// --- corpus
// The corpus: any text; each line of 4 or more characters (a line end, and a carriage
// return before it, not counted) is one corpus line, taken whole.
// A run takes at most this many lines, the first tower's included.
constexpr int32_t kCorpusLinesPerRun = 1000;
// A corpus file larger than this is not read: it is read through twice at every start.
constexpr size_t kMaxCorpusBytes = 64u << 20;

class Corpus {
public:
    Corpus() = default;
    ~Corpus();
    Corpus(const Corpus&) = delete;
    Corpus& operator=(const Corpus&) = delete;

    // Opens the file: only a regular file of at most kMaxCorpusBytes, never waiting on a
    // FIFO. False, with the reason in `problem`, when it cannot be read.
    bool open(const std::string& path, std::string* problem = nullptr);
    // Counts the corpus lines, then starts the run's share of them at a random line: with
    // n > 1000 lines, k = randomInt(n - 1000) corpus lines and one more are passed first,
    // so at least 1000 remain after the start.
    void chooseWindow();
    // The next corpus line, or false when the run's 1000 lines are used up or the file
    // ends; a last line without a line end is not used.
    bool nextLine(std::string& line);
    void close();
    int32_t linesUsed() const { return used_; }

private:
    // One line into `line` (carriage return stripped); false when
    // the file had nothing left. Sets atEnd_ when the file ended while reading.
    bool readLine(std::string& line);
    FILE* file_ = nullptr;
    bool atEnd_ = false;
    int32_t used_ = 0;
};

// --- opening the log
// Asks the desktop to open the file in its viewer for text: xdg-open with the path as
// its one argument, spawned without a shell and not waited for, its standard streams on
// /dev/null. Skipped (returns 0) without a path or without a desktop to show it on (no
// DISPLAY and no WAYLAND_DISPLAY); returns the viewer's process id, or -1, silently, when
// it could not be started.
pid_t openInViewer(const std::string& absolutePath);

}  // namespace vexillon
