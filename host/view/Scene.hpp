// What the project holds in 3D, as triangles in project coordinates (metres, z up), for the
// host program's pictures: each element's shape under the import category it shows.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "sim/Elements.hpp"
#include "sim/Workers.hpp"

namespace view {

struct Point3 {
  double x = 0, y = 0, z = 0;
};

struct Shape {
  std::string category;  // "terrain", "houses", "roads", ... as the import names its categories
  std::string name;      // the library part's name of an object, empty for a mesh
  API_Guid guid = {};
  std::vector<Point3> vertices;
  std::vector<std::array<UInt32, 3>> triangles;  // counter-clockwise seen from outside
  std::vector<std::array<UInt32, 2>> edges;      // lines drawn on the surface: a mesh's level lines and outline
};

// The shapes of the project's elements that show in 3D, in the order they were made: meshes, and
// objects whose part has a 3D script; corners that are not finite are left out with their triangles
// and edges. Made on `workers` threads, the same whatever their number; what they were made from
// is kept to `aside`'s end where one is given.
class SetAside;
std::vector<Shape> SceneShapes(unsigned workers = sim::OutputWorkers(), SetAside* aside = nullptr);

}  // namespace view
