// vexillon's run counter: any text either starts with one number, which becomes the run's
// number and whose +1 becomes the next counter, or counts as 0. Checked against a plain
// reading: white space, an optional sign, decimal digits up to the first other character,
// a value the +1 cannot overflow; and the number written back reads as itself.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/vexillon/vexillon_files.h"

namespace {

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The number the text starts with, or 0, read the simplest way.
int32_t plainReading(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string number = text.substr(i, end - i);
    if (number.empty()) return 0;
    number.erase(0, number.find_first_not_of('0'));
    if (number.size() > 10) return 0;
    const int64_t magnitude = number.empty() ? 0 : std::stoll(number);
    const int64_t value = negative ? -magnitude : magnitude;
    return value >= INT32_MIN && value < INT32_MAX ? static_cast<int32_t>(value) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t value = vexillon::parseRunCounter(text);
    if (value != plainReading(text)) std::abort();
    if (value == INT32_MAX) std::abort();  // the next counter would overflow
    if (vexillon::parseRunCounter(std::to_string(value)) != value) std::abort();
    // The log's name holds the number in full.
    const std::string name = vexillon::logNameFor(value);
    if (name.compare(0, 5, "input") != 0 || name.find(std::to_string(value).substr(value < 0 ? 1 : 0)) == std::string::npos)
        std::abort();
    return 0;
}
