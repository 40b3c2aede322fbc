// The level of the active story, which placed elements are measured from.
#pragma once
#include "GSRoot/Definitions.hpp"

// The host's code when the story settings cannot be had or name no active story.
GSErrCode GetActiveStoryLevel(double* level);

// For the placement run: a failed query is reported and the level 0 is used.
double PlacementStoryLevel();
