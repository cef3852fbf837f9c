/*
 * useModels ignores its id list and loads nothing.
 */
#include "models.h"

void useModels(const int32_t*) {}
