#include "DenseRings.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ACAPI/Exports.hpp"
#include "ACAPI/UndoableCommands.hpp"
#include "DenseRing.hpp"
#include "HeapPeak.hpp"
#include "ReferenceTerrainGenerator.hpp"
#include "sim/AddOn.hpp"
#include "sim/Elements.hpp"
#include "sim/Host.hpp"

namespace {

constexpr double Perimeter = 500;
constexpr double Lowest = 100;  // the walk's unset height

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The terrain under the ring's square: a 1 m grid, its vertices at heights from 100 to 112.
Model3ds Terrain(double side) {
  Model3ds model;
  Mesh3ds mesh;
  const int cells = int(side);
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) mesh.vertices.push_back({float(i), float(j), float(100 + i % 7 + j % 5)});
  }
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      const UInt16 a = UInt16(j * (cells + 1) + i);
      mesh.faces.push_back({a, UInt16(a + 1), UInt16(a + cells + 2), 0, 0});
    }
  }
  model.meshes.push_back(mesh);
  return model;
}

class StandIn {
public:
  StandIn() {
    sim::Reset();
    std::string error;
    ok = sim::ConnectAddOn(GetExportedFuncAddrs, SetImportedFuncAddrs, TUNDREL_ADDON, &error);
    if (!ok) std::fprintf(stderr, "bench_terrain: the stand-in did not start: %s\n", error.c_str());
  }
  ~StandIn() { sim::Reset(); }
  bool ok = false;
};

bool SameWalk(const TerrainMeshData& a, const TerrainMeshData& b) {
  return a.boundary.size() == b.boundary.size() &&
         std::memcmp(a.boundary.data(), b.boundary.data(), a.boundary.size() * sizeof(a.boundary[0])) == 0 &&
         a.boundaryRadius == b.boundaryRadius;
}

}  // namespace

int RunDenseRings(double budget) {
  const double sizes[] = {1e4, 3e4, 1e5, 3e5, 1e6};
  const Model3ds terrain = Terrain(Perimeter / 4);
  double literalSeconds = 0, meshSeconds = 0, previous = 0;
  std::fprintf(stderr, "\nDense area rings, %g m around, ns per ring point (the literal walk and the stand-in's mesh "
               "are given up once the next size would pass %g s):\n", Perimeter, budget);
  std::fprintf(stderr, "%9s %8s %11s %8s %11s %8s %11s %11s %8s %7s %7s %7s %8s\n", "points", "spacing", "generator",
               "ns/pt", "walk", "ns/pt", "literal", "mesh s", "ns/pt", "meshes", "levels", "copies", "peak MB");
  for (double size : sizes) {
    const size_t n = size_t(size);
    const double spacing = Perimeter / size, growth = previous > 0 ? size / previous : 1;
    previous = size;

    // The generator: the ring as the area polygon over the terrain, none of whose vertices lie far
    // enough from the ring's points to go into it.
    const PointList square = DenseRing(n, n, spacing, false, 0, 1, 1);
    TerrainMeshParams params;
    for (const API_Coord3D& p : square) params.areaPolygon.Push({p.x, p.y});
    const TerrainMeshGenerator generator(params);
    TerrainMeshData data;
    generator.MakeBoundary(data);
    const double generatorSeconds = Seconds([&] { generator.BuildMeshData(data, terrain, nullptr, nullptr, nullptr); });

    // The walk alone, over runs of 5 m of unset points between runs of up to 20 m of set ones.
    const PointList ring = DenseRing(n + 1, n, spacing, false, Lowest, n / 100, n / 25);
    TerrainMeshData fast, literal;
    fast.boundary = literal.boundary = ring;
    fast.boundaryRadius = literal.boundaryRadius = std::vector<double>(ring.size(), InitialBoundaryRadius);
    fast.minZ = literal.minZ = Lowest;
    const double walkSeconds = Seconds([&] { TerrainMeshGenerator::AssignPolygonHeights(fast); });
    char literalText[32] = "not run";
    if (literalSeconds * growth * growth < budget) {
      literalSeconds = Seconds([&] { reference::AssignPolygonHeights(literal); });
      if (!SameWalk(fast, literal)) {
        std::fprintf(stderr, "the walk and the literal walk differ at %zu points\n", n);
        return 1;
      }
      std::snprintf(literalText, sizeof literalText, "%.3f", literalSeconds);
    } else {
      literalSeconds = budget;
    }

    // The mesh of the generator's boundary and level data into the stand-in, as the import makes it:
    // past 10^5 points the pushed outline's even-odd region is 10^5 and more small pieces, each of
    // which takes the level lines over it once whole copies would pass the budget. The stand-in's
    // repair, its check of each piece and the level data the pieces hold between them are measured.
    char meshText[32] = "not run", meshPerPoint[32] = "", meshes[32] = "", copies[32] = "", peak[32] = "";
    if (meshSeconds * growth * growth < budget) {
      StandIn host;
      if (!host.ok) return 1;
      TerrainMeshGenerator placing(params);
      size_t levelCoords = data.levelPoints.size();
      for (const PointList& line : data.breaklines) levelCoords += line.size();
      int result = 0;
      const size_t base = HeapInUse();
      HeapPeakReset();
      meshSeconds = Seconds([&] {
        ACAPI_CallUndoableCommand("Placing TUNDREL mesh elements", [&] {
          result = placing.CreateMesh(data.boundary, data.levelPoints, data.breaklines, data.minZ);
          return NoError;
        });
      });
      if (result != 0) {
        std::fprintf(stderr, "the stand-in refused the mesh of %zu points: %d\n", n, result);
        return 1;
      }
      size_t held = 0;
      for (const sim::StoredElement& e : sim::TheElements().All()) held += e.levelCoords.size();
      std::snprintf(meshText, sizeof meshText, "%.3f", meshSeconds);
      std::snprintf(meshPerPoint, sizeof meshPerPoint, "%.0f", meshSeconds / size * 1e9);
      std::snprintf(meshes, sizeof meshes, "%zu", sim::TheElements().All().size());
      std::snprintf(copies, sizeof copies, "%.2f", double(held) / double(std::max<size_t>(levelCoords, 1)));
      std::snprintf(peak, sizeof peak, "%.0f", double(HeapPeakSinceReset(base)) / 1e6);
    } else {
      meshSeconds = budget;
    }
    std::fprintf(stderr, "%9zu %6.1fmm %11.3f %8.0f %11.4f %8.0f %11s %11s %8s %7s %7zu %7s %8s\n", n,
                 spacing * 1000, generatorSeconds, generatorSeconds / size * 1e9, walkSeconds, walkSeconds / size * 1e9,
                 literalText, meshText, meshPerPoint, meshes, data.levelPoints.size(), copies, peak);
  }
  std::fprintf(stderr, "levels: the mesh's level points; copies: the level coordinates its meshes hold, in whole "
               "copies of the mesh's; peak MB: the heap's peak above what was in use, while the mesh is made.\n");
  return 0;
}
