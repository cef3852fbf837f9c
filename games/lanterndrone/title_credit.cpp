/*
 * Gives the title's credit line and the jitter draw for its figure. creditNow turns the clock's
 * current second into a UTC calendar day for creditText, and lowSkewedDraw returns 0..19.
 */
#include <cstdint>

#include "engine/core/core.h"
#include "games/lanterndrone/title_screen.h"

namespace lanterndrone {

WallClock titleClock = [] { return std::time(nullptr); };

std::string creditText(int year, int month, int day) {
    const bool dated = year > 2010 || (month == 12 && day > 15);
    return dated ? "tam orrel" : "?????";
}

std::string creditNow() {
    const std::time_t now = titleClock ? titleClock() : std::time(nullptr);
    std::tm utc{};
    // A time that gmtime_r cannot convert gets the credit for year 0.
    if (!gmtime_r(&now, &utc)) return creditText(0, 1, 1);
    return creditText(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

int32_t lowSkewedDraw() {
    uint32_t u = rng() % 20;
    for (int i = 0; i < 4; ++i) {
        const uint32_t v = rng() % 20;
        if (u >= v) u = rng() % 20;
    }
    return static_cast<int32_t>(u);
}

}  // namespace lanterndrone
