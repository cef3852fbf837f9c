// Ferrite's frame: the drifting digits, the level from the camera with a marker and label
// on what the crosshair targets (and the sight lines in the editor), then the crosshair
// and the energy readout.
#pragma once
#include <cstdint>
#include <string>

class Ferrite;

// The material palette rows the level is lit with.
constexpr int32_t kTargetCubeMaterial = 1;  // red
constexpr int32_t kNodeMaterial = 3;        // yellow
constexpr int32_t kFacedCubeMaterial = 6;   // grey under its texture
constexpr int32_t kDarkCubeMaterial = 12;   // near black

// Main thread, with a GL context.
void drawFerrite(const Ferrite& game);

// The readout's text, and where it starts so that it ends 10 pixels from the right edge.
std::string energyText(int32_t energy);
float energyTextX(const std::string& text);
