// What DriftLoom's creatures and exit say; DriftLoom::shownLine picks the line on screen.
#pragma once

constexpr int kDriftLoomExitLineCount = 11;
constexpr int kDriftLoomCreatureLineCount = 32;
// The ending text's entry of the creature lines.
constexpr int kDriftLoomEndingLine = 31;

extern const char* const DRIFTLOOM_EXIT_LINES[kDriftLoomExitLineCount];
extern const char* const DRIFTLOOM_CREATURE_LINES[kDriftLoomCreatureLineCount];
