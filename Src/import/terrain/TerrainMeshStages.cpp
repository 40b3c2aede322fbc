// The stages of a terrain mesh run. Each walks its input in the order the rule names and asks
// grids only for the candidates a literal walk could match, taken in that same order, so the
// answers are the literal walk's.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "import/MapVertex.hpp"
#include "import/terrain/BoundaryIndex.hpp"
#include "import/terrain/BoundaryRing.hpp"
#include "import/terrain/FaceEdges.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"

namespace {

// A square test in plan that ignores height: with r = 1, offsets of 0.9 in both x and y match,
// although the distance is about 1.27.
bool WithinBox(const API_Coord3D& a, const API_Coord3D& b, double r) {
  return NearlyEqual(a.x, b.x, r) && NearlyEqual(a.y, b.y, r);
}

// The breakline points in the order a walk over the breaklines meets them, with a grid.
class BreaklinePoints {
public:
  explicit BreaklinePoints(const std::vector<PointList>& breaklines) : grid(2.0) {
    for (const PointList& line : breaklines) {
      for (const API_Coord3D& q : line) Add(q);
    }
  }
  void Add(const API_Coord3D& q) {
    // The grid knows a point by its position in points, so the index is taken before the point is
    // appended.
    grid.AddPoint(uint32_t(points.size()), q.x, q.y);
    points.push_back(q);
  }
  bool AnyWithin(const API_Coord3D& p, double r) const {
    bool any = false;
    grid.ForEachNear(p.x, p.y, r, [&](uint32_t i) { any = any || WithinBox(points[i], p, r); });
    return any;
  }
  // The points within r of a or of b, in walk order.
  void Near(const API_Coord3D& a, const API_Coord3D& b, double r, std::vector<uint32_t>& out) const {
    out.clear();
    auto take = [&](uint32_t i) { out.push_back(i); };
    grid.ForEachNear(a.x, a.y, r, take);
    grid.ForEachNear(b.x, b.y, r, take);
    // The grid is asked once for each end, so the sort brings the indices back into walk order,
    // and a point near both ends is then kept once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  std::vector<API_Coord3D> points;

private:
  CellGrid grid;
};

// How far beyond a snapping tolerance the candidates are gathered: an end that snaps along a
// chain of points farther than this is walked again over every point.
constexpr double SnapWindow = 10;

bool Drifted(const API_Coord3D& now, const API_Coord3D& start, double window) {
  return !WithinBox(now, start, window);
}

}  // namespace

void TerrainMeshGenerator::InsertEdgeVertices(TerrainMeshData& data, const Model3ds& model,
                                              bool keepClearOfCorners) const {
  BoundaryRing ring(data.boundary, data.boundaryRadius);
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      if (!IsMapVertex(v)) continue;
      // Stands before the edge test so that every map vertex of the model counts towards the
      // lowest height, not just those on the boundary.
      if (double(v.z) < data.minZ) data.minZ = v.z;
      const API_Coord3D p = Apply(v);
      uint32_t edgeStart = 0;
      if (!ring.EdgeAt(p, edgeStart)) continue;
      // Applies to the terrain alone: a road or water vertex on an edge goes in however close it
      // lies to an existing boundary point.
      if (keepClearOfCorners && ring.AnyPointWithin(p, CornerClearance)) continue;
      ring.InsertAfter(edgeStart, p, InitialBoundaryRadius);
      data.insertedVertices.push_back(p);
    }
  }
  // Points and radii are written back together, as each boundary point has its own radius.
  ring.WriteBack(data.boundary, data.boundaryRadius);
}

void TerrainMeshGenerator::InsertTerrainEdgeVertices(TerrainMeshData& data, const Model3ds& model) const {
  InsertEdgeVertices(data, model, true);
}

void TerrainMeshGenerator::InsertMeshEdgeVertices(TerrainMeshData& data, const Model3ds& model) const {
  InsertEdgeVertices(data, model, false);
}

// Needs the final minZ and the complete list of inserted vertices, so it runs after the terrain,
// road and water insertions. With nothing inserted, every boundary point takes minZ.
void TerrainMeshGenerator::LowerUnmatchedBoundaryPoints(TerrainMeshData& data) {
  CellGrid grid(2.0);
  for (size_t i = 0; i < data.insertedVertices.size(); ++i)
    grid.AddPoint(uint32_t(i), data.insertedVertices[i].x, data.insertedVertices[i].y);
  for (API_Coord3D& p : data.boundary) {
    bool near = false;
    grid.ForEachNear(p.x, p.y, InsertedVertexReach, [&](uint32_t i) {
      const API_Coord3D& q = data.insertedVertices[i];
      // The height must agree too. An inserted vertex finds itself and keeps its z, while a corner
      // at z 0 with an inserted vertex half a unit away at z 40 finds no match and drops to minZ.
      near = near || (WithinBox(q, p, InsertedVertexReach) && NearlyEqual(q.z, p.z, InsertedVertexReach));
    });
    if (!near) p.z = data.minZ;
  }
}

void TerrainMeshGenerator::AddContourLines(TerrainMeshData& data, const SimpleDxf::Reader& reader) const {
  static const GS::UniString contourLayer("høydekurve", GS::CC_UTF8);
  // A drawing holds many entities on a few layers: each layer's name is looked at once.
  std::unordered_map<std::string_view, bool> contourLayers;
  auto onContourLayer = [&](std::string_view name) {
    auto [known, added] = contourLayers.try_emplace(name, false);
    if (added) known->second = reader.ToText(name).ToLowerCase() == contourLayer;
    return known->second;
  };
  // One flag for the whole drawing: a single point whose height is more than ContourHeight from 0
  // keeps all the lines, including those that lie at 0.
  bool heights = false;
  auto add = [&](PointList line) {
    for (const API_Coord3D& p : line) heights = heights || std::fabs(p.z) > ContourHeight;
    data.breaklines.push_back(std::move(line));
  };
  for (const auto& entity : reader.entities) {
    if (!onContourLayer(entity->layerName)) continue;
    if (entity->kind == SimpleDxf::KindPolyline) {
      const auto& polyline = static_cast<const SimpleDxf::Polyline&>(*entity);
      // A single vertex makes no line.
      if (polyline.vertices.size() < 2) continue;
      PointList line;
      for (const SimpleDxf::Vertex& v : polyline.vertices) line.push_back(transform.Apply({v.x, v.y, v.z}));
      add(std::move(line));
    } else if (entity->kind == SimpleDxf::KindLine) {
      const auto& l = static_cast<const SimpleDxf::Line&>(*entity);
      add({transform.Apply({l.x1, l.y1, l.z1}), transform.Apply({l.x2, l.y2, l.z2})});
    }
  }
  // Contours without heights say nothing about the terrain. Emptying the list makes BuildMeshData
  // fall back to the models' vertices and edges.
  if (!heights) data.breaklines.clear();
}

void TerrainMeshGenerator::AddLevelPoints(TerrainMeshData& data, const Model3ds& model) const {
  const BoundaryIndex index(data.boundary);
  CellGrid levels(2.0);
  for (size_t i = 0; i < data.levelPoints.size(); ++i)
    levels.AddPoint(uint32_t(i), data.levelPoints[i].x, data.levelPoints[i].y);
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      if (!IsMapVertex(v)) continue;
      const API_Coord3D p = Apply(v);
      // Keeps level points off the boundary's corners; the next test drops those on its edges or
      // outside it.
      if (index.AnyPointWithin(p, LevelPointBoundaryGap)) continue;
      if (index.OnBoundary(p) || !index.Inside(p)) continue;
      bool duplicate = false;
      levels.ForEachNear(p.x, p.y, LevelPointDuplicate, [&](uint32_t i) {
        const API_Coord3D& q = data.levelPoints[i];
        // Height counts here as well: two vertices at the same x and y with heights 10 and 10.5
        // both stay.
        duplicate = duplicate || (WithinBox(q, p, LevelPointDuplicate) && NearlyEqual(q.z, p.z, LevelPointDuplicate));
      });
      if (duplicate) continue;
      // Each accepted point joins the grid at once, so that later vertices of this same walk are
      // checked against it.
      levels.AddPoint(uint32_t(data.levelPoints.size()), p.x, p.y);
      data.levelPoints.push_back(p);
    }
  }
}

void TerrainMeshGenerator::AddRoadBreaklines(TerrainMeshData& data, const Model3ds& model) const {
  const BoundaryIndex index(data.boundary);
  BreaklinePoints known(data.breaklines);
  std::vector<uint32_t> candidates, every;
  // Each end takes the x and y of the last point within the snap of where it stands then. A
  // bounded walk gives up (false) once an end has moved so far that points outside `walk` could snap it.
  auto snap = [&](API_Coord3D& a, API_Coord3D& b, const std::vector<uint32_t>& walk, bool bounded) {
    const API_Coord3D a0 = a, b0 = b;
    for (uint32_t i : walk) {
      const API_Coord3D& q = known.points[i];
      // Only x and y move; each end keeps its own height. The test uses the end's current place,
      // so one snap can bring a further point within reach.
      if (WithinBox(q, a, RoadSnap)) a.x = q.x, a.y = q.y;
      if (WithinBox(q, b, RoadSnap)) b.x = q.x, b.y = q.y;
      // The candidates reach 10 snaps, 0.01, from the starting place. An end that has moved no
      // more than 9 snaps, 0.009, can meet only points within 0.01 of its start, all of them
      // gathered; beyond that the list may be incomplete.
      if (bounded && (Drifted(a, a0, (SnapWindow - 1) * RoadSnap) || Drifted(b, b0, (SnapWindow - 1) * RoadSnap)))
        return false;
    }
    return true;
  };
  ForEachFaceEdge(model, [&](const Vec3f& va, const Vec3f& vb) {
    const API_Coord3D a0 = Apply(va), b0 = Apply(vb);
    API_Coord3D a = a0, b = b0;
    known.Near(a0, b0, SnapWindow * RoadSnap, candidates);
    if (!snap(a, b, candidates, true)) {
      every.resize(known.points.size());
      for (size_t i = 0; i < every.size(); ++i) every[i] = uint32_t(i);
      // The bounded walk may already have moved the ends, so the full walk begins again from the
      // original places.
      a = a0, b = b0;
      snap(a, b, every, false);
    }
    // Tested after snapping, which can draw the two ends together; an edge that spans less than
    // ShortEdge in both x and y is dropped.
    if (WithinBox(a, b, ShortEdge)) return;
    // Dropped only when both ends lie on the boundary; an edge with one end there goes on to the
    // inside test.
    if (index.OnBoundary(a) && index.OnBoundary(b)) return;
    if (!index.Inside(a) || !index.Inside(b)) return;
    // The snapped ends become snap targets, so later edges that nearly meet this one share its x
    // and y.
    known.Add(a);
    known.Add(b);
    data.breaklines.push_back({a, b});
  });
}

void TerrainMeshGenerator::AddWaterBreaklines(TerrainMeshData& data, const Model3ds& model) const {
  PointList& ring = data.boundary;
  const BoundaryIndex index(ring);
  BreaklinePoints known(data.breaklines);
  std::vector<uint32_t> candidates, more, every;
  const double window = SnapWindow * WaterReach;
  // The walk over the boundary points in `walk`: false when the edge is passed over. Heights
  // written stay either way; `writes` collects them so that a walk given up can be taken back.
  std::vector<std::pair<uint32_t, double>> writes;
  auto walkBoundary = [&](API_Coord3D& a, API_Coord3D& b, const std::vector<uint32_t>& walk, const API_Coord3D& a0,
                          const API_Coord3D& b0, bool bounded, bool& drifted) {
    int count = 0;
    for (uint32_t k : walk) {
      if (WithinBox(ring[k], a, WaterReach)) {
        a.x = ring[k].x, a.y = ring[k].y;
        // Writes wait in a list, which cannot alter the walk because its tests ignore height. If
        // both ends reach the same point, b's height is entered second and wins.
        writes.push_back({k, a.z});
        ++count;
      }
      if (WithinBox(ring[k], b, WaterReach)) {
        b.x = ring[k].x, b.y = ring[k].y;
        writes.push_back({k, b.z});
        ++count;
      }
      // The same bound as for roads in larger units: candidates reach 10 from the start, so the
      // walk holds while an end has moved no more than 9, leaving 1 for the next match.
      if (bounded && (Drifted(a, a0, window - WaterReach) || Drifted(b, b0, window - WaterReach))) {
        drifted = true;
        return false;
      }
      // The edge is passed over once a boundary point has taken just one of its ends. The count
      // goes from 0 straight to 2 when one point takes both, and the walk then continues.
      if (count == 1) return false;
    }
    return true;
  };
  ForEachFaceEdge(model, [&](const Vec3f& va, const Vec3f& vb) {
    const API_Coord3D a0 = Apply(va), b0 = Apply(vb);
    // Tested with the unsnapped ends against road edges and the water edges kept so far, so an
    // edge touching a kept one is passed over and writes no boundary heights.
    if (known.AnyWithin(a0, WaterReach) || known.AnyWithin(b0, WaterReach)) return;
    API_Coord3D a = a0, b = b0;
    index.PointsWithin(a0, window, candidates);
    index.PointsWithin(b0, window, more);
    candidates.insert(candidates.end(), more.begin(), more.end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    writes.clear();
    bool drifted = false;
    bool keep = walkBoundary(a, b, candidates, a0, b0, true, drifted);
    if (drifted) {
      every.resize(ring.size());
      for (size_t i = 0; i < every.size(); ++i) every[i] = uint32_t(i);
      a = a0, b = b0;
      // The heights gathered by the abandoned walk go too, since the full walk may match other
      // points.
      writes.clear();
      keep = walkBoundary(a, b, every, a0, b0, false, drifted);
    }
    // Comes before the keep test, so an edge that is passed over still gives its heights to the
    // boundary points it reached. Only z changes, so the positions the index was built from still
    // hold.
    for (const auto& [k, z] : writes) ring[k].z = z;
    if (!keep) return;
    // Stricter than for roads: one end on the boundary is enough to drop the edge.
    if (index.OnBoundary(a) || index.OnBoundary(b)) return;
    if (!index.Inside(a) || !index.Inside(b)) return;
    known.Add(a);
    known.Add(b);
    data.breaklines.push_back({a, b});
  });
}

// Must run once only, as a second call would subtract minZ again. With minZ 12 and a story level
// of 10, a vertex at 15 becomes 3 and CreateMesh sets the mesh level to 2, so 10 + 2 + 3 gives 15
// again.
void TerrainMeshGenerator::ShiftHeights(TerrainMeshData& data) {
  for (API_Coord3D& p : data.boundary) p.z -= data.minZ;
  for (API_Coord3D& p : data.levelPoints) p.z -= data.minZ;
  for (PointList& line : data.breaklines) {
    for (API_Coord3D& p : line) p.z -= data.minZ;
  }
}
