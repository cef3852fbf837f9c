/*
 * Begins and ends one run and keeps its corpus and log as file-scope objects. beginTyping opens
 * the corpus first, resets the tower and camera, numbers and creates the log from the counter,
 * then plugs the corpus and log into the tower through towerIo before any corpus line is pulled.
 * endTyping closes both files, empties the tower's lists and returns the log path.
 */
#include "games/vexillon/vexillon_run.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/frame/frame.h"
#include "games/vexillon/vexillon_camera.h"
#include "games/vexillon/vexillon_files.h"
#include "games/vexillon/vexillon_tower.h"

namespace vexillon {

bool typingRunning = false;

namespace {

Corpus corpus;
WordLog wordLog;
// -1 until a log is created; WordLog::open also returns -1 when none could be.
int32_t logNumber = -1;

bool corpusLine(std::string& line) { return corpus.nextLine(line); }
// The beats since the last word let the log choose between a space and a line end.
void logWord(const std::string& word) { wordLog.word(word, beatsSinceWord); }
void logDivider() { wordLog.divider(); }

}  // namespace

RunPaths defaultRunPaths() { return {assetPath("dat/text/grit.txt"), assetPath("dat/counter"), "."}; }

bool beginTyping(const RunPaths& paths) {
    // Without its corpus there is no game; find out before a run number or a log is spent.
    std::string problem;
    // Opened before anything else, so a missing corpus leaves the counter and the log directory
    // untouched.
    if (!corpus.open(paths.corpus, &problem)) {
        std::fprintf(stderr, "vexillon: cannot read the corpus %s: %s\n", paths.corpus.c_str(), problem.c_str());
        return false;
    }
    musicClock.store(0);
    typingRunning = true;
    resetTower();
    resetCamera();

    // A missing counter reads as 0, so the first log is input000.txt; open rewrites the counter
    // before creating the file.
    logNumber = wordLog.open(paths.logDir, readRunCounter(paths.counter), paths.counter);
    // Must come before chooseWindow and buildFirstTower: towerIo still holds the no-op callbacks,
    // whose empty corpus would send the fresh tower straight into sinking.
    towerIo = {corpusLine, logWord, logDivider};

    // The window is chosen first, so the first tower's lines count toward the run's 1000.
    corpus.chooseWindow();
    buildFirstTower();

    gamePhase.store(kTyping);
    // Cleared again once the first tower is built, so the music clock starts at 0 with typing.
    musicClock.store(0);
    cameraFocus = dropPoint = {0, 0, 6};
    return true;
}

std::string endTyping() {
    corpus.close();
    wordLog.close();
    typingRunning = false;
    wordBlocks.clear();
    freeWordSlots.clear();
    monsters.clear();
    sparks.clear();
    musicClock.store(0);
    // Read after close, which keeps the path; it is empty when no log was ever opened.
    return wordLog.path();
}

int32_t runNumber() { return logNumber; }
const std::string& logPath() { return wordLog.path(); }

}  // namespace vexillon
