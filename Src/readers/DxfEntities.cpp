#include "readers/DxfEntities.hpp"

#include <cmath>

namespace SimpleDxf {
namespace {

constexpr double Tolerance = 1e-5;

bool Exceeds(double value) { return std::fabs(value) > Tolerance; }

bool Extruded(double x, double y, double z) { return Exceeds(x) || Exceeds(y) || Exceeds(z); }

void SetHas3d(Entity& entity, bool has3d) {
  entity.has3d = has3d;
  entity.flat2d = !has3d;
}

}  // namespace

void Vertex::Classify() { SetHas3d(*this, (flags & 96) != 0); }

void Line::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ) || Exceeds(z1 - z2)); }

// Every component counts: an extrusion stated as 0, 0, 1 is 3D, one not stated (all 0) is flat.
void Circle::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ)); }

void Arc::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ)); }

void Point::Classify() { SetHas3d(*this, Extruded(extrusionX, extrusionY, extrusionZ)); }

// A mesh takes its class from its first M vertex, any other polyline from its first vertex.
void Polyline::Classify() {
  std::vector<Vertex>* first = nullptr;
  if (mVertices && mVertexCount > 0 && !mVertices->empty()) {
    for (Vertex& vertex : *mVertices) vertex.Classify();
    if (nVertexCount > 0) {
      for (Vertex& vertex : *nVertices) vertex.Classify();
    }
    first = &*mVertices;
  } else if (!vertices.empty()) {
    for (Vertex& vertex : vertices) vertex.Classify();
    first = &vertices;
  }
  if (first == nullptr) {
    flat2d = has3d = false;
    return;
  }
  SetHas3d(*this, first->front().has3d);
}

void Insert::Classify() {
  if (block == nullptr || block->entities.empty()) return;
  flat2d = flat2d || block->anyFlat2d;
  has3d = has3d || block->anyHas3d;
  all2d = all2d && block->allFlat2d;
  all3d = all3d && block->allHas3d;
}

}  // namespace SimpleDxf
