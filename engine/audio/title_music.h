// Local to the engine; games use engine/audio/audio.h.
// The engine's own music, heard while no game runs (the menu and title screens): the
// mixer calls it on the audio thread at every music beat unless the program's hooks
// bring their own.
#pragma once
#include <cstdint>

// One beat of it: a new chord every 32 beats, and on about half the beats a soft tone of
// a low scale degree.
void playTitleMusic(int32_t beat);
