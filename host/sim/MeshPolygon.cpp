#include "sim/MeshPolygon.hpp"

#include <geos_c.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace sim {
namespace {

void Silent(const char*, void*) {}

GEOSContextHandle_t Context() {
  static GEOSContextHandle_t context = [] {
    GEOSContextHandle_t c = GEOS_init_r();
    GEOSContext_setNoticeMessageHandler_r(c, Silent, nullptr);
    GEOSContext_setErrorMessageHandler_r(c, Silent, nullptr);
    return c;
  }();
  return context;
}

struct GeometryDelete {
  void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(Context(), g); }
};
using Geometry = std::unique_ptr<GEOSGeometry, GeometryDelete>;

GEOSGeometry* Ring(const PolygonRings& polygon, size_t k) {
  const Int32 from = polygon.ends[k - 1] + 1, to = polygon.ends[k];
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(Context(), unsigned(to - from + 1), 2);
  if (seq == nullptr) return nullptr;
  for (Int32 i = from; i <= to; ++i)
    GEOSCoordSeq_setXY_r(Context(), seq, unsigned(i - from), polygon.coords[size_t(i)].x, polygon.coords[size_t(i)].y);
  return GEOSGeom_createLinearRing_r(Context(), seq);  // takes the sequence, also when it fails
}

// Null when the rings cannot make a polygon at all (too short, not closed, out of range).
Geometry MakePolygon(const PolygonRings& polygon) {
  if (polygon.ends.size() < 2 || polygon.ends[0] != 0) return nullptr;
  for (size_t k = 1; k < polygon.ends.size(); ++k) {
    const Int32 from = polygon.ends[k - 1] + 1, to = polygon.ends[k];
    if (to - from + 1 < 4 || size_t(to) >= polygon.coords.size()) return nullptr;
  }
  GEOSGeometry* shell = Ring(polygon, 1);
  if (shell == nullptr) return nullptr;
  std::vector<GEOSGeometry*> holes;
  for (size_t k = 2; k < polygon.ends.size(); ++k) {
    GEOSGeometry* hole = Ring(polygon, k);
    if (hole == nullptr) {
      GEOSGeom_destroy_r(Context(), shell);
      for (GEOSGeometry* h : holes) GEOSGeom_destroy_r(Context(), h);
      return nullptr;
    }
    holes.push_back(hole);
  }
  return Geometry(GEOSGeom_createPolygon_r(Context(), shell, holes.data(), unsigned(holes.size())));
}

void CollectPolygons(const GEOSGeometry* g, std::vector<const GEOSGeometry*>& out) {
  const int type = GEOSGeomTypeId_r(Context(), g);
  if (type == GEOS_POLYGON) {
    double area = 0;
    if (GEOSArea_r(Context(), g, &area) == 1 && area > 0) out.push_back(g);
  } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
    for (int i = 0; i < GEOSGetNumGeometries_r(Context(), g); ++i) CollectPolygons(GEOSGetGeometryN_r(Context(), g, i), out);
  }
}

// Appends a ring's points, turned to run counter-clockwise or clockwise as asked.
void AppendRing(const GEOSGeometry* ring, bool counterClockwise, PolygonRings& into) {
  const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(Context(), ring);
  unsigned size = 0;
  GEOSCoordSeq_getSize_r(Context(), seq, &size);
  char ccw = 0;
  GEOSCoordSeq_isCCW_r(Context(), seq, &ccw);
  const bool reverse = (ccw != 0) != counterClockwise;
  for (unsigned i = 0; i < size; ++i) {
    API_Coord c = {0, 0};
    GEOSCoordSeq_getXY_r(Context(), seq, reverse ? size - 1 - i : i, &c.x, &c.y);
    into.coords.push_back(c);
  }
  into.ends.push_back(Int32(into.coords.size() - 1));
}

}  // namespace

bool IsRegularPolygon(const PolygonRings& polygon) {
  Geometry g = MakePolygon(polygon);
  return g != nullptr && GEOSisValid_r(Context(), g.get()) == 1;
}

std::vector<PolygonPiece> RegularPieces(const PolygonRings& polygon) {
  std::vector<PolygonPiece> pieces;
  Geometry g = MakePolygon(polygon);
  if (g == nullptr) return pieces;
  Geometry valid(GEOSMakeValid_r(Context(), g.get()));
  if (valid == nullptr) return pieces;
  std::map<std::pair<double, double>, Int32> given;
  for (size_t i = polygon.coords.size(); i-- > 1;) given[{polygon.coords[i].x, polygon.coords[i].y}] = Int32(i);
  std::vector<const GEOSGeometry*> polygons;
  CollectPolygons(valid.get(), polygons);
  for (const GEOSGeometry* p : polygons) {
    PolygonPiece piece;
    piece.rings.coords.push_back({0, 0});
    piece.rings.ends.push_back(0);
    AppendRing(GEOSGetExteriorRing_r(Context(), p), true, piece.rings);
    for (int h = 0; h < GEOSGetNumInteriorRings_r(Context(), p); ++h)
      AppendRing(GEOSGetInteriorRingN_r(Context(), p, h), false, piece.rings);
    piece.ancestry.push_back(0);
    for (size_t i = 1; i < piece.rings.coords.size(); ++i) {
      auto it = given.find({piece.rings.coords[i].x, piece.rings.coords[i].y});
      piece.ancestry.push_back(it == given.end() ? 0 : it->second);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace sim
