// Key codes as games receive them in keyDown and keyUp: printable keys are their
// lower-case character, the others have the codes below. The platform passes the
// system's codes through unchanged; events.cpp checks that they are these.
#pragma once
#include <cstdint>

enum Key : int32_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyDelete = 127,
    kKeyUp = 273,
    kKeyDown = 274,
    kKeyRight = 275,
    kKeyLeft = 276,
    kKeyF1 = 282,
    kKeyRightShift = 303,
    kKeyLeftShift = 304,
    kKeyPrint = 316,
};
