#include "games/skerry/skerry_options.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace skerry {

namespace {

// Longer than any way of writing 0 or 1 that a person would use; a longer word is refused.
constexpr size_t kLongestWord = 32;

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next whitespace-separated word of the file, or an empty string at its end. A word
// longer than kLongestWord is consumed whole and comes back as kLongestWord + 1
// characters, which no setting accepts.
std::string nextWord(std::FILE* f) {
    int c = std::fgetc(f);
    while (c != EOF && isSpace(c)) c = std::fgetc(f);
    std::string word;
    while (c != EOF && !isSpace(c)) {
        if (word.size() <= kLongestWord) word.push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    return word;
}

// A setting's word: "0" or "1" (any whole number that equals one of them, such as "+1" or
// "00"); anything else keeps the default.
void readSetting(const std::string& word, bool& setting) {
    if (word.empty() || word.size() > kLongestWord) return;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    // The whole word must be the number: no digits, or a NUL byte inside, is not one.
    if (errno != 0 || end == word.c_str() || end != word.c_str() + word.size()) return;
    if (v != 0 && v != 1) return;
    setting = v == 1;
}

}  // namespace

bool readOptions(std::FILE* f, Options& options) {
    Options read;
    readSetting(nextWord(f), read.sound);
    readSetting(nextWord(f), read.multisample);
    readSetting(nextWord(f), read.windowed);
    // A file that cannot be read (a directory, an I/O error) counts as missing.
    if (std::ferror(f) != 0) return false;
    options = read;
    return true;
}

bool readOptionsFile(const std::string& path, Options& options) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    const bool read = readOptions(f, options);
    std::fclose(f);
    return read;
}

std::string optionsText(const Options& options) {
    const char text[] = {options.sound ? '1' : '0', '\n', options.multisample ? '1' : '0', '\n',
                         options.windowed ? '1' : '0', '\n'};
    return std::string(text, sizeof text);
}

bool writeOptionsFile(const std::string& path, const Options& options) {
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (!f) return false;
    const std::string text = optionsText(options);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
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
