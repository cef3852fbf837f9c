#include "games/vexillon/vexillon_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

#include "engine/frame/frame.h"

extern char** environ;

namespace vexillon {

int32_t parseRunCounter(const std::string& text, bool whole) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int32_t value = 0;
    // A failed extraction may store a value of its own (the largest for a number too
    // long): it counts as 0.
    if (!(in >> value)) return 0;
    // A number that runs into the end of a text cut from a longer file may go on.
    if (!whole && in.eof()) return 0;
    // The run's number + 1 becomes the next counter, so INT32_MAX itself is out of range.
    if (value == INT32_MAX) return 0;
    return value;
}

int32_t readRunCounter(const std::string& path) {
    const FileRead file = readRegularFile(path, kCounterReadBytes, LongFile::Cut);
    if (!file.ok) {
        if (!file.missing) std::fprintf(stderr, "vexillon: cannot read the counter %s: %s\n", path.c_str(), file.problem.c_str());
        return 0;
    }
    return parseRunCounter(file.bytes, !file.cut);
}

bool writeRunCounter(const std::string& path, int32_t value) {
    const FileReplace r = replaceFile(path, std::to_string(value));
    if (!r.written) std::fprintf(stderr, "vexillon: the counter %s was not written: %s\n", path.c_str(), r.problem.c_str());
    return r.written;
}

std::string logNameFor(int32_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "input%03d.txt", number);
    return name;
}

namespace {

std::string absoluteDir(const std::string& dir) {
    if (!dir.empty() && dir[0] == '/') return dir;
    std::string cwd;
    if (char* here = getcwd(nullptr, 0)) {
        cwd = here;
        std::free(here);
    }
    if (dir.empty() || dir == ".") return cwd;
    return cwd + "/" + dir;
}

// Enough for any directory a player keeps logs in; a search longer than this gives up.
constexpr int32_t kMaxLogSearch = 100000;

}  // namespace

WordLog::~WordLog() {
    if (file_) std::fclose(file_);
}

int32_t WordLog::open(const std::string& dir, int32_t first, const std::string& counterPath) {
    if (file_) close();
    path_.clear();
    freshLine_ = true;
    writeFailed_ = false;
    const std::string base = absoluteDir(dir);
    int32_t number = first;
    for (int32_t attempt = 0; attempt < kMaxLogSearch && number < INT32_MAX; ++attempt, ++number) {
        const std::string candidate = base + "/" + logNameFor(number);
        struct stat st;
        if (lstat(candidate.c_str(), &st) == 0) continue;  // an earlier run's log
        writeRunCounter(counterPath, number + 1);
        // O_EXCL: another run that took the same number a moment ago keeps its log.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            std::fprintf(stderr, "vexillon: cannot create the log %s: %s\n", candidate.c_str(),
                         std::strerror(errno));
            return -1;
        }
        file_ = fdopen(fd, "w");
        if (!file_) {
            ::close(fd);
            return -1;
        }
        path_ = candidate;
        return number;
    }
    std::fprintf(stderr, "vexillon: no free log name from %s on in %s\n", logNameFor(first).c_str(),
                 base.c_str());
    return -1;
}

void WordLog::written(bool ok) {
    if (ok || writeFailed_) return;
    writeFailed_ = true;
    std::fprintf(stderr, "vexillon: cannot write the log %s: %s; the words typed from now on are lost\n",
                 path_.c_str(), std::strerror(errno ? errno : EIO));
}

void WordLog::lineEnd() {
    if (!file_) return;
    errno = 0;
    written(std::fputc('\n', file_) != EOF && std::fflush(file_) == 0);
}

void WordLog::put(const char* text) {
    if (!file_) return;
    errno = 0;
    written(std::fputs(text, file_) != EOF);
}

void WordLog::word(const std::string& text, int32_t beatsSinceWord) {
    if (!freshLine_) {
        if (beatsSinceWord > 16) {
            lineEnd();
        } else if ((rng() & 7) == 0) {
            lineEnd();
        } else {
            put(" ");
        }
    }
    freshLine_ = false;
    put(text.c_str());
}

void WordLog::divider() {
    lineEnd();
    lineEnd();
    put("----------");
    lineEnd();
    lineEnd();
    freshLine_ = true;
}

void WordLog::close() {
    if (!file_) return;
    lineEnd();
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    written(closed);
}

Corpus::~Corpus() { close(); }

bool Corpus::open(const std::string& path, std::string* problem) {
    close();
    std::string why;
    file_ = openRegularFile(path, kMaxCorpusBytes, why);
    atEnd_ = file_ == nullptr;
    used_ = 0;
    if (!file_ && problem) *problem = why;
    return file_ != nullptr;
}

void Corpus::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    atEnd_ = true;
}

bool Corpus::readLine(std::string& line) {
    line.clear();
    if (!file_ || atEnd_) {
        atEnd_ = true;
        return false;
    }
    bool any = false;
    for (;;) {
        const int c = getc(file_);
        if (c == EOF) {
            atEnd_ = true;
            break;
        }
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

void Corpus::chooseWindow() {
    used_ = 0;
    if (!file_) return;
    std::string line;
    int32_t count = 0;
    while (readLine(line)) {
        if (line.size() >= 4) ++count;
    }
    std::rewind(file_);
    atEnd_ = false;
    if (count > kCorpusLinesPerRun) {
        const int32_t skip = static_cast<int32_t>(randomInt(static_cast<uint32_t>(count - kCorpusLinesPerRun))) + 1;
        for (int32_t passed = 0; passed < skip && readLine(line);) {
            if (line.size() >= 4) ++passed;
        }
    }
}

bool Corpus::nextLine(std::string& line) {
    while (readLine(line)) {
        if (line.size() >= 4 || atEnd_) break;
    }
    ++used_;
    if (used_ > kCorpusLinesPerRun || atEnd_) return false;
    return true;
}

pid_t openInViewer(const std::string& absolutePath) {
    if (absolutePath.empty()) return 0;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return 0;
    std::string program = "xdg-open";
    std::string argument = absolutePath;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The viewer's result is none of the game's business: it gets no terminal to read or
    // write (a text-mode handler would fight the shell for it once the game has ended),
    // and whatever it cannot do stays unsaid, like a viewer that cannot start at all.
    posix_spawn_file_actions_t streams;
    if (posix_spawn_file_actions_init(&streams) != 0) return -1;
    int err = posix_spawn_file_actions_addopen(&streams, 0, "/dev/null", O_RDONLY, 0);
    if (err == 0) err = posix_spawn_file_actions_addopen(&streams, 1, "/dev/null", O_WRONLY, 0);
    if (err == 0) err = posix_spawn_file_actions_adddup2(&streams, 1, 2);
    pid_t pid = 0;
    if (err == 0) err = posix_spawnp(&pid, "xdg-open", &streams, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&streams);
    return err == 0 ? pid : -1;
}

}  // namespace vexillon
