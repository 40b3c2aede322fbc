// The project's shapes as a Wavefront OBJ file for any 3D viewer: metres, z up, one group per
// category, each element's faces after a comment that names it ("# Object GUID PART" or
// "# Mesh GUID").
#pragma once
#include <string>
#include <vector>

#include "view/Scene.hpp"

namespace view {

// False with a reason when the file cannot be written.
bool WriteSceneObj(const std::string& path, const std::vector<Shape>& shapes, std::string* error);

}  // namespace view
