/*
 * Holds the installed settings and hooks, which start as the header's defaults.
 */
#include "engine/audio/audio_profile.h"

AudioSettings audioSettings;
AudioHooks audioHooks;
