// The bare floor on the visual the program's window does not have: a second window of the
// same size with a GL context of its own, with the 4-sample visual when the program's has
// none and without it when it has one. Timed beside the program's own floor, the two show
// what multisampling costs. The window lies beneath the program's, so the program's frames
// stay whole on the screen; its context is current only while it is timed. (X11's macros
// stay in other_visual_floor.cpp.)
#pragma once
#include <memory>

class OtherVisualFloor {
public:
    OtherVisualFloor(int width, int height, bool multisample);
    ~OtherVisualFloor();
    OtherVisualFloor(const OtherVisualFloor&) = delete;
    OtherVisualFloor& operator=(const OtherVisualFloor&) = delete;

    // False when the display or the visual is not there.
    bool ready() const;
    // One clear of colour and depth and a swap, in seconds; the program's context is
    // current again after it.
    double time();

private:
    struct Side;
    std::unique_ptr<Side> side_;
};
