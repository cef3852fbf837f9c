// A small line-drawn alphabet of digits, a few letters and mathematical signs, for the
// formula pictures. Glyphs sit on a baseline and are 6 units tall at cap height.
//   Special signs: S sum, I integral, P pi, R root, A alpha, T theta, Q infinity, D partial.
#pragma once
#include <string>

#include "tools/assetgen/canvas.h"

namespace assetgen {

// Draws text with its baseline at y (pixels, y down); size is the cap height in pixels.
// Returns the x where the next character would start.
double drawStrokeText(Canvas& canvas, const std::string& text, double x, double baseline, double size,
                      double lineWidth, Rgba colour);
double strokeTextWidth(const std::string& text, double size);
// The letters drawStrokeText knows.
const std::string& strokeAlphabet();

}  // namespace assetgen
