// skerry's three settings, kept in dat/options as three lines of 0 or 1: sound, the
// 4-sample multisample visual, and a window instead of the full screen.
#pragma once
#include <cstddef>
#include <string>

#include "engine/frame/frame.h"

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
// Three short values need no more than this; a longer file is read this far.
inline constexpr size_t kOptionsReadBytes = 4096;

// The settings a file's text gives. The values are read in order as a stream reads a
// bool written as a number: white space (line ends too) skipped, then an integer that
// must be 0 or 1 ("+1" and "00" count; "1.0" is a 1 followed by a value that fails). The
// first value that is missing or fails leaves that setting and every later one off. A
// text that is not the whole file (`whole` false) takes no value that runs into its end.
Options parseOptions(const std::string& text, bool whole = true);

// Reads the file at `path` into `options`: at most its first kOptionsReadBytes, and only
// a regular file, never waiting on a FIFO. Returns false, leaving `options` as it was,
// when there is no such file to read; anything but a missing file is then named in one
// line on stderr.
bool readOptionsFile(const std::string& path, Options& options);

// The normal form: the three values as "0" or "1", one a line.
std::string optionsText(const Options& options);

// Writes the normal form through replaceFile: whole or not at all, never over a file its
// owner made read-only or this process may not write, the old file's mode kept; through
// a link, into the file it leads to.
FileReplace writeOptionsFile(const std::string& path, const Options& options);

// The settings in force: the file's when it can be read, and then written back in its
// normal form (a write that fails says so in one line); the defaults when it cannot be
// read, and then nothing is written.
Options loadOptions(const std::string& path = kOptionsPath);

// The settings the program starts with: loadOptions on the options file under the asset
// root.
Options startupOptions();

}  // namespace skerry
