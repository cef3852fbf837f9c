// Placeholder until the stroke font lands.
#include "font.h"

void buildFont() {}
void deleteFont() {}
float measureText(const char*, float) { return 0; }
void drawText(const char*, float, float, bool) {}
