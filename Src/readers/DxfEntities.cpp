/*
 * Classifies DXF entities as flat or 3D and converts polyline vertices between their compact
 * storage and full Vertex objects. Vertices, lines, circles, arcs and points decide from their own
 * numbers; a polyline follows its first vertex, and an insert takes over what was folded into its
 * block. Block contents therefore have to be classified and folded before the inserts that use
 * them.
 */
#include "readers/DxfEntities.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace SimpleDxf {
namespace {

constexpr double Tolerance = 1e-5;

// The bound itself does not count as exceeding, and neither does a NaN, whose comparison is false.
bool Exceeds(double value) { return std::fabs(value) > Tolerance; }

bool Extruded(double x, double y, double z) { return Exceeds(x) || Exceeds(y) || Exceeds(z); }

// Keeps the two flags opposite. Both are false until an entity is classified, so that state stays
// distinct from flat.
void SetHas3d(Entity& entity, bool has3d) {
  entity.has3d = has3d;
  entity.flat2d = !has3d;
}

}  // namespace

// The flag bits 32 and 64 decide, either one being enough; z plays no part, so a raised vertex
// without them is flat.
void Vertex::Classify() { SetHas3d(*this, (flags & 96) != 0); }

// The difference in height counts, not the height: a line from z 3 to z 3 is flat, one from z 0 to
// z 3 is 3D.
void Line::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ) || Exceeds(z1 - z2)); }

// Every component counts: an extrusion stated as 0, 0, 1 is 3D, one not stated (all 0) is flat.
void Circle::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ)); }

void Arc::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ)); }

void Point::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ)); }

std::ostream& operator<<(std::ostream& out, const String& text) { return out << text.View(); }

VertexRecord VertexRecord::Of(const Vertex& vertex) {
  VertexRecord record{vertex.x, vertex.y, vertex.z, vertex.layerName, vertex.flags, vertex.color, {0, 0, 0}, 0,
                      vertex.flat2d, vertex.has3d};
  // The bit mask keeps a stated 0 apart from an index that did not occur. With 71 and 73 stated,
  // bits 0 and 2 are set and the mask is 5.
  const std::optional<int>* stated[] = {&vertex.faceIndex71, &vertex.faceIndex72, &vertex.faceIndex73};
  for (int k = 0; k < 3; ++k) {
    if (!stated[k]->has_value()) continue;
    record.faceIndex[k] = **stated[k];
    record.faceIndexStated |= uint8_t(1 << k);
  }
  return record;
}

Vertex VertexRecord::ToVertex() const {
  Vertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.z = z;
  vertex.layerName = layerName;
  vertex.flags = flags;
  vertex.color = color;
  vertex.flat2d = flat2d;
  vertex.has3d = has3d;
  std::optional<int>* stated[] = {&vertex.faceIndex71, &vertex.faceIndex72, &vertex.faceIndex73};
  for (int k = 0; k < 3; ++k) {
    if ((faceIndexStated & (1 << k)) != 0) *stated[k] = faceIndex[k];
  }
  return vertex;
}

// The vertex is a fresh copy, so changing it does not reach the list. The index is not checked and
// must be below size().
Vertex VertexList::operator[](size_t at) const {
  if (!plain) return static_cast<const VertexRecord*>(held)[at].ToVertex();
  const PlainPoint& point = static_cast<const PlainPoint*>(held)[at];
  Vertex vertex;
  vertex.x = point.x;
  vertex.y = point.y;
  vertex.z = elevation;
  // A plain point has no room for its class, so it is worked out again on each access, once the
  // list has been classified.
  if (classified) vertex.Classify();
  return vertex;
}

// Keeps the pointer without copying, so the points must outlive the list's use of them.
void VertexList::SetPoints(PlainPoint* from, size_t n, double z) {
  held = from;
  plain = true;
  count = uint32_t(std::min(n, MaxPolylineVertices));
  elevation = z;
}

void VertexList::SetRecords(VertexRecord* from, size_t n) {
  held = from;
  plain = false;
  count = uint32_t(std::min(n, MaxPolylineVertices));
}

bool VertexList::EveryCoordinate(bool (*holds)(double)) const {
  if (plain) {
    const auto* points = static_cast<const PlainPoint*>(held);
    // The elevation is tested even when there are no points; an empty list of records, by
    // contrast, gives true.
    return holds(elevation) &&
           std::all_of(points, points + count, [&](const PlainPoint& p) { return holds(p.x) && holds(p.y); });
  }
  const auto* records = static_cast<const VertexRecord*>(held);
  return std::all_of(records, records + count,
                     [&](const VertexRecord& r) { return holds(r.x) && holds(r.y) && holds(r.z); });
}

void VertexList::Classify() {
  classified = true;
  if (plain) return;
  auto* records = static_cast<VertexRecord*>(held);
  for (size_t at = 0; at < count; ++at) {
    // Goes through a full Vertex so that the rule stays in Vertex::Classify alone, then stores the
    // result in the record.
    Vertex vertex = records[at].ToVertex();
    vertex.Classify();
    records[at].flat2d = vertex.flat2d;
    records[at].has3d = vertex.has3d;
  }
}

// A mesh takes its class from its first M vertex, any other polyline from its first vertex.
void Polyline::Classify() {
  if (mVertices && mVertexCount > 0 && !mVertices->empty()) {
    for (Vertex& vertex : *mVertices) vertex.Classify();
    if (nVertexCount > 0) {
      for (Vertex& vertex : *nVertices) vertex.Classify();
    }
    SetHas3d(*this, mVertices->front().has3d);
  } else if (!vertices.empty()) {
    // Must come before front(), which builds its vertex from the stored class.
    vertices.Classify();
    SetHas3d(*this, vertices.front().has3d);
  } else {
    flat2d = has3d = false;
  }
}

void Insert::Classify() {
  if (block == nullptr || block->entities.empty()) return;
  // An insert can be both flat and 3D: a block with a flat line and a 3D arc sets both flags here
  // and clears all2d and all3d below. An empty or unbound block leaves the defaults.
  flat2d = flat2d || block->anyFlat2d;
  has3d = has3d || block->anyHas3d;
  all2d = all2d && block->allFlat2d;
  all3d = all3d && block->allHas3d;
}

}  // namespace SimpleDxf
