// Skerry's drawing: the class's draw methods are in skerry_draw.cpp with these, the two
// models the game builds (model rows 15 and 16), GL polygons only, registered as their
// builders (setModelBuilder).
#pragma once

void buildDartModel();
void buildSlabModel();
