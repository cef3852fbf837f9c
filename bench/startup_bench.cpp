// Start-up of every program: the time from launch to its first drawn frame (its first
// buffer swap, reported by first_swap_hook) and its resident memory 10 s after launch,
// beside a bare window (bare_window: the same kind of window, cleared and swapped, nothing
// behind it) launched the same way in the same run. Each run starts a fresh process from
// a copy of the program and its dat/ in a scratch directory (a program may write there),
// under the X server of DISPLAY, SDL's X11 driver and its dummy audio, and kills it after
// the reading. Counters: rss_MB; startup_vs_bare and rss_vs_bare, over the bare window's
// mean in this run; startup_vs_quillorn, over quillorn's. A run takes 10 s, so the whole
// benchmark about five minutes:
//   xvfb-run -a -s "-screen 0 1280x720x24 -noreset" build/bench/startup_bench
// (bench/run_all.sh runs it with the others; --benchmark_filter='bare|quillorn|NAME' for
// one program and its references). Read the _median rows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kResidentAtSeconds = 10;

struct Program {
    const char* name;
    const char* path;  // under the build directory; its dat/ is beside it
};
const Program kPrograms[] = {
    {"bare_window", "bench/bare_window"},
    {"quillorn", "album/quillorn"},
    {"driftloom", "album/driftloom"},
    {"vantryboiler", "album/vantryboiler"},
    {"lanterndrone", "games/lanterndrone/lanterndrone"},
    {"skerry", "games/skerry/skerry"},
    {"ferrite", "games/ferrite/ferrite"},
    {"vexillon", "games/vexillon/vexillon"},
    {"vorn", "games/vorn/vorn"},
    {"scorchpile", "games/scorchpile/scorchpile"},
};
enum : int { kBare = 0, kQuillorn = 1 };

int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Run {
    double startupSeconds = 0;
    double residentBytes = 0;
    std::string problem;  // empty when both were read
};

double residentBytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) * 1024;  // in kB
    }
    return 0;
}

std::string lastLines(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > 400) text = "..." + text.substr(text.size() - 400);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.empty() ? "(nothing on its output)" : text;
}

std::string describeEnd(int status) {
    if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended";
}

// Launches the program of the install directory with it as working directory, times its
// first swap and reads its resident memory at 10 s, then kills it.
Run launch(const std::string& dir, const std::string& program) {
    Run run;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {0, 0, std::string("pipe: ") + std::strerror(errno)};
    const std::string log = dir + "/output.txt";
    const int64_t start = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0) return {0, 0, std::string("fork: ") + std::strerror(errno)};
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        const int report = dup(pipeFds[1]);  // the copy stays open across exec
        setenv("FIRST_SWAP_FD", std::to_string(report).c_str(), 1);
        setenv("LD_PRELOAD", FIRST_SWAP_HOOK, 1);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    const int64_t deadline = start + static_cast<int64_t>(kResidentAtSeconds * 1e9);
    std::string line;
    bool swapped = false, ended = false;
    int status = 0;
    while (monotonicNs() < deadline) {
        if (!swapped) {
            pollfd p{pipeFds[0], POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char buf[64];
                const ssize_t n = read(pipeFds[0], buf, sizeof buf);
                if (n > 0) line.append(buf, static_cast<size_t>(n));
                if (line.find('\n') != std::string::npos) {
                    swapped = true;
                    run.startupSeconds = static_cast<double>(std::atoll(line.c_str()) - start) / 1e9;
                }
            }
        } else {
            usleep(20000);
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
    }
    close(pipeFds[0]);
    if (!ended) {
        run.residentBytes = residentBytesOf(pid);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (ended) {
        run.problem = describeEnd(status) + " before " + std::to_string(static_cast<int>(kResidentAtSeconds)) +
                      " s: " + lastLines(log);
    } else if (!swapped) {
        run.problem = "no frame drawn in " + std::to_string(static_cast<int>(kResidentAtSeconds)) +
                      " s: " + lastLines(log);
    }
    return run;
}

// A copy of the built program and its dat/ in a scratch directory of its own, once per
// process; empty with a problem when the program is not built.
std::string installed(const Program& p, std::string& problem) {
    // Removed when the process ends.
    static struct Scratch {
        std::map<std::string, std::string> dirs;
        ~Scratch() {
            std::error_code ignored;
            for (const auto& d : dirs) fs::remove_all(d.second, ignored);
        }
    } scratch;
    auto& dirs = scratch.dirs;
    auto found = dirs.find(p.name);
    if (found != dirs.end()) return found->second;
    const fs::path built = fs::path(BUILD_DIR) / p.path;
    if (!fs::exists(built)) {
        problem = built.string() + " is not built";
        return {};
    }
    char pattern[] = "/tmp/startup_benchXXXXXX";
    if (!mkdtemp(pattern)) {
        problem = std::string("mkdtemp: ") + std::strerror(errno);
        return {};
    }
    const fs::path dir = pattern;
    std::error_code error;
    fs::copy_file(built, dir / built.filename(), error);
    if (!error && fs::exists(built.parent_path() / "dat")) {
        fs::copy(built.parent_path() / "dat", dir / "dat", fs::copy_options::recursive, error);
    }
    if (error) {
        problem = "copying " + built.string() + ": " + error.message();
        fs::remove_all(dir, error);
        return {};
    }
    return dirs[p.name] = dir.string();
}

struct Reference {
    double startupSeconds = 0, residentBytes = 0;
    int runs = 0;
    void add(const Run& r) {
        startupSeconds += r.startupSeconds;
        residentBytes += r.residentBytes;
        ++runs;
    }
};
Reference references[2];  // the bare window's runs and quillorn's, in this process

void startUp(benchmark::State& state, int index) {
    const Program& p = kPrograms[index];
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (DISPLAY is not set): run under xvfb-run -a -s \"-screen 0 1280x720x24 -noreset\"");
        return;
    }
    std::string problem;
    const std::string dir = installed(p, problem);
    if (dir.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const std::string program = (fs::path(dir) / fs::path(p.path).filename()).string();
    Run last;
    for (auto _ : state) {
        last = launch(dir, program);
        if (!last.problem.empty()) {
            state.SkipWithError((std::string(p.name) + ": " + last.problem).c_str());
            return;
        }
        state.SetIterationTime(last.startupSeconds);
        if (index == kBare || index == kQuillorn) references[index].add(last);
    }
    state.counters["rss_MB"] = last.residentBytes / (1 << 20);
    const Reference& bare = references[kBare];
    if (bare.runs > 0 && index != kBare) {
        state.counters["startup_vs_bare"] = last.startupSeconds * bare.runs / bare.startupSeconds;
        state.counters["rss_vs_bare"] = last.residentBytes * bare.runs / bare.residentBytes;
    }
    const Reference& quillorn = references[kQuillorn];
    if (quillorn.runs > 0 && index != kQuillorn) {
        state.counters["startup_vs_quillorn"] = last.startupSeconds * quillorn.runs / quillorn.startupSeconds;
    }
}

}  // namespace

// In this order: the references first, so every later row has its ratios. One run of a
// program per repetition.
#define STARTUP(name, index)                                                                     \
    BENCHMARK_CAPTURE(startUp, name, index)                                                      \
        ->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true)
STARTUP(bare_window, 0);
STARTUP(quillorn, 1);
STARTUP(driftloom, 2);
STARTUP(vantryboiler, 3);
STARTUP(lanterndrone, 4);
STARTUP(skerry, 5);
STARTUP(ferrite, 6);
STARTUP(vexillon, 7);
STARTUP(vorn, 8);
STARTUP(scorchpile, 9);
