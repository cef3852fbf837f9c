// Vorn's pieces of drawing, in the 22 x 14 layout units Vorn::draw sets up. Every
// polygon is wound counter-clockwise on the screen: the video set-up culls back faces.
// Main thread, inside a frame.
#pragma once
#include <cstdint>
#include <string>

#include "games/vorn/vorn_board.h"
#include "games/vorn/vorn_cards.h"

namespace vorn {

// The GL colour of a cell colour: its own channels at `bright`, the others at `dim`.
void setCellColour(int32_t colour, float dim, float bright, float alpha);
// One bevelled cell in the unit square at the origin, raised by its fall offset.
void drawCell(const VornCell& cell, bool highlighted);
// A card at its place: body, outline, label and face; faded while inactive.
void drawCard(const VornCard& card);
void drawCellIcon(int32_t colour, float alpha);
void drawArrowIcon(float alpha);
void drawPointerIcon(float grey);

// The card faces, drawn relative to where drawCard leaves the origin; the kinds' table
// names them.
void drawFaceAllScore(const VornCard& card, float alpha);
void drawFaceAllClicks(const VornCard& card, float alpha);
void drawFaceScore(const VornCard& card, float alpha);
void drawFaceClicks(const VornCard& card, float alpha);
void drawFaceClearRow(const VornCard& card, float alpha);
void drawFaceDiverse(const VornCard& card, float alpha);
void drawFaceClick(const VornCard& card, float alpha);
void drawFaceResize(const VornCard& card, float alpha);
void drawFaceDouble(const VornCard& card, float alpha);

// The texts the faces and the panel show.
std::string signedValue(int32_t value);  // "+3", "0", "-2"
std::string previewText(int32_t score, int32_t clicks);
std::string averageText(int32_t score, int32_t clicksMade);

}  // namespace vorn
