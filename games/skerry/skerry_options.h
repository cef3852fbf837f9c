// skerry's three settings, kept in dat/options as three lines of 0 or 1: sound, the
// 4-sample multisample visual, and a window instead of the full screen.
#pragma once
#include <cstdio>
#include <string>

namespace skerry {

struct Options {
    bool sound = true;
    bool multisample = true;
    bool windowed = false;
};

// Under the asset root, beside the rest of the program's dat/.
inline constexpr const char* kOptionsPath = "dat/options";

// Reads the file at `path` into `options`. Each of the three values is read as an integer;
// a value that is missing, not a whole number, or neither 0 nor 1 leaves that setting at
// its default. Returns false, leaving `options` as it was, when the file cannot be opened.
bool readOptionsFile(const std::string& path, Options& options);
// The same from a stream already open; false, leaving `options` as it was, when reading
// it fails.
bool readOptions(std::FILE* f, Options& options);

// The normal form: the three values as "0" or "1", one a line.
std::string optionsText(const Options& options);

// Writes the normal form through a temporary file that then replaces `path`, so a failed
// write leaves the old file whole. Returns whether it was replaced.
bool writeOptionsFile(const std::string& path, const Options& options);

// The settings in force: the file's when it can be read, and then written back in its
// normal form; the defaults (sound, multisample, full screen) when it is missing, which is
// not created.
Options loadOptions(const std::string& path = kOptionsPath);

}  // namespace skerry
