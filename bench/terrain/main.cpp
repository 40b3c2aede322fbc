// The terrain generator on seeded terrains of 10^4 to 4x10^6 vertices: against the literal walk
// of its rule up to the size the literal walk finishes in reasonable time, alone beyond. Prints
// time and peak heap per vertex, the growth of the time per vertex from size to size (1.00 is
// linear), and the speed-up over the reference.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DenseRings.hpp"
#include "HeapPeak.hpp"
#include "ReferenceTerrainGenerator.hpp"
#include "SeededTerrain.hpp"

namespace {

size_t Vertices(const Model3ds& model) {
  size_t n = 0;
  for (const Mesh3ds& mesh : model.meshes) n += mesh.vertices.size();
  return n;
}

struct Measured {
  double seconds = 0;
  size_t peakBytes = 0;
  TerrainMeshData data;
};

template <class Build>
Measured Measure(const TerrainMeshGenerator& generator, Build&& build) {
  Measured m;
  generator.MakeBoundary(m.data);
  const size_t base = HeapInUse();
  HeapPeakReset();
  const auto start = std::chrono::steady_clock::now();
  build(m.data);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakBytes = HeapPeakSinceReset(base);
  return m;
}

bool Same(const TerrainMeshData& a, const TerrainMeshData& b) {
  auto same = [](const PointList& p, const PointList& q) {
    return p.size() == q.size() && (p.empty() || std::memcmp(p.data(), q.data(), p.size() * sizeof(p[0])) == 0);
  };
  if (!same(a.boundary, b.boundary) || !same(a.levelPoints, b.levelPoints) || a.breaklines.size() != b.breaklines.size())
    return false;
  for (size_t i = 0; i < a.breaklines.size(); ++i) {
    if (!same(a.breaklines[i], b.breaklines[i])) return false;
  }
  return a.boundaryRadius == b.boundaryRadius && a.minZ == b.minZ;
}

}  // namespace

int main(int argc, char** argv) {
  // --dense: the dense area rings alone.
  const bool denseOnly = argc > 1 && std::strcmp(argv[1], "--dense") == 0;
  if (denseOnly) --argc, ++argv;
  // The literal walk is given up once one of its runs takes longer than this.
  const double referenceBudget = argc > 1 ? std::atof(argv[1]) : 120;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2;
  if (denseOnly) return RunDenseRings(referenceBudget);
  const double sizes[] = {1e4, 3e4, 1e5, 3e5, 1e6, 2e6, 4e6};
  bool referenceOn = true;
  double previousPerVertex = 0;
  std::fprintf(stderr, "%10s %9s %9s %11s %8s %9s %9s %11s %s\n", "vertices", "boundary", "levels", "fast s", "ns/vtx",
               "growth", "B/vtx", "reference s", "speed-up");
  for (double target : sizes) {
    const int side = int(std::sqrt(target / 1.25));
    SeededTerrain t = MakeSeededTerrain(seed, side);
    t.params.useDxf = false;  // the level points, road and water stages: the heaviest path
    const TerrainMeshGenerator generator(t.params);
    const size_t vertices = Vertices(t.terrain) + Vertices(t.road) + Vertices(t.water);
    // The best of three runs: the machine is shared.
    Measured fast;
    for (int run = 0; run < 3; ++run) {
      Measured m = Measure(generator, [&](TerrainMeshData& data) {
        generator.BuildMeshData(data, t.terrain, &t.road, &t.water, nullptr);
      });
      if (run == 0 || m.seconds < fast.seconds) fast = std::move(m);
    }
    const double perVertex = fast.seconds / double(vertices);
    char growth[16] = "-";
    if (previousPerVertex > 0) std::snprintf(growth, sizeof(growth), "%.2f", perVertex / previousPerVertex);
    previousPerVertex = perVertex;
    char reference[32] = "not run", speedUp[32] = "";
    if (referenceOn) {
      const Measured literal = Measure(generator, [&](TerrainMeshData& data) {
        reference::BuildMeshData(generator, data, t.terrain, &t.road, &t.water, nullptr);
      });
      if (!Same(fast.data, literal.data)) {
        std::fprintf(stderr, "the generator and the reference differ at %zu vertices\n", vertices);
        return 1;
      }
      std::snprintf(reference, sizeof(reference), "%.3f", literal.seconds);
      std::snprintf(speedUp, sizeof(speedUp), "%.0fx", literal.seconds / fast.seconds);
      referenceOn = literal.seconds < referenceBudget;
    }
    std::fprintf(stderr, "%10zu %9zu %9zu %11.3f %8.0f %9s %9.1f %11s %s\n", vertices, fast.data.boundary.size(),
                 fast.data.levelPoints.size(), fast.seconds, perVertex * 1e9, growth,
                 double(fast.peakBytes) / double(vertices), reference, speedUp);
  }
  std::fprintf(stderr, "B/vtx: the generator's peak heap above the models it reads, per model vertex.\n");
  return RunDenseRings(referenceBudget);
}
