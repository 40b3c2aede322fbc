// libFuzzer target: the terrain mesh generator on fuzzed models, area rings and contour drawings,
// each read by its own reader as the run reads them, the stand-in host taking the reports.
#include <algorithm>
#include <cmath>

#include "StandInHost.hpp"
#include "TerrainInput.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "readers/Load3ds.hpp"

namespace {

Model3ds ReadModel(const std::string& bytes) {
  static std::FILE* sink = std::fopen("/dev/null", "w");
  Model3ds model;
  Load3ds(model, FileBytes(bytes.begin(), bytes.end()), sink);
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TerrainInput in = TerrainInputReader(data, size).Read();
  FreshStandInHost();
  TerrainMeshParams params;
  params.angle = in.angle;
  params.originX = in.originX;
  params.originY = in.originY;
  params.useDxf = in.contours;
  for (const auto& [x, y] : in.ring) params.areaPolygon.Push(API_Coord{x, y});
  const Model3ds terrain = ReadModel(in.terrain3ds), road = ReadModel(in.road3ds), water = ReadModel(in.water3ds);
  SimpleDxf::Reader drawing;
  if (in.contours) drawing.Read(FileBytes(in.dxf.begin(), in.dxf.end()));

  const TerrainMeshGenerator generator(params);
  TerrainMeshData mesh;
  generator.MakeBoundary(mesh);
  // The run gives the generator a ring of three points at least.
  if (params.areaPolygon.GetSize() >= 3 &&
      generator.BuildMeshData(mesh, terrain, in.road ? &road : nullptr, in.water ? &water : nullptr,
                              in.contours ? &drawing : nullptr) == 0) {
    // The ring stays closed, and every boundary point keeps its search radius.
    if (mesh.boundary.front().x != mesh.boundary.back().x && !std::isnan(mesh.boundary.front().x)) __builtin_trap();
    if (mesh.boundaryRadius.size() != mesh.boundary.size()) __builtin_trap();
  }
  CheckStandInHost();
  return 0;
}
