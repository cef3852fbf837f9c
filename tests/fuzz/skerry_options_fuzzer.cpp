// skerry's options file: any bytes give three settings, each either the value its word
// spells (a whole number equal to 0 or 1, in at most 32 characters) or its default; and
// the normal form that is written back reads as the same settings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/skerry/skerry_options.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (const char c : text) {
        if (!isSpace(c)) {
            word.push_back(c);
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// What a word makes of a setting, worked out apart from the reader: an optional sign,
// digits, and a value of 0 or 1 once the leading zeros are gone.
bool expected(const std::string& word, bool fallback) {
    if (word.empty() || word.size() > 32) return fallback;
    size_t i = 0;
    bool negative = false;
    if (word[0] == '+' || word[0] == '-') {
        negative = word[0] == '-';
        i = 1;
    }
    if (i == word.size()) return fallback;
    for (size_t k = i; k < word.size(); ++k)
        if (word[k] < '0' || word[k] > '9') return fallback;
    while (i + 1 < word.size() && word[i] == '0') ++i;
    const std::string digits = word.substr(i);
    if (digits == "0") return false;
    if (digits == "1" && !negative) return true;
    return fallback;
}

skerry::Options readText(const std::string& text) {
    // A stream over an empty buffer is refused by some C libraries: read it as a newline.
    std::string buffer = text.empty() ? std::string("\n") : text;
    std::FILE* f = fmemopen(buffer.data(), buffer.size(), "r");
    if (!f) std::abort();
    skerry::Options options;
    const bool read = skerry::readOptions(f, options);
    std::fclose(f);
    if (!read) std::abort();
    return options;
}

bool same(const skerry::Options& a, const skerry::Options& b) {
    return a.sound == b.sound && a.multisample == b.multisample && a.windowed == b.windowed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const skerry::Options read = readText(text);

    const std::vector<std::string> w = words(text);
    auto word = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };
    const skerry::Options defaults;
    if (read.sound != expected(word(0), defaults.sound)) std::abort();
    if (read.multisample != expected(word(1), defaults.multisample)) std::abort();
    if (read.windowed != expected(word(2), defaults.windowed)) std::abort();

    const std::string normal = skerry::optionsText(read);
    if (normal.size() != 6 || !same(readText(normal), read)) std::abort();
    return 0;
}
