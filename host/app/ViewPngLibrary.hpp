// view.png written through libhostviewpng.so, loaded from beside the host program only when a
// picture is asked for, so that a run without pictures never loads the renderer.
#pragma once
#include <string>
#include <vector>

#include "view/Scene.hpp"

// Begins loading the library on a thread of its own, so that its cost is hidden behind the
// caller's work until the picture is written; without a thread to be had it is loaded then.
void StartLoadingViewPngLibrary();

// False with a reason, and no file, when the library cannot be loaded or the picture not made.
bool WriteViewPngThroughLibrary(const std::string& path, const std::vector<view::Shape>& shapes, std::string* error);
