// skerry's options file: any bytes give three settings, read in order from the start of
// the text: white space skipped, then a number (an optional sign and decimal digits, which
// end where the digits do) whose value must be 0 or 1; the first value that fails turns
// that setting and every later one off. The normal form written back reads as the same
// settings.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/skerry/skerry_options.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next value from `at` on, worked out apart from the reader: 0, 1, or -1 when it fails.
int nextValue(const std::string& text, size_t& at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == digits) return -1;
    std::string number = text.substr(digits, at - digits);
    number.erase(0, number.find_first_not_of('0'));
    if (number.empty()) return 0;  // all zeros, whatever the sign
    if (number == "1" && !negative) return 1;
    return -1;
}

bool same(const skerry::Options& a, const skerry::Options& b) {
    return a.sound == b.sound && a.multisample == b.multisample && a.windowed == b.windowed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const skerry::Options read = skerry::parseOptions(text);

    skerry::Options expected;
    size_t at = 0;
    for (bool* setting : {&expected.sound, &expected.multisample, &expected.windowed}) {
        const int v = nextValue(text, at);
        if (v < 0) break;
        *setting = v == 1;
    }
    if (!same(read, expected)) std::abort();

    const std::string normal = skerry::optionsText(read);
    if (normal.size() != 6 || !same(skerry::parseOptions(normal), read)) std::abort();
    return 0;
}
