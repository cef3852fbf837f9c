// The title screen: the name, the dated credit, a shaken figure and "press key to start".
#pragma once
#include <ctime>
#include <string>

namespace lanterndrone {

// The credit line for a date in UTC (year, month 1..12, day 1..31): the name from
// 16 December 2010 on, and also from 16 December of any earlier year; "?????" before.
std::string creditText(int year, int month, int day);

// The clock the credit reads: seconds since the epoch. time() unless a test sets another.
using WallClock = std::time_t (*)();
extern WallClock titleClock;
// The credit for the clock's current day in UTC.
std::string creditNow();

// The low-skewed draw of the shaken figure: 0..19, small values much more likely.
int32_t lowSkewedDraw();

void drawTitleScreen();
// A key on the title screen: Up and Down do nothing, every other key starts the game.
void titleKey(int key, int unicode);

}  // namespace lanterndrone
