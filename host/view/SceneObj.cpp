#include "view/SceneObj.hpp"

#include <algorithm>

#include "sim/Checker.hpp"
#include "sim/NumberText.hpp"

namespace view {
namespace {

// Millimetres and below, as a viewer needs them.
constexpr int Decimals = 6;

void WriteShape(const Shape& shape, UInt64* written, sim::TextFile& obj) {
  if (shape.name.empty())
    obj.Put("# Mesh ", sim::GuidText(shape.guid), '\n');
  else
    obj.Put("# Object ", sim::GuidText(shape.guid), ' ', shape.name, '\n');
  for (const Point3& p : shape.vertices) obj.Put("v ", p.x, ' ', p.y, ' ', p.z, '\n');
  for (const auto& t : shape.triangles)
    obj.Put("f ", *written + t[0] + 1, ' ', *written + t[1] + 1, ' ', *written + t[2] + 1, '\n');
  *written += shape.vertices.size();
}

}  // namespace

bool WriteSceneObj(const std::string& path, const std::vector<Shape>& shapes, std::string* error) {
  sim::TextFile obj(path, Decimals);
  obj.Put("# What the project holds in 3D: metres, z up, one group per category\n");
  // Categories in the order their first element was made.
  std::vector<std::string> categories;
  for (const Shape& shape : shapes)
    if (std::find(categories.begin(), categories.end(), shape.category) == categories.end())
      categories.push_back(shape.category);
  UInt64 written = 0;
  for (const std::string& category : categories) {
    obj.Put("g ", category, '\n');
    for (const Shape& shape : shapes)
      if (shape.category == category) WriteShape(shape, &written, obj);
  }
  return obj.Finish(error);
}

}  // namespace view
