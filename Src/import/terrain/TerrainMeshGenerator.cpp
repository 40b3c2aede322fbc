/*
 * Turns the area polygon and the models into the data of one terrain mesh, all in memory.
 * MakeBoundary has to come first, because BuildMeshData sizes the radii by the boundary and then
 * runs the stages over one shared TerrainMeshData. The early stages settle the boundary and the
 * lowest height, the next ones collect level data, and the last makes the heights relative to that
 * lowest one.
 */
#include "import/terrain/TerrainMeshGenerator.hpp"

#include "ACAPI/APIErrors.hpp"
#include "import/MapVertex.hpp"
#include "shell/Report.hpp"

namespace {

// The first vertex that takes part in the stages: one a map can hold.
const Vec3f* FirstVertex(const Model3ds& model) {
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) {
      if (IsMapVertex(v)) return &v;
    }
  }
  return nullptr;
}

// The vertices that take part in no stage, reported once for the model.
void ReportOffMapVertices(const Model3ds& model, const IO::Location& file) {
  size_t count = 0;
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Vec3f& v : mesh.vertices) count += !IsMapVertex(v);
  }
  if (count > 0)
    ReportMessage("Warning: the 3DS File (%s) has %zu vertices that are not coordinates a map can hold; the terrain "
                  "mesh leaves them out", ReportPath(file).c_str(), count);
}

}  // namespace

TerrainMeshGenerator::TerrainMeshGenerator(const TerrainMeshParams& params)
    : params(params), transform(params.angle, params.originX, params.originY, 0) {}

void TerrainMeshGenerator::MakeBoundary(TerrainMeshData& data) const {
  data.boundary.clear();
  for (const API_Coord& c : params.areaPolygon) data.boundary.push_back(transform.Apply({c.x, c.y, 0}));
  // A ring left open would lose its last edge.
  const GS::Array<API_Coord>& area = params.areaPolygon;
  if (!area.IsEmpty() && (area[0].x != area.GetLast().x || area[0].y != area.GetLast().y))
    data.boundary.push_back(data.boundary.front());
}

int TerrainMeshGenerator::BuildMeshData(TerrainMeshData& data, const Model3ds& terrain, const Model3ds* road,
                                        const Model3ds* water, const SimpleDxf::Reader* dxf) const {
  data.boundaryRadius.assign(data.boundary.size(), InitialBoundaryRadius);
  ReportOffMapVertices(terrain, params.terrain3ds);
  if (road != nullptr) ReportOffMapVertices(*road, params.road3ds);
  if (water != nullptr) ReportOffMapVertices(*water, params.water3ds);
  const Vec3f* first = FirstVertex(terrain);
  if (first == nullptr) {
    ReportMessage("Error: the terrain model (%s) has no vertices", ReportPath(params.terrain3ds).c_str());
    return APIERR_BADPARS;
  }
  // Starts from a real vertex because the insert stages only lower it; a start of 0 would remain
  // the minimum for terrain lying wholly above 0.
  data.minZ = first->z;
  InsertTerrainEdgeVertices(data, terrain);
  if (road != nullptr) InsertMeshEdgeVertices(data, *road);
  if (water != nullptr) InsertMeshEdgeVertices(data, *water);
  LowerUnmatchedBoundaryPoints(data);
  AssignPolygonHeights(data);
  if (dxf != nullptr) AddContourLines(data, *dxf);
  // Contour lines take the place of the models' level data. AddContourLines leaves no breaklines
  // when the drawing's contours are flat or absent, and the models then supply the points and
  // edges.
  if (data.breaklines.empty()) {
    AddLevelPoints(data, terrain);
    if (road != nullptr) AddRoadBreaklines(data, *road);
    if (water != nullptr) AddWaterBreaklines(data, *water);
  }
  // Comes last, since the stages before it work with unshifted heights.
  ShiftHeights(data);
  return 0;
}
