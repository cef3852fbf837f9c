/*
 * Defines the one installed VideoSettings and VideoHooks, starting from their member defaults.
 */
#include "engine/gfx/video_profile.h"

VideoSettings videoSettings;
VideoHooks videoHooks;
