// The Ogg Vorbis decoder, compiled here alone: the system's stb_vorbis with the fixes of
// engine/stb_vorbis_fixes.cmake. It works only from memory the loader hands it, and its
// macros (L, C, R, ...) stay in this file.
#include <cmath>  // before stb: the engine's own math.h shadows <math.h>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "stb_vorbis_fixed.h"
#pragma GCC diagnostic pop
