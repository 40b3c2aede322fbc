#include "sim/MeshPolygon.hpp"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "sim/RingFaces.hpp"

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

GEOSCoordSequence* Sequence(const PolygonRings& polygon, size_t k) {
  const Int32 from = polygon.ends[k - 1] + 1, to = polygon.ends[k];
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(Context(), unsigned(to - from + 1), 2);
  if (seq == nullptr) return nullptr;
  for (Int32 i = from; i <= to; ++i)
    GEOSCoordSeq_setXY_r(Context(), seq, unsigned(i - from), polygon.coords[size_t(i)].x, polygon.coords[size_t(i)].y);
  return seq;
}

// The ring-making calls take the sequence, also when they fail.
GEOSGeometry* Ring(const PolygonRings& polygon, size_t k) {
  GEOSCoordSequence* seq = Sequence(polygon, k);
  return seq == nullptr ? nullptr : GEOSGeom_createLinearRing_r(Context(), seq);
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

struct PreparedDelete {
  void operator()(const GEOSPreparedGeometry* g) const { GEOSPreparedGeom_destroy_r(Context(), g); }
};
using Prepared = std::unique_ptr<const GEOSPreparedGeometry, PreparedDelete>;

enum class Answer { Valid, Invalid, Unknown };

// GEOS's verdict with its reason ("Holes are nested", ...), empty when valid or when GEOS failed.
Answer Validity(const GEOSGeometry* g, std::string& reason) {
  char* text = nullptr;
  GEOSGeometry* location = nullptr;
  const char valid = GEOSisValidDetail_r(Context(), g, 0, &text, &location);
  reason = text != nullptr ? text : "";
  GEOSFree_r(Context(), text);
  if (location != nullptr) GEOSGeom_destroy_r(Context(), location);
  return valid == 1 ? Answer::Valid : valid == 0 ? Answer::Invalid : Answer::Unknown;
}

Geometry ClonedRing(const GEOSGeometry* ring) { return Geometry(GEOSGeom_clone_r(Context(), ring)); }

// A polygon of the given shell and copies of the given rings as its holes.
Geometry PolygonOf(Geometry shell, const std::vector<const GEOSGeometry*>& rings) {
  if (shell == nullptr) return nullptr;
  std::vector<GEOSGeometry*> holes;
  for (const GEOSGeometry* r : rings) holes.push_back(GEOSGeom_clone_r(Context(), r));
  return Geometry(GEOSGeom_createPolygon_r(Context(), shell.release(), holes.data(), unsigned(holes.size())));
}

// A square ring well clear of every given coordinate; null when it cannot be written finitely.
Geometry EnclosingRing(const PolygonRings& polygon) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (size_t i = 1; i < polygon.coords.size(); ++i) {
    x0 = std::min(x0, polygon.coords[i].x), x1 = std::max(x1, polygon.coords[i].x);
    y0 = std::min(y0, polygon.coords[i].y), y1 = std::max(y1, polygon.coords[i].y);
  }
  // The margin passes the magnitudes too, so that subtracting it changes even a coordinate far from 0.
  const double margin = (x1 - x0) + (y1 - y0) + std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}) + 1;
  const double xs[5] = {x0 - margin, x1 + margin, x1 + margin, x0 - margin, x0 - margin};
  const double ys[5] = {y0 - margin, y0 - margin, y1 + margin, y1 + margin, y0 - margin};
  for (int i = 0; i < 5; ++i)
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return nullptr;
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(Context(), 5, 2);
  if (seq == nullptr) return nullptr;
  for (unsigned i = 0; i < 5; ++i) GEOSCoordSeq_setXY_r(Context(), seq, i, xs[i], ys[i]);
  return Geometry(GEOSGeom_createLinearRing_r(Context(), seq));
}

std::vector<API_Coord> Points(const GEOSGeometry* ring) {
  const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(Context(), ring);
  unsigned size = 0;
  GEOSCoordSeq_getSize_r(Context(), seq, &size);
  std::vector<API_Coord> points(size);
  for (unsigned i = 0; i < size; ++i) GEOSCoordSeq_getXY_r(Context(), seq, i, &points[i].x, &points[i].y);
  return points;
}

struct STRtreeDelete {
  void operator()(GEOSSTRtree* t) const { GEOSSTRtree_destroy_r(Context(), t); }
};

// Whether every hole lies in the shell and meets it at one point at most, for rings that neither
// cross nor overlap and holes that touch no other hole: each hole then lies wholly on one side,
// told by any vertex off the shell's line, and a hole meeting the shell twice cuts the interior.
// Rings meet only at a vertex of one of them.
Answer HolesInShell(const GEOSGeometry* shell, const std::vector<const GEOSGeometry*>& holes) {
  Geometry area = PolygonOf(ClonedRing(shell), {});
  if (area == nullptr) return Answer::Unknown;
  Prepared prepared(GEOSPrepare_r(Context(), area.get()));
  std::unique_ptr<GEOSSTRtree, STRtreeDelete> index(GEOSSTRtree_create_r(Context(), 10));
  if (prepared == nullptr || index == nullptr) return Answer::Unknown;
  std::vector<std::set<std::pair<double, double>>> meetings(holes.size());
  const std::vector<API_Coord> shellPoints = Points(shell);
  std::set<std::pair<double, double>> shellVertices;
  for (const API_Coord& c : shellPoints) shellVertices.insert({c.x, c.y});
  for (size_t h = 0; h < holes.size(); ++h) {
    Answer side = Answer::Unknown;
    GEOSSTRtree_insert_r(Context(), index.get(), holes[h], &meetings[h]);
    for (const API_Coord& c : Points(holes[h])) {
      // A shell vertex is on the shell's line, and found as a meeting from the shell's side below:
      // the locator, slow on the line, need not be asked.
      if (shellVertices.count({c.x, c.y}) != 0) continue;
      Geometry point(GEOSGeom_createPointFromXY_r(Context(), c.x, c.y));
      if (point == nullptr) return Answer::Unknown;
      const char inside = GEOSPreparedContains_r(Context(), prepared.get(), point.get());
      const char meets = inside == 0 ? GEOSPreparedIntersects_r(Context(), prepared.get(), point.get()) : inside;
      if (meets == 2) return Answer::Unknown;
      if (inside == 1) side = Answer::Valid;
      else if (meets == 0) side = Answer::Invalid;
      else meetings[h].insert({c.x, c.y});
    }
    if (side != Answer::Valid) return side;
  }
  struct Query {
    const std::vector<const GEOSGeometry*>* holes;
    std::vector<std::set<std::pair<double, double>>>* meetings;
    const GEOSGeometry* point;
    API_Coord at;
    bool failed;
  };
  for (const API_Coord& c : shellPoints) {
    Geometry point(GEOSGeom_createPointFromXY_r(Context(), c.x, c.y));
    if (point == nullptr) return Answer::Unknown;
    Query query = {&holes, &meetings, point.get(), c, false};
    GEOSSTRtree_query_r(Context(), index.get(), point.get(), [](void* item, void* data) {
      Query& q = *static_cast<Query*>(data);
      auto& met = *static_cast<std::set<std::pair<double, double>>*>(item);
      const GEOSGeometry* hole = (*q.holes)[size_t(&met - q.meetings->data())];
      const char on = GEOSIntersects_r(Context(), q.point, hole);
      if (on == 1) met.insert({q.at.x, q.at.y});
      q.failed = q.failed || on == 2;
    }, &query);
    if (query.failed) return Answer::Unknown;
  }
  for (const auto& met : meetings)
    if (met.size() > 1) return Answer::Invalid;
  return Answer::Valid;
}

// GEOS's validity test locates every hole against the whole shell: holes x shell points, seconds
// for a long ring with thousands of small holes. Its other checks are near n log n and do not depend
// on which ring is the shell, so they are asked of polygons that answer them alike, and the holes
// are placed by an indexed shell. Unknown where this does not decide; GEOS's own test then does.
Answer ManyHoleValidity(const PolygonRings& polygon, const GEOSGeometry* g) {
  const GEOSGeometry* shell = GEOSGetExteriorRing_r(Context(), g);
  std::vector<const GEOSGeometry*> holes, rings = {shell};
  for (int h = 0; h < GEOSGetNumInteriorRings_r(Context(), g); ++h) holes.push_back(GEOSGetInteriorRingN_r(Context(), g, h));
  rings.insert(rings.end(), holes.begin(), holes.end());
  // Every ring a hole of one far square: the coordinate, point count and crossing checks are the
  // given polygon's, the square's holes are never outside it, and the first check that can fail
  // besides those is their nesting.
  std::string reason;
  Geometry all = PolygonOf(EnclosingRing(polygon), rings);
  if (all == nullptr) return Answer::Unknown;
  const Answer crossing = Validity(all.get(), reason);
  if (crossing == Answer::Unknown) return Answer::Unknown;
  if (crossing == Answer::Invalid && reason != "Holes are nested" && reason != "Interior is disconnected")
    return reason == "Hole lies outside shell" ? Answer::Unknown : Answer::Invalid;
  // Holes that touch no other hole can cut the interior only by meeting the shell twice; nesting
  // among them is the square's own verdict.
  std::vector<GEOSGeometry*> lines;
  for (const GEOSGeometry* h : holes)
    if (GEOSGeometry* line = GEOSGeom_createLineString_r(Context(), GEOSCoordSeq_clone_r(Context(), GEOSGeom_getCoordSeq_r(Context(), h))))
      lines.push_back(line);
  Geometry holeLines(GEOSGeom_createCollection_r(Context(), GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size())));
  if (holeLines == nullptr || lines.size() != holes.size() || GEOSisSimple_r(Context(), holeLines.get()) != 1)
    return Answer::Unknown;
  Geometry holesOnly = PolygonOf(EnclosingRing(polygon), holes);
  if (holesOnly == nullptr) return Answer::Unknown;
  const Answer nesting = Validity(holesOnly.get(), reason);
  if (nesting != Answer::Valid) return nesting == Answer::Invalid && reason == "Holes are nested" ? Answer::Invalid : Answer::Unknown;
  return HolesInShell(shell, holes);
}

// The rings' linework noded by GEOS: split at every crossing and touch, each stretch once.
bool NodedLines(const PolygonRings& polygon, std::vector<Polyline>& lines) {
  std::vector<GEOSGeometry*> parts;
  for (size_t k = 1; k < polygon.ends.size(); ++k) {
    GEOSCoordSequence* seq = Sequence(polygon, k);
    GEOSGeometry* line = seq == nullptr ? nullptr : GEOSGeom_createLineString_r(Context(), seq);
    if (line == nullptr) {
      for (GEOSGeometry* part : parts) GEOSGeom_destroy_r(Context(), part);
      return false;
    }
    parts.push_back(line);
  }
  Geometry all(GEOSGeom_createCollection_r(Context(), GEOS_MULTILINESTRING, parts.data(), unsigned(parts.size())));
  if (all == nullptr) return false;
  Geometry noded(GEOSNode_r(Context(), all.get()));
  if (noded == nullptr) return false;
  for (int i = 0; i < GEOSGetNumGeometries_r(Context(), noded.get()); ++i)
    lines.push_back(Points(GEOSGetGeometryN_r(Context(), noded.get(), i)));
  return true;
}

}  // namespace

bool IsRegularPolygon(const PolygonRings& polygon) {
  Geometry g = MakePolygon(polygon);
  if (g == nullptr) return false;
  if (GEOSGetNumInteriorRings_r(Context(), g.get()) > 0) {
    const Answer answer = ManyHoleValidity(polygon, g.get());
    if (answer != Answer::Unknown) return answer == Answer::Valid;
  }
  return GEOSisValid_r(Context(), g.get()) == 1;
}

bool FacePieces(const PolygonRings& polygon, std::vector<PolygonPiece>& pieces) {
  std::vector<Polyline> lines;
  return MakePolygon(polygon) != nullptr && NodedLines(polygon, lines) && EvenOddPieces(polygon, lines, pieces);
}

std::vector<PolygonPiece> RegularPieces(const PolygonRings& polygon) {
  std::vector<PolygonPiece> pieces;
  Geometry g = MakePolygon(polygon);
  if (g == nullptr || FacePieces(polygon, pieces)) return pieces;
  // GEOS's repair places each hole against every shell point: the faces' answer is the fast one.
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
