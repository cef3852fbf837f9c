// skerry's three settings, kept in dat/options as three lines of 0 or 1: sound, the
// 4-sample multisample visual, and a window instead of the full screen.
#pragma once
#include <string>

namespace skerry {

// All off until a file says otherwise.
struct Options {
    bool sound = false;
    bool multisample = false;
    bool windowed = false;
};

// What a program without an options file runs with: sound, multisample, full screen.
inline constexpr Options kDefaultOptions{true, true, false};

// Under the asset root, beside the rest of the program's dat/.
inline constexpr const char* kOptionsPath = "dat/options";

// The settings a file's text gives. The values are read in order as a stream reads a
// bool written as a number: white space (line ends too) skipped, then an integer that
// must be 0 or 1 ("+1" and "00" count; "1.0" is a 1 followed by a value that fails). The
// first value that is missing or fails leaves that setting and every later one off.
Options parseOptions(const std::string& text);

// Reads the file at `path` into `options`. Returns false, leaving `options` as it was,
// when the file cannot be opened or read.
bool readOptionsFile(const std::string& path, Options& options);

// The normal form: the three values as "0" or "1", one a line.
std::string optionsText(const Options& options);

// Writes the normal form through a temporary file that then replaces `path`, so a failed
// write leaves the old file whole. Returns whether it was replaced.
bool writeOptionsFile(const std::string& path, const Options& options);

// The settings in force: the file's when it can be read, and then written back in its
// normal form; the defaults when it is missing, which is not created.
Options loadOptions(const std::string& path = kOptionsPath);

}  // namespace skerry
