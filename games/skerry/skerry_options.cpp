#include "games/skerry/skerry_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace skerry {

namespace {

// The next whitespace-separated word of the file, or an empty string at its end.
std::string nextWord(std::FILE* f) {
    int c = std::fgetc(f);
    while (c != EOF && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')) {
        c = std::fgetc(f);
    }
    std::string word;
    // A word longer than any setting is still consumed whole, and then refused.
    while (c != EOF && !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')) {
        if (word.size() < 32) word.push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    return word;
}

// A setting's word: "0" or "1" (any whole number that equals one of them, such as "+1" or
// "00"); anything else keeps the default.
void readSetting(const std::string& word, bool& setting) {
    if (word.empty()) return;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    // The whole word must be the number: no digits, or a NUL byte inside, is not one.
    if (errno != 0 || end == word.c_str() || end != word.c_str() + word.size()) return;
    if (v != 0 && v != 1) return;
    setting = v == 1;
}

}  // namespace

bool readOptionsFile(const std::string& path, Options& options) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    Options read;
    readSetting(nextWord(f), read.sound);
    readSetting(nextWord(f), read.multisample);
    readSetting(nextWord(f), read.windowed);
    // A file that cannot be read (a directory, an I/O error) counts as missing.
    const bool unreadable = std::ferror(f) != 0;
    std::fclose(f);
    if (unreadable) return false;
    options = read;
    return true;
}

bool writeOptionsFile(const std::string& path, const Options& options) {
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (!f) return false;
    const char text[] = {options.sound ? '1' : '0', '\n', options.multisample ? '1' : '0', '\n',
                         options.windowed ? '1' : '0', '\n'};
    bool ok = std::fwrite(text, 1, sizeof text, f) == sizeof text;
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    const int error = errno;
    std::remove(temporary.c_str());
    errno = error;
    return false;
}

Options loadOptions(const std::string& path) {
    Options options;
    if (readOptionsFile(path, options) && !writeOptionsFile(path, options)) {
        std::fprintf(stderr, "Couldn't write %s: %s\n", path.c_str(), std::strerror(errno));
    }
    return options;
}

}  // namespace skerry
