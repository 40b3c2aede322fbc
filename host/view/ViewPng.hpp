// The project's shapes shaded as a person would check them in a host's 3D window: seen from the
// south-west and above, rendered off screen and written as a PNG picture. It lives in a library of
// its own, libhostviewpng.so, which the host program loads only to write a picture: the renderer's
// driver (OSMesa's LLVM) holds some 50 MB of a process once it is loaded.
#pragma once
#include <string>
#include <vector>

#include "view/Scene.hpp"

namespace view {

struct PictureSize {
  int width = 1600;
  int height = 1000;
};

// False with a reason, and no file, when the picture cannot be rendered or written. The corners
// are placed on `workers` threads; the renderer has its own.
bool WriteViewPng(const std::string& path, const std::vector<Shape>& shapes, std::string* error,
                  PictureSize size = {}, unsigned workers = sim::OutputWorkers());

}  // namespace view

// WriteViewPng at its default size, by a name the host program finds in the loaded library.
extern "C" bool HostWriteViewPng(const char* path, const std::vector<view::Shape>* shapes, std::string* error);
