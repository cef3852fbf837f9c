// One run of vexillon: the typing game from start-up to exit, with its files. The start
// opens the corpus, numbers the run from the counter, creates the log and builds the
// first tower; the end closes the files and clears the tower. Headless: the frame
// (vexillon_frame.cpp) shows the cursor and opens the log for the player.
#pragma once
#include <string>

namespace vexillon {

// Where a run's files are: the corpus and the counter in the program's dat/, the logs in
// the working directory.
struct RunPaths {
    std::string corpus;
    std::string counter;
    std::string logDir;
};
RunPaths defaultRunPaths();

// Set by beginTyping, cleared by endTyping.
extern bool typingRunning;

// Starts the game. False, with one line on the standard error stream and no file
// touched, when the corpus cannot be read: the program cannot run without it.
bool beginTyping(const RunPaths& paths);
// Ends the game; returns the log's absolute path for the viewer, empty without a log.
std::string endTyping();

// The log's number for this run (-1 without a log) and its absolute path.
int32_t runNumber();
const std::string& logPath();

}  // namespace vexillon
