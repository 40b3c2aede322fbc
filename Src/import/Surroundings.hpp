// The placement run's surroundings step: the SketchUp model imported, and the one object the
// import added given the category's pen and layer.
#pragma once
#include "InputOutput/Location.hpp"

// Reports the prompt to click the origin, imports the model and gives the first new object of the
// host's list the pen and layer. Answers the import's result, which becomes the run's.
int ImportSurroundings(const IO::Location& skpFile, short pen, short layer);
