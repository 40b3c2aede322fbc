// scene.obj as the host program writes it, read back element by element.
#pragma once
#include <array>
#include <string>
#include <vector>

struct ObjPoint {
  double x = 0, y = 0, z = 0;
};

struct ObjElement {
  std::string group;  // the category
  std::string kind;   // "Mesh" or "Object"
  std::string guid;
  std::string part;   // an object's library part
  std::vector<ObjPoint> vertices;
  std::vector<std::array<ObjPoint, 3>> triangles;
};

// The elements in the file's order; a line it cannot read, or a face naming a vertex that is not
// there, fails the test that reads it.
std::vector<ObjElement> ReadSceneObj(const std::string& path);
