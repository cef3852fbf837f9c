// Assets live in a dat/ directory beside the program, wherever it is started from.
#pragma once
#include <string>

// The directory that holds dat/: the program's own directory unless set.
const std::string& assetRoot();
void setAssetRoot(const std::string& dir);
// assetRoot()/relative, e.g. assetPath("dat/models/sphere.ac").
std::string assetPath(const std::string& relative);
