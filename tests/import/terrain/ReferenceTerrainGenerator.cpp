/*
 * Builds terrain mesh data by plain nested walks. MakeBoundary turns the area polygon into a
 * closed ring in the placement frame, and BuildMeshData runs the other stages on the same
 * TerrainMeshData. Model vertices on the ring's edges are spliced in, other ring points borrow
 * heights, and contour lines, or else level points with road and water lines, fill the inside.
 * Order matters, since later stages read what earlier ones left in the ring, minZ and the
 * breaklines. A ring height equal to minZ means unset until ShiftHeights takes minZ off.
 * MeshOutline stands apart and takes a closed ring.
 */
#include "ReferenceTerrainGenerator.hpp"

#include <cmath>
#include <functional>
#include <utility>

#include "ACAPI/APIErrors.hpp"

namespace reference {
namespace {

// |a - b| < r in x and in y.
bool Within(const API_Coord3D& a, const API_Coord3D& b, double r) {
  return std::fabs(a.x - b.x) < r && std::fabs(a.y - b.y) < r;
}

bool AnyWithin(const PointList& points, const API_Coord3D& p, double r) {
  for (const API_Coord3D& q : points) {
    if (Within(q, p, r)) return true;
  }
  return false;
}

// RotatePointZ by the frame's angle, then TranslatePoint by (originX, originY, 0).
API_Coord3D Apply(const TerrainMeshParams& params, double x, double y, double z) {
  const double rx = std::cos(params.angle) * x - std::sin(params.angle) * y;
  const double ry = std::cos(params.angle) * y + std::sin(params.angle) * x;
  // Adding 0.0 turns a height of -0.0 into +0.0, which matters wherever results are compared byte
  // by byte.
  return {rx + params.originX, ry + params.originY, z + 0.0};
}

API_Coord3D Apply(const TerrainMeshParams& params, const Vec3f& v) {
  return Apply(params, double(v.x), double(v.y), double(v.z));
}

// On a polygon point (index -1), or on edge i: nearer than 0.01 to its line, its projection
// strictly between the ends; an edge shorter than 1e-5 in x and in y has no length.
bool OnPolygonEdge(const API_Coord3D& p, const PointList& polygon, int& edge) {
  // Ring points go first: a point within 0.01 of one gets -1 even when it also lies on an edge, so
  // InsertEdgeVertices adds no second point there.
  for (const API_Coord3D& q : polygon) {
    if (std::fabs(q.x - p.x) < 0.01 && std::fabs(q.y - p.y) < 0.01) {
      edge = -1;
      return true;
    }
  }
  for (size_t i = 0; i + 1 < polygon.size(); ++i) {
    const API_Coord3D &a = polygon[i], &b = polygon[i + 1];
    if (std::fabs(a.x - b.x) < 1e-5 && std::fabs(a.y - b.y) < 1e-5) continue;
    const double ex = b.x - a.x, ey = b.y - a.y, length = std::sqrt(ex * ex + ey * ey);
    const double along = ((p.x - a.x) * ex + (p.y - a.y) * ey) / length;
    const double distance = std::fabs(ex * (p.y - a.y) - ey * (p.x - a.x)) / length;
    if (along > 0 && along < length && distance < 0.01) {
      edge = int(i);
      return true;
    }
  }
  return false;
}

bool OnPolygonEdge(const API_Coord3D& p, const PointList& polygon) {
  int edge = 0;
  return OnPolygonEdge(p, polygon, edge);
}

// Even-odd crossings of the ray from p towards +x, each edge counted when its ends lie on either
// side of p's y (one end strictly above); a point on the boundary is inside.
bool InPolygon(const API_Coord3D& p, const PointList& polygon) {
  if (polygon.size() == 1) return false;
  if (OnPolygonEdge(p, polygon)) return true;
  bool inside = false;
  for (size_t i = 0; i + 1 < polygon.size(); ++i) {
    const API_Coord3D &a = polygon[i], &b = polygon[i + 1];
    // Level edges stop here, so the division below never meets b.y - a.y = 0. In a square from 0
    // to 10, p = (5, 5) has only the side at x = 10 to its right: one crossing, inside.
    if ((a.y > p.y) == (b.y > p.y)) continue;
    const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (p.x < x) inside = !inside;
  }
  return inside;
}

// Each coordinate finite and within 10^8 m of zero: a vertex a map can hold. Any other takes
// part in no stage.
bool OnMap(const Vec3f& v) {
  for (const double c : {double(v.x), double(v.y), double(v.z)}) {
    if (!std::isfinite(c) || std::fabs(c) > 1e8) return false;
  }
  return true;
}

// The edges (a, b), (b, c), (c, a) of every face, a face naming no vertex of its mesh passed
// over; an edge with an end off the map is no level line.
void ForEachEdge(const Model3ds& model, const std::function<void(const Vec3f&, const Vec3f&)>& f) {
  for (const Mesh3ds& mesh : model.meshes) {
    const std::vector<Vec3f>& v = mesh.vertices;
    auto edge = [&](const Vec3f& a, const Vec3f& b) {
      if (OnMap(a) && OnMap(b)) f(a, b);
    };
    for (const Face3ds& face : mesh.faces) {
      if (face.a >= v.size() || face.b >= v.size() || face.c >= v.size()) continue;
      edge(v[face.a], v[face.b]);
      edge(v[face.b], v[face.c]);
      edge(v[face.c], v[face.a]);
    }
  }
}

}  // namespace

void MakeBoundary(const TerrainMeshGenerator& generator, TerrainMeshData& data) {
  const GS::Array<API_Coord>& area = generator.params.areaPolygon;
  data.boundary.clear();
  for (UIndex i = 0; i < area.GetSize(); ++i) data.boundary.push_back(Apply(generator.params, area[i].x, area[i].y, 0));
  if (area.GetSize() > 0 && (area[0].x != area[area.GetSize() - 1].x || area[0].y != area[area.GetSize() - 1].y))
    data.boundary.push_back(data.boundary[0]);
}

// minZ must already hold a height and boundaryRadius one entry for each ring point. Inserted
// points count as ring points for the vertices after them, so vertex order shapes the result and a
// repeated vertex goes in once.
void InsertEdgeVertices(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model,
                        bool keepClearOfCorners) {
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      if (!OnMap(v)) continue;
      if (double(v.z) < data.minZ) data.minZ = v.z;
      const API_Coord3D p = Apply(generator.params, v);
      int edge = 0;
      if (!OnPolygonEdge(p, data.boundary, edge) || edge < 0) continue;
      if (keepClearOfCorners && AnyWithin(data.boundary, p, 0.2)) continue;
      // Edge i runs from point i to i + 1: on edge 2 the new point becomes point 3. Its radius
      // goes in at the same index to keep the two lists in step.
      data.boundary.insert(data.boundary.begin() + edge + 1, p);
      data.boundaryRadius.insert(data.boundaryRadius.begin() + edge + 1, 15.0);
      data.insertedVertices.push_back(p);
    }
  }
}

// MakeBoundary leaves heights at 0, so a corner beside an inserted vertex of height 104 fails the
// height test and drops to minZ, which AssignPolygonHeights reads as unset. Inserted points match
// their own entry and keep their height.
void LowerUnmatchedBoundaryPoints(TerrainMeshData& data) {
  for (API_Coord3D& p : data.boundary) {
    bool near = false;
    for (const API_Coord3D& q : data.insertedVertices)
      near = near || (Within(q, p, 1.0) && std::fabs(q.z - p.z) < 1.0);
    if (!near) p.z = data.minZ;
  }
}

void AssignPolygonHeights(TerrainMeshData& data) {
  PointList& ring = data.boundary;
  auto set = [&](size_t i) { return std::fabs(ring[i].z - data.minZ) > 1e-5; };
  // A height given here counts as set for the points after it, so heights travel forward along the
  // ring.
  for (size_t i = 0; i < ring.size(); ++i) {
    if (set(i)) continue;
    double r = data.boundaryRadius[i];
    for (size_t k = 0; k < ring.size(); ++k) {
      if (!set(k)) continue;
      const double dx = ring[i].x - ring[k].x, dy = ring[i].y - ring[k].y;
      // The test is a square, but r becomes the straight distance: after (3, 4) gives r = 5, (4.5,
      // 4.5) is still taken, though 6.36 away. Once an earlier point has given i its height, the
      // walk meets i itself as a set point, r falls to 0 and no later point is taken.
      if (std::fabs(dx) < r && std::fabs(dy) < r) {
        r = std::sqrt(dx * dx + dy * dy);
        data.boundaryRadius[i] = r;
        ring[i].z = ring[k].z;
      }
    }
  }
}

void AddContourLines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const SimpleDxf::Reader& reader) {
  const GS::UniString contourLayer("høydekurve", GS::CC_UTF8);
  // One point off height 0 keeps the whole drawing. Without one the lines are dropped, and
  // BuildMeshData falls back on the models.
  bool heights = false;
  for (const SimpleDxf::EntityPointer& entity : reader.entities) {
    if (reader.ToText(entity->layerName).ToLowerCase() != contourLayer) continue;
    PointList line;
    if (entity->kind == SimpleDxf::KindPolyline) {
      const auto& polyline = static_cast<const SimpleDxf::Polyline&>(*entity);
      if (polyline.vertices.size() < 2) continue;
      for (const SimpleDxf::Vertex v : polyline.vertices) line.push_back(Apply(generator.params, v.x, v.y, v.z));
    } else if (entity->kind == SimpleDxf::KindLine) {
      const auto& l = static_cast<const SimpleDxf::Line&>(*entity);
      line.push_back(Apply(generator.params, l.x1, l.y1, l.z1));
      line.push_back(Apply(generator.params, l.x2, l.y2, l.z2));
    } else {
      continue;
    }
    for (const API_Coord3D& p : line) heights = heights || std::fabs(p.z) > 1e-5;
    data.breaklines.push_back(line);
  }
  if (!heights) data.breaklines.clear();
}

void AddLevelPoints(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model) {
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      if (!OnMap(v)) continue;
      const API_Coord3D p = Apply(generator.params, v);
      if (AnyWithin(data.boundary, p, 0.1)) continue;
      // InPolygon counts the boundary as inside, so points on an edge have to be dropped before
      // it.
      if (OnPolygonEdge(p, data.boundary)) continue;
      if (!InPolygon(p, data.boundary)) continue;
      bool duplicate = false;
      for (const API_Coord3D& q : data.levelPoints)
        duplicate = duplicate || (Within(q, p, 0.01) && std::fabs(q.z - p.z) < 0.01);
      if (!duplicate) data.levelPoints.push_back(p);
    }
  }
}

void AddRoadBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model) {
  ForEachEdge(model, [&](const Vec3f& va, const Vec3f& vb) {
    API_Coord3D a = Apply(generator.params, va), b = Apply(generator.params, vb);
    for (const PointList& line : data.breaklines) {
      for (const API_Coord3D& q : line) {
        // Only x and y snap to the earlier line's point; the end keeps its own height.
        if (Within(q, a, 0.001)) a.x = q.x, a.y = q.y;
        if (Within(q, b, 0.001)) b.x = q.x, b.y = q.y;
      }
    }
    if (Within(a, b, 0.1)) return;
    if (OnPolygonEdge(a, data.boundary) && OnPolygonEdge(b, data.boundary)) return;
    if (!InPolygon(a, data.boundary) || !InPolygon(b, data.boundary)) return;
    data.breaklines.push_back({a, b});
  });
}

void AddWaterBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model) {
  ForEachEdge(model, [&](const Vec3f& va, const Vec3f& vb) {
    API_Coord3D a = Apply(generator.params, va), b = Apply(generator.params, vb);
    for (const PointList& line : data.breaklines) {
      // Covers road lines and earlier water lines. Once one edge of a face is kept, the face's
      // later edges share an end with it and are dropped.
      if (AnyWithin(line, a, 1.0) || AnyWithin(line, b, 1.0)) return;
    }
    int count = 0;
    // An end within 1.0 of a ring point hands that point the water's height, and the edge then
    // adds no line: a single match returns below, and two matches at one ring point leave both
    // ends on the ring, which the next test rejects.
    for (API_Coord3D& point : data.boundary) {
      if (Within(point, a, 1.0)) {
        a.x = point.x, a.y = point.y;
        point.z = a.z;
        ++count;
      }
      if (Within(point, b, 1.0)) {
        b.x = point.x, b.y = point.y;
        point.z = b.z;
        ++count;
      }
      if (count == 1) return;
    }
    if (OnPolygonEdge(a, data.boundary) || OnPolygonEdge(b, data.boundary)) return;
    if (!InPolygon(a, data.boundary) || !InPolygon(b, data.boundary)) return;
    data.breaklines.push_back({a, b});
  });
}

// Has to run once and last: earlier stages compare unshifted heights with minZ. insertedVertices
// and minZ itself stay unshifted.
void ShiftHeights(TerrainMeshData& data) {
  for (API_Coord3D& p : data.boundary) p.z -= data.minZ;
  for (API_Coord3D& p : data.levelPoints) p.z -= data.minZ;
  for (PointList& line : data.breaklines) {
    for (API_Coord3D& p : line) p.z -= data.minZ;
  }
}

PointList MeshOutline(const PointList& boundary) {
  // 1-based as the memo is: entry j is boundary point j - 1.
  const size_t n = boundary.size();
  PointList c(n + 1);
  for (size_t i = 0; i < n; ++i) c[i + 1] = boundary[i];
  double s = 0;
  for (size_t j = 1; j < n; ++j) s += 0.5 * (c[j].x * c[j + 1].y - c[j + 1].x * c[j].y);
  if (s < 0) {
    for (size_t j = 1; j < n + 1 - j; ++j) std::swap(c[j], c[n + 1 - j]);
  }
  for (size_t j = 1; j < n; ++j) {
    const double dx = c[j + 1].x - c[j].x, dy = c[j + 1].y - c[j].y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) continue;
    // An edge running along +x gives (0, -0.01), away from the inside of a counter-clockwise ring.
    // The direction is read after the previous edge has moved c[j], so the order of the edges is
    // part of the result.
    const double e = dy / length / 100, f = -dx / length / 100;
    c[j].x += e, c[j].y += f;
    c[j + 1].x += e, c[j + 1].y += f;
    // The first and last entries are the same corner, so each also takes the shift of the other's
    // edge and the ring stays closed.
    if (j == 1) c[n].x += e, c[n].y += f;
    if (j == n - 1) c[1].x += e, c[1].y += f;
  }
  return PointList(c.begin() + 1, c.end());
}

int BuildMeshData(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& terrain,
                  const Model3ds* road, const Model3ds* water, const SimpleDxf::Reader* dxf) {
  data.boundaryRadius.assign(data.boundary.size(), 15.0);
  const Vec3f* first = nullptr;
  for (const Mesh3ds& mesh : terrain.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      if (first == nullptr && OnMap(v)) first = &v;
    }
  }
  if (first == nullptr) return APIERR_BADPARS;
  data.minZ = first->z;
  InsertEdgeVertices(generator, data, terrain, true);
  if (road != nullptr) InsertEdgeVertices(generator, data, *road, false);
  if (water != nullptr) InsertEdgeVertices(generator, data, *water, false);
  // minZ is final only after all the models have been through, so points can't be marked unset
  // earlier.
  LowerUnmatchedBoundaryPoints(data);
  AssignPolygonHeights(data);
  if (dxf != nullptr) AddContourLines(generator, data, *dxf);
  // Contour lines replace level points, road lines and water lines together. Road comes before
  // water, which drops edges near the road's lines.
  if (data.breaklines.empty()) {
    AddLevelPoints(generator, data, terrain);
    if (road != nullptr) AddRoadBreaklines(generator, data, *road);
    if (water != nullptr) AddWaterBreaklines(generator, data, *water);
  }
  ShiftHeights(data);
  return 0;
}

}  // namespace reference
