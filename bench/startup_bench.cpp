// Start-up of every program: the time from launch to its first drawn frame (its first
// buffer swap, reported by first_swap_hook) and its resident memory 10 s after launch,
// beside a bare window (bare_window: the same kind of window, cleared and swapped, nothing
// behind it) launched the same way in the same run. Each run starts a fresh process from
// a copy of the program and its dat/ in a scratch directory (a program may write there),
// under the X server of DISPLAY, SDL's X11 driver and its dummy audio, and kills it after
// the reading; the memory is read in the first of the five runs. Counters: rss_MB;
// startup_vs_bare and startup_vs_quillorn, over a start of the bare window and one of
// quillorn made just before; rss_vs_bare. The whole benchmark takes about five minutes:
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
#include <iterator>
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
// first swap and, when `resident`, reads its resident memory at 10 s; then kills it.
Run launch(const std::string& dir, const std::string& program, bool resident) {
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
        } else if (!resident) {
            break;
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
        if (resident) run.residentBytes = residentBytesOf(pid);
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

// The program of kPrograms[index] in its scratch copy, or empty with the problem.
std::string installedProgram(int index, std::string& problem) {
    const Program& p = kPrograms[index];
    const std::string dir = installed(p, problem);
    return dir.empty() ? dir : (fs::path(dir) / fs::path(p.path).filename()).string();
}

// Resident memory at 10 s, read in a program's first run (later runs end at their first
// frame), by program.
double residentAt10s[std::size(kPrograms)];

// Each run of a program follows a start of the bare window and one of quillorn (each
// ended at its first frame), so its ratios compare starts made moments apart: the load of
// a shared machine drifts over the minutes the benchmark takes.
void startUp(benchmark::State& state, int index) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (DISPLAY is not set): run under xvfb-run -a -s \"-screen 0 1280x720x24 -noreset\"");
        return;
    }
    std::string problem;
    std::string programs[3];  // the program, the bare window, quillorn
    const int indices[3] = {index, kBare, kQuillorn};
    for (int i = 0; i < 3; ++i) {
        programs[i] = installedProgram(indices[i], problem);
        if (programs[i].empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    double ratios[2] = {0, 0};
    for (auto _ : state) {
        Run runs[3];
        for (int i : {1, 2, 0}) {
            if (i != 0 && indices[i] == index) continue;
            const bool resident = i == 0 && residentAt10s[index] == 0;
            runs[i] = launch(fs::path(programs[i]).parent_path().string(), programs[i], resident);
            if (!runs[i].problem.empty()) {
                state.SkipWithError((std::string(kPrograms[indices[i]].name) + ": " + runs[i].problem).c_str());
                return;
            }
            if (resident) residentAt10s[index] = runs[i].residentBytes;
        }
        state.SetIterationTime(runs[0].startupSeconds);
        for (int i = 1; i < 3; ++i) ratios[i - 1] = runs[i].startupSeconds > 0 ? runs[0].startupSeconds / runs[i].startupSeconds : 0;
    }
    state.counters["rss_MB"] = residentAt10s[index] / (1 << 20);
    if (index != kBare) {
        state.counters["startup_vs_bare"] = ratios[0];
        if (residentAt10s[kBare] > 0) state.counters["rss_vs_bare"] = residentAt10s[index] / residentAt10s[kBare];
    }
    if (index != kBare && index != kQuillorn) state.counters["startup_vs_quillorn"] = ratios[1];
}

}  // namespace

// The bare window first, so every later row has its memory to compare with. One run of a
// program per repetition.
#define STARTUP(name, index)                                                                     \
    BENCHMARK_CAPTURE(startUp, name, index)                                                      \
        ->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true)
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
