// The screen as drawing sees it: its size and the scales derived from it, the video
// options the window was made with, and how a frame starts. Main thread unless a line
// says otherwise. Games read these and write only through the setters below.
#pragma once
#include <cstdint>

// How clearFrame starts a frame.
enum ClearMode : int32_t {
    kClearAll = 0,    // colour and depth
    kClearTrail = 1,  // a black quad of trailAlpha over the last frame, then additive blending
    kClearDepth = 2,  // depth only: the game paints every pixel itself
};

extern float screenWidth, screenHeight, aspectRatio, lineScale, widthScale;
extern bool windowed, multisampleEnabled;
extern int32_t clearMode;  // a ClearMode; set with setClearMode
extern float trailAlpha;

// A game's constructor chooses how its frames start; startGame and initVideo set
// kClearAll, and a game that changed it sets it back in its destructor. Takes the audio
// lock, as every change a game makes to engine state does.
void setClearMode(ClearMode mode);

// Sets the screen size and the values derived from it.
void setScreenSize(float width, float height);
// Puts the screen values back to the profile's start values; resetEngineState calls it.
void resetScreenState();
