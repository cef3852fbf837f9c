// vexillon's corpus: from any file a run takes, in file order, a stretch of the lines a
// plain reading finds (split at line ends, a carriage return before one dropped, lines
// under 4 characters left out, a last line without a line end never
// taken): all of them when the file has 1000 lines or fewer (the last one counted too),
// otherwise a stretch that starts after the first line, leaves 1000 behind it and takes at
// most 1000. The lines then become blocks of the first tower.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/frame/engine_profile.h"
#include "engine/base/rng.h"
#include "games/vexillon/vexillon_files.h"
#include "games/vexillon/vexillon_profile.h"
#include "games/vexillon/vexillon_tower.h"

namespace {

using vexillon::kCorpusLinesPerRun;

std::string plainLine(const std::string& text, size_t start, size_t end) {
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The lines that end with a line end; `counted` also counts a last one without.
std::vector<std::string> plainLines(const std::string& text, size_t& counted) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = plainLine(text, start, end);
        if (line.size() >= 4) lines.push_back(line);
    }
    counted = lines.size() + (plainLine(text, start, text.size()).size() >= 4 ? 1 : 0);
    return lines;
}

const std::string& scratchPath() {
    static const std::string path = "/tmp/fuzz_vexillon_corpus." + std::to_string(getpid());
    return path;
}

vexillon::Corpus corpus;
bool nextLine(std::string& line) { return corpus.nextLine(line); }
void noWord(const std::string&) {}
void noDivider() {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installProfile(vexillonProfile());
    vexillon::towerIo = {nextLine, noWord, noDivider};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FILE* f = std::fopen(scratchPath().c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written) return 0;

    rng.seed(static_cast<uint32_t>(size));
    if (!corpus.open(scratchPath())) std::abort();
    corpus.chooseWindow();
    std::vector<std::string> taken;
    for (std::string line; corpus.nextLine(line);) taken.push_back(line);
    corpus.close();

    size_t counted = 0;
    const std::vector<std::string> plain = plainLines(text, counted);
    const size_t perRun = static_cast<size_t>(kCorpusLinesPerRun);
    if (counted <= perRun && taken != plain) std::abort();
    if (counted > perRun) {
        // Where the stretch starts: after the first line, and 1000 counted lines remain.
        size_t first = 1;
        while (first + perRun <= counted &&
               !(taken.size() == std::min(perRun, plain.size() - first) &&
                 std::equal(taken.begin(), taken.end(), plain.begin() + static_cast<std::ptrdiff_t>(first))))
            ++first;
        if (first + perRun > counted) std::abort();
    }

    // The first tower from the same file, as a run builds it.
    vexillon::resetTower();
    if (!corpus.open(scratchPath())) std::abort();
    corpus.chooseWindow();
    vexillon::buildFirstTower();
    corpus.close();
    for (const auto& block : vexillon::wordBlocks)
        if (block && !(block->halfWidth >= 0 && block->halfWidth <= 1e6f)) std::abort();
    vexillon::resetTower();
    return 0;
}
