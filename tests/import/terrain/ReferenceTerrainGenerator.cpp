#include "ReferenceTerrainGenerator.hpp"

#include <cmath>

#include "ACAPI/APIErrors.hpp"
#include "import/terrain/FaceEdges.hpp"

namespace reference {
namespace {

bool Within(const API_Coord3D& a, const API_Coord3D& b, double r) {
  return NearlyEqual(a.x, b.x, r) && NearlyEqual(a.y, b.y, r);
}

bool AnyWithin(const PointList& points, const API_Coord3D& p, double r) {
  for (const API_Coord3D& q : points) {
    if (Within(q, p, r)) return true;
  }
  return false;
}

}  // namespace

void InsertEdgeVertices(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model,
                        bool keepClearOfCorners) {
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      if (double(v.z) < data.minZ) data.minZ = v.z;
      const API_Coord3D p = generator.Apply(v);
      Int32 edge = 0;
      if (!PointOnPolygonEdge(p, data.boundary, edge) || edge < 0) continue;
      if (keepClearOfCorners && AnyWithin(data.boundary, p, CornerClearance)) continue;
      data.boundary.insert(data.boundary.begin() + edge + 1, p);
      data.boundaryRadius.insert(data.boundaryRadius.begin() + edge + 1, InitialBoundaryRadius);
      data.insertedVertices.push_back(p);
    }
  }
}

void LowerUnmatchedBoundaryPoints(TerrainMeshData& data) {
  for (API_Coord3D& p : data.boundary) {
    bool near = false;
    for (const API_Coord3D& q : data.insertedVertices)
      near = near || (Within(q, p, InsertedVertexReach) && NearlyEqual(q.z, p.z, InsertedVertexReach));
    if (!near) p.z = data.minZ;
  }
}

void AssignPolygonHeights(TerrainMeshData& data) {
  PointList& ring = data.boundary;
  auto set = [&](size_t i) { return std::fabs(ring[i].z - data.minZ) > UnsetHeight; };
  for (size_t i = 0; i < ring.size(); ++i) {
    if (set(i)) continue;
    double r = data.boundaryRadius[i];
    for (size_t k = 0; k < ring.size(); ++k) {
      if (!set(k)) continue;
      const double dx = ring[i].x - ring[k].x, dy = ring[i].y - ring[k].y;
      if (std::fabs(dx) < r && std::fabs(dy) < r) {
        r = std::sqrt(dx * dx + dy * dy);
        data.boundaryRadius[i] = r;
        ring[i].z = ring[k].z;
      }
    }
  }
}

void AddLevelPoints(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model) {
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      const API_Coord3D p = generator.Apply(v);
      if (AnyWithin(data.boundary, p, LevelPointBoundaryGap)) continue;
      if (IsPointOnPolygonEdge(p, data.boundary)) continue;
      if (!PointInPolygon(p, data.boundary)) continue;
      bool duplicate = false;
      for (const API_Coord3D& q : data.levelPoints)
        duplicate = duplicate || (Within(q, p, LevelPointDuplicate) && NearlyEqual(q.z, p.z, LevelPointDuplicate));
      if (!duplicate) data.levelPoints.push_back(p);
    }
  }
}

void AddRoadBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model) {
  ForEachFaceEdge(model, [&](const Vec3f& va, const Vec3f& vb) {
    API_Coord3D a = generator.Apply(va), b = generator.Apply(vb);
    for (const PointList& line : data.breaklines) {
      for (const API_Coord3D& q : line) {
        if (Within(q, a, RoadSnap)) a.x = q.x, a.y = q.y;
        if (Within(q, b, RoadSnap)) b.x = q.x, b.y = q.y;
      }
    }
    if (Within(a, b, ShortEdge)) return;
    if (IsPointOnPolygonEdge(a, data.boundary) && IsPointOnPolygonEdge(b, data.boundary)) return;
    if (!PointInPolygon(a, data.boundary) || !PointInPolygon(b, data.boundary)) return;
    data.breaklines.push_back({a, b});
  });
}

void AddWaterBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model) {
  ForEachFaceEdge(model, [&](const Vec3f& va, const Vec3f& vb) {
    API_Coord3D a = generator.Apply(va), b = generator.Apply(vb);
    for (const PointList& line : data.breaklines) {
      if (AnyWithin(line, a, WaterReach) || AnyWithin(line, b, WaterReach)) return;
    }
    int count = 0;
    for (API_Coord3D& point : data.boundary) {
      if (Within(point, a, WaterReach)) {
        a.x = point.x, a.y = point.y;
        point.z = a.z;
        ++count;
      }
      if (Within(point, b, WaterReach)) {
        b.x = point.x, b.y = point.y;
        point.z = b.z;
        ++count;
      }
      if (count == 1) return;
    }
    if (IsPointOnPolygonEdge(a, data.boundary) || IsPointOnPolygonEdge(b, data.boundary)) return;
    if (!PointInPolygon(a, data.boundary) || !PointInPolygon(b, data.boundary)) return;
    data.breaklines.push_back({a, b});
  });
}

int BuildMeshData(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& terrain,
                  const Model3ds* road, const Model3ds* water, const SimpleDxf::Reader* dxf) {
  data.boundaryRadius.assign(data.boundary.size(), InitialBoundaryRadius);
  if (terrain.meshes.empty() || terrain.meshes[0].vertices.empty()) return APIERR_BADPARS;
  data.minZ = terrain.meshes[0].vertices[0].z;
  InsertEdgeVertices(generator, data, terrain, true);
  if (road != nullptr) InsertEdgeVertices(generator, data, *road, false);
  if (water != nullptr) InsertEdgeVertices(generator, data, *water, false);
  LowerUnmatchedBoundaryPoints(data);
  AssignPolygonHeights(data);
  if (dxf != nullptr) generator.AddContourLines(data, *dxf);
  if (data.breaklines.empty()) {
    AddLevelPoints(generator, data, terrain);
    if (road != nullptr) AddRoadBreaklines(generator, data, *road);
    if (water != nullptr) AddWaterBreaklines(generator, data, *water);
  }
  TerrainMeshGenerator::ShiftHeights(data);
  return 0;
}

}  // namespace reference
