#include "view/Scene.hpp"

#include <cmath>
#include <filesystem>

#include "sim/Stories.hpp"
#include "view/ElementShapes.hpp"

namespace view {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The import category an object shows, from its part's name: the provider's parts by name, the
// generated ones by the category word after the project's name.
std::string ObjectCategory(const std::string& part) {
  if (part == "Tundrel_Building") return "houses";
  if (part.rfind("Tundrel_", 0) == 0 && EndsWith(part, "_Tree")) return "vegetation";
  if (part == "Tundrel_Geocoordinate") return "georeference";
  if (part == "SurroundingArea") return "surroundings";
  static const std::pair<const char*, const char*> kGenerated[] = {
      {"_Veg", "roads"}, {"_Gjerder", "fences"}, {"_Objekter", "custom"}, {"_Vann", "water"},
      {"_Vegetasjon", "vegetation"}};
  for (const auto& [word, category] : kGenerated)
    if (EndsWith(part, word)) return category;
  return "objects";
}

// A host draws in 3D only what a part's 3D script makes; a part with none (as the stand-in's
// SketchUp import registers) shows nothing.
bool HasBody(const sim::LibPart* part) {
  std::error_code ec;
  return part != nullptr && !part->folder.empty() && std::filesystem::is_regular_file(part->folder + "/3DSC.gdl", ec);
}

bool Finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Triangles with a corner that is not finite go; the vertices stay, unused.
void DropNonFinite(Shape* shape) {
  std::vector<std::array<UInt32, 3>> kept;
  kept.reserve(shape->triangles.size());
  for (const auto& t : shape->triangles)
    if (Finite(shape->vertices[t[0]]) && Finite(shape->vertices[t[1]]) && Finite(shape->vertices[t[2]]))
      kept.push_back(t);
  shape->triangles.swap(kept);
}

}  // namespace

double StoryLevel(Int16 floorInd) {
  const sim::Stories& stories = sim::TheStories();
  return stories.Exists(floorInd) ? stories.stories[size_t(floorInd - stories.first)].level : 0;
}

Shape ShapeOf(const sim::StoredElement& element) {
  Shape shape;
  shape.guid = element.element.header.guid;
  switch (element.element.header.typeID) {
    case API_MeshID:
      shape.category = "terrain";
      AddMeshTriangles(element, &shape);
      break;
    case API_ObjectID: {
      const sim::LibPart* part = sim::TheLibraryParts().Find(element.element.object.libInd);
      shape.name = part ? part->name.ToUtf8() : std::string();
      shape.category = ObjectCategory(shape.name);
      // A part's own body, where the stand-in reads it from the part (a generated part's 3D
      // script, a building's vertex, edge and polygon arrays), takes the box's place here.
      if (HasBody(part)) AddObjectBox(element, &shape);
      break;
    }
    default:
      break;
  }
  DropNonFinite(&shape);
  return shape;
}

std::vector<Shape> SceneShapes() {
  std::vector<Shape> shapes;
  for (const sim::StoredElement& element : sim::TheElements().All()) {
    Shape shape = ShapeOf(element);
    if (!shape.triangles.empty()) shapes.push_back(std::move(shape));
  }
  return shapes;
}

}  // namespace view
