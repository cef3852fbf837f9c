// Print Screen: the picture is taken from the back buffer at the end of the frame's
// drawing, because software GL reads the front buffer back as black after a swap.
#pragma once
#include <cstdint>

extern int32_t screenshotCounter;

void requestScreenshot();
// Called by the frame just before the swap; saves when a request is pending.
void takePendingScreenshot();
void saveScreenshot();
