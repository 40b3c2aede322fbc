// A generated R2000-style base map: at scale 1 about 300,000 lines, 100,000 lightweight polylines
// of 10 points, 50,000 3D polylines, 1,000 blocks, 100,000 inserts and 20,000 texts.
#pragma once
#include <string>

bool WriteBenchDrawing(const std::string& path, int scale);
