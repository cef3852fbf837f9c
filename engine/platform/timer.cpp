/*
 * ticksMs passes SDL_GetTicks through unchanged; sleepMs blocks the calling thread in SDL_Delay.
 */
#include "engine/platform/timer.h"

#include <SDL/SDL.h>

uint32_t ticksMs() { return SDL_GetTicks(); }
void sleepMs(uint32_t ms) { SDL_Delay(ms); }
