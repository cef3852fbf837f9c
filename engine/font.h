// The stroke font all text is drawn with.
#pragma once

void buildFont();
void deleteFont();
float measureText(const char* text, float scale);
void drawText(const char* text, float scale, float lineWidth, bool centred);
