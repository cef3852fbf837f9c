// The bottom of the engine as a game sees it: what every other layer builds on, with no
// window, GL or sound of its own.
#pragma once
#include "engine/base/camera.h"        // Camera
#include "engine/base/file_read.h"     // readRegularFile: a program's own files, never waiting on one
#include "engine/base/file_replace.h"  // replaceFile: a file written whole or not at all
#include "engine/base/id_list.h"       // how id lists are passed
#include "engine/base/math_util.h"     // angles, vectors, fastSqrt
#include "engine/base/paths.h"         // assetPath: files under dat/
#include "engine/base/rng.h"           // the one random generator
#include "engine/base/vec.h"
