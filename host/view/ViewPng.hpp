// The project's shapes shaded as a person would check them in a host's 3D window: seen from the
// south-west and above, rendered off screen and written as a PNG picture.
#pragma once
#include <string>
#include <vector>

#include "view/Scene.hpp"

namespace view {

struct PictureSize {
  int width = 1600;
  int height = 1000;
};

// False with a reason, and no file, when the picture cannot be rendered or written.
bool WriteViewPng(const std::string& path, const std::vector<Shape>& shapes, std::string* error,
                  PictureSize size = {});

}  // namespace view
