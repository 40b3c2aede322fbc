// view.png written through libhostviewpng.so, loaded from beside the host program the first time
// a picture is asked for, so that a run without pictures never loads the renderer.
#pragma once
#include <string>
#include <vector>

#include "view/Scene.hpp"

// False with a reason, and no file, when the library cannot be loaded or the picture not made.
bool WriteViewPngThroughLibrary(const std::string& path, const std::vector<view::Shape>& shapes, std::string* error);
