// Writes the terrain target's seed inputs into the folder given: small terrains with and without
// road, water and contour lines, rings open and closed, the placement turned and moved.
#include <cstdio>
#include <string>

#include "SeedFile.hpp"
#include "TerrainInput.hpp"
#include "dxfwriter/DxfWriter.hpp"
#include "writer3ds/Writer3ds.hpp"

namespace {

std::string Bytes(const writer3ds::ModelSpec& model) {
  const std::vector<char> bytes = writer3ds::WriteModel(model);
  return std::string(bytes.begin(), bytes.end());
}

// A strip of two triangles from (x0, y0) to (x1, y1), `width` wide, at height z.
writer3ds::ModelSpec Strip(float x0, float y0, float x1, float y1, float width, float z) {
  writer3ds::ModelSpec model;
  writer3ds::MeshSpec mesh;
  mesh.name = "Strip";
  mesh.vertices = {{x0, y0 - width / 2, z}, {x1, y1 - width / 2, z}, {x1, y1 + width / 2, z}, {x0, y0 + width / 2, z}};
  mesh.faces = {{0, 1, 2, 7}, {0, 2, 3, 7}};
  model.meshes.push_back(mesh);
  return model;
}

// Contour lines at whole metres on the contour layer: polylines across the site and one line.
std::string Contours() {
  dxfwriter::DxfWriter w;
  w.Section("ENTITIES");
  for (int k = 0; k < 3; ++k) {
    w.Pair(0, "LWPOLYLINE").Pair(8, "H\xF8ydekurve").Int(90, 3).Int(70, 0).Real(38, 2 + k);
    w.Real(10, 4 * k + 2).Real(20, 0).Real(10, 4 * k + 3).Real(20, 10).Real(10, 4 * k + 2).Real(20, 20);
  }
  w.Pair(0, "LINE").Pair(8, "H\xF8ydekurve").Point(10, 0, 5, 1).Point(11, 20, 5, 1);
  w.Pair(0, "LINE").Pair(8, "Veg").Point(10, 0, 0, 0).Point(11, 5, 5, 0);
  w.EndSection().Pair(0, "EOF");
  return w.Text();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  TerrainInput all;
  all.ring = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
  all.terrain3ds = Bytes(writer3ds::TerrainScene(1, 11));
  all.road = all.water = all.contours = true;
  all.road3ds = Bytes(Strip(-2, 10, 12, 10, 2, 1));
  all.water3ds = Bytes(Strip(8, 3, 22, 3, 3, 0.5f));
  all.dxf = Contours();

  TerrainInput turned = all;
  turned.angle = 0.4;
  turned.originX = 5;
  turned.originY = -3;
  turned.ring = {{-1, -1}, {21, 0}, {22, 10}, {20, 21}, {3, 18}, {0, 10}};  // left open
  turned.contours = false;
  turned.dxf.clear();

  TerrainInput terrainOnly;
  terrainOnly.ring = {{2, 2}, {18, 2}, {10, 18}};
  terrainOnly.terrain3ds = Bytes(writer3ds::TerrainScene(2, 5));

  bool ok = SaveSeed(folder, "every_input.bin", WriteTerrainInput(all)) &&
            SaveSeed(folder, "turned_open_ring.bin", WriteTerrainInput(turned)) &&
            SaveSeed(folder, "terrain_only.bin", WriteTerrainInput(terrainOnly));
  if (!ok) std::fprintf(stderr, "%s: cannot write the seeds\n", folder.c_str());
  return ok ? 0 : 1;
}
