// The fast mesh conversion against the plain one on seeded random meshes: shared edges run
// both ways, edges of three faces, degenerate faces, several materials, with and without
// texture coordinates. Both must give the same entries, edges, statuses and face references.
#include <iterator>
#include <limits>
#include <random>

#include "import/GdlFixtures.hpp"
#include "import/ReferenceGdlConverter.hpp"
#include "import/gdl/GdlMeshConverter.hpp"
#include "readers/FileBuffer.hpp"
#include "readers/Load3ds.hpp"
#include "support/AddOnTest.hpp"

namespace {

// Few vertices on a coarse grid, so that faces share sides, lie in one plane or on one line.
writer3ds::ModelSpec RandomModel(std::mt19937& random) {
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  writer3ds::ModelSpec model;
  const int materials = pick(4);
  for (int m = 0; m < materials; ++m) model.materials.push_back({"M" + std::to_string(m)});
  const int meshes = 1 + pick(2);
  for (int k = 0; k < meshes; ++k) {
    writer3ds::MeshSpec mesh;
    mesh.name = "mesh" + std::to_string(k);
    const int vertices = 4 + pick(9);
    for (int v = 0; v < vertices; ++v) mesh.vertices.push_back({float(pick(3)), float(pick(3)), float(pick(2))});
    const int faces = 1 + pick(40);
    for (int f = 0; f < faces; ++f) {
      const auto a = uint16_t(pick(vertices)), b = uint16_t(pick(vertices)), c = uint16_t(pick(vertices));
      mesh.faces.push_back({a, b, c, 0});
      // Now and then the same side again, the other way or the same way.
      if (pick(3) == 0) mesh.faces.push_back({b, a, uint16_t(pick(vertices)), 0});
      if (pick(5) == 0) mesh.faces.push_back({a, b, uint16_t(pick(vertices)), 0});
    }
    if (pick(2) == 0) {
      for (int v = 0; v < vertices; ++v) mesh.texCoords.push_back({float(pick(5)) / 4, float(pick(5)) / 4});
    }
    // Faces in no group keep material 0; a group may name a material the model lacks.
    for (int m = 0; m < materials; ++m) {
      writer3ds::GroupSpec group{"M" + std::to_string(m), {}};
      for (size_t f = 0; f < mesh.faces.size(); ++f) {
        if (pick(materials + 1) == m) group.faces.push_back(uint16_t(f));
      }
      mesh.groups.push_back(group);
    }
    model.meshes.push_back(mesh);
  }
  return model;
}

void ExpectSameEntry(const kimro::GdlMeshMaterialData& fast, const kimro::GdlMeshMaterialData& plain) {
  ASSERT_EQ(fast.material, plain.material);
  ASSERT_EQ(fast.vertices.GetSize(), plain.vertices.GetSize());
  for (UIndex i = 0; i < fast.vertices.GetSize(); ++i) {
    const kimro::Coord3DUV &p = fast.vertices[i], &q = plain.vertices[i];
    EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z && p.u == q.u && p.v == q.v && p.hasUV == q.hasUV) << "vertex " << i;
  }
  ASSERT_EQ(fast.normals.GetSize(), plain.normals.GetSize());
  for (UIndex i = 0; i < fast.normals.GetSize(); ++i) EXPECT_EQ(fast.normals[i], plain.normals[i]) << "normal " << i;
  ASSERT_EQ(fast.edges.GetSize(), plain.edges.GetSize());
  for (UIndex i = 0; i < fast.edges.GetSize(); ++i) {
    const kimro::GdlEdge &e = fast.edges[i], &g = plain.edges[i];
    EXPECT_TRUE(e.id == g.id && e.vertex1 == g.vertex1 && e.vertex2 == g.vertex2 && e.face1 == g.face1 &&
                e.face2 == g.face2 && e.status == g.status)
        << "edge " << i + 1 << ": " << e.face1 << "," << e.face2 << "," << e.status << " against " << g.face1 << ","
        << g.face2 << "," << g.status;
  }
  ASSERT_EQ(fast.faces.GetSize(), plain.faces.GetSize());
  for (UIndex i = 0; i < fast.faces.GetSize(); ++i) {
    EXPECT_EQ(fast.faces[i].normal, plain.faces[i].normal);
    EXPECT_EQ(fast.faces[i].edges, plain.faces[i].edges) << "face " << i + 1;
  }
}

// What the seeds reached, over all the models compared.
struct Reached {
  int threeFaceEdges = 0;
  int softEdges = 0;
  int dropped = 0;
};

class GdlConverterDifferentialTest : public AddOnTest {
protected:
  // The model written and converted by both; every entry the same.
  void ExpectSameConversion(const writer3ds::ModelSpec& written, Reached& reached) {
    const IO::Location file = WriteModelFile(TestFolder() + "/random.3ds", written);
    GdlMeshConverter converter(file);
    ASSERT_EQ(converter.Convert(), 0);
    FileBytes bytes;
    ASSERT_EQ(ReadFileToBuffer(bytes, file), 0);
    Model3ds model;
    ASSERT_TRUE(Load3ds(model, bytes, nullptr));
    const ReferenceConversion plain = ConvertLiterally(model);

    EXPECT_EQ(converter.GetInvalidFaceCount(), plain.invalidFaces);
    reached.dropped += int(plain.invalidFaces);
    ASSERT_EQ(converter.GetResult().GetSize(), plain.result.GetSize());
    for (UIndex m = 0; m < plain.result.GetSize(); ++m) {
      ASSERT_EQ(converter.GetResult()[m].GetSize(), plain.result[m].GetSize());
      for (UIndex e = 0; e < plain.result[m].GetSize(); ++e) {
        ExpectSameEntry(converter.GetResult()[m][e], plain.result[m][e]);
        std::map<std::pair<int, int>, int> uses;
        for (const kimro::GdlEdge& edge : plain.result[m][e].edges) {
          reached.softEdges += edge.status == 2;
          reached.threeFaceEdges += ++uses[{edge.vertex1, edge.vertex2}] == 2;
        }
      }
    }
  }
};

TEST_F(GdlConverterDifferentialTest, TheFastConversionIsThePlainOne) {
  Reached reached;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    ExpectSameConversion(RandomModel(random), reached);
    if (HasFatalFailure()) return;
  }
  // The seeds reach the cases that matter.
  EXPECT_GT(reached.threeFaceEdges, 0);
  EXPECT_GT(reached.softEdges, 0);
  EXPECT_GT(reached.dropped, 0);
}

// Coordinates no map holds, in a file's single precision: not a number, infinite, far beyond
// the bound (1e30, and -1e300, which a float holds as minus infinity) and just past it.
TEST_F(GdlConverterDifferentialTest, VerticesNoMapCanHoldDropTheirFacesInBoth) {
  const float offMap[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f,
                          float(-1e300), 2e8f, -1.5e8f};
  Reached reached, clean;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    writer3ds::ModelSpec written = RandomModel(random);
    ExpectSameConversion(written, clean);
    for (writer3ds::MeshSpec& mesh : written.meshes) {
      for (auto& vertex : mesh.vertices) {
        if (random() % 4 == 0) vertex[random() % 3] = offMap[random() % std::size(offMap)];
      }
    }
    ExpectSameConversion(written, reached);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(reached.dropped, clean.dropped) << "faces with such corners are dropped";
}

}  // namespace
