#include "view/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "sim/Stories.hpp"
#include "view/ElementShapes.hpp"
#include "view/SolidScript.hpp"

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

bool Finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Vertices that are not finite go, and the triangles and edges with them.
void DropNonFinite(Shape* shape) {
  if (std::all_of(shape->vertices.begin(), shape->vertices.end(), Finite)) return;
  constexpr UInt32 Gone = UInt32(-1);
  std::vector<UInt32> kept(shape->vertices.size(), Gone);
  std::vector<Point3> vertices;
  for (size_t i = 0; i < shape->vertices.size(); ++i)
    if (Finite(shape->vertices[i])) {
      kept[i] = UInt32(vertices.size());
      vertices.push_back(shape->vertices[i]);
    }
  std::vector<std::array<UInt32, 3>> triangles;
  for (const auto& t : shape->triangles)
    if (kept[t[0]] != Gone && kept[t[1]] != Gone && kept[t[2]] != Gone)
      triangles.push_back({kept[t[0]], kept[t[1]], kept[t[2]]});
  std::vector<std::array<UInt32, 2>> edges;
  for (const auto& e : shape->edges)
    if (kept[e[0]] != Gone && kept[e[1]] != Gone) edges.push_back({kept[e[0]], kept[e[1]]});
  shape->vertices.swap(vertices);
  shape->triangles.swap(triangles);
  shape->edges.swap(edges);
}

// What each part's 3D script makes, read once per part before any shape is made, so that the
// threads making shapes only look it up: its bodies, and its solids where it has no body.
class PartShapes {
public:
  void Read(Int32 libInd) {
    auto [it, added] = entries.try_emplace(libInd);
    if (!added) return;
    it->second.script = bodies.Of(libInd);
    if (it->second.script != nullptr && it->second.script->body.empty())
      it->second.solids = ReadSolidScript(it->second.script->text);
  }
  const sim::PartScript* Script(Int32 libInd) const { return entries.at(libInd).script; }
  const SolidScript& Solids(Int32 libInd) const { return entries.at(libInd).solids; }

private:
  struct Entry {
    const sim::PartScript* script = nullptr;
    SolidScript solids;
  };
  sim::PartBodies bodies;
  std::map<Int32, Entry> entries;
};

Shape ShapeOf(const sim::StoredElement& element, const PartShapes& parts, SetAside* aside) {
  Shape shape;
  shape.guid = element.element.header.guid;
  switch (element.element.header.typeID) {
    case API_MeshID:
      shape.category = "terrain";
      AddMeshTriangles(element, &shape, kLevelConstraintBudget, aside);
      break;
    case API_ObjectID: {
      const sim::LibPart* part = sim::TheLibraryParts().Find(element.element.object.libInd);
      shape.name = part ? part->name.ToUtf8() : std::string();
      shape.category = ObjectCategory(shape.name);
      const sim::PartScript* script = parts.Script(element.element.object.libInd);
      if (script == nullptr) break;
      // A building's arrays, else the body its part's script gives, else the solids it makes of
      // the object's sizes, else (a script the stand-in cannot read) the box of its sizes.
      if (std::vector<sim::GdlTriangle> arrays = sim::ArrayBody(element); !arrays.empty())
        AddPlacedBody(element, arrays, &shape);
      else if (!script->body.empty())
        AddPlacedBody(element, script->body, &shape);
      else if (!AddSolids(parts.Solids(element.element.object.libInd), element, &shape))
        AddObjectBox(element, &shape);
      break;
    }
    default:
      break;
  }
  DropNonFinite(&shape);
  return shape;
}

}  // namespace

double StoryLevel(Int16 floorInd) {
  const sim::Stories& stories = sim::TheStories();
  return stories.Exists(floorInd) ? stories.stories[size_t(floorInd - stories.first)].level : 0;
}

std::vector<Shape> SceneShapes(unsigned workers, SetAside* aside) {
  const sim::StoredElements& elements = sim::TheElements().All();
  // Meshes first: one takes longer than thousands of objects, which the other workers make
  // meanwhile.
  std::vector<size_t> order;
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i].element.header.typeID == API_MeshID) order.push_back(i);
  const size_t firstObject = order.size();
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i].element.header.typeID == API_ObjectID) order.push_back(i);
  PartShapes parts;
  std::once_flag partsRead;
  std::vector<Shape> made(elements.size());
  sim::ForEachIndex(order.size(), [&](size_t k) {
    const sim::StoredElement& element = elements[order[k]];
    // The first worker to reach an object reads every part's script while the meshes are made;
    // the others wait for it.
    if (element.element.header.typeID == API_ObjectID)
      std::call_once(partsRead, [&] {
        for (size_t i = firstObject; i < order.size(); ++i) parts.Read(elements[order[i]].element.object.libInd);
      });
    made[order[k]] = ShapeOf(element, parts, aside);
  }, workers);
  std::vector<Shape> shapes;
  for (Shape& shape : made)
    if (!shape.triangles.empty()) shapes.push_back(std::move(shape));
  return shapes;
}

}  // namespace view
