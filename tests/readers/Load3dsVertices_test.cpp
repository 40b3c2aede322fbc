// The vertices-only read that measures a model against the whole read: the same answer, trace,
// materials and vertices on every input, whole, broken or cut short, and no faces or coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "Fixtures3ds.hpp"
#include "support/Samples.hpp"

namespace {

namespace fs = std::filesystem;
using writer3ds::GroupSpec;
using writer3ds::MaterialSpec;
using writer3ds::MeshSpec;
using writer3ds::ModelSpec;

// Bit for bit, so that a vertex that is not a number compares too.
bool SameBits(const Vec3f& a, const Vec3f& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameAsWholeRead(const FileBytes& bytes) {
  const Loaded whole = LoadWithTrace(bytes);
  const Loaded measured = LoadVerticesWithTrace(bytes);
  EXPECT_EQ(measured.result, whole.result);
  EXPECT_EQ(measured.trace, whole.trace);
  ASSERT_EQ(measured.model.materials.size(), whole.model.materials.size());
  for (size_t i = 0; i < whole.model.materials.size(); ++i)
    EXPECT_EQ(measured.model.materials[i].name, whole.model.materials[i].name);
  ASSERT_EQ(measured.model.meshes.size(), whole.model.meshes.size());
  for (size_t m = 0; m < whole.model.meshes.size(); ++m) {
    const Mesh3ds& w = whole.model.meshes[m];
    const Mesh3ds& v = measured.model.meshes[m];
    ASSERT_EQ(v.vertices.size(), w.vertices.size()) << "mesh " << m;
    for (size_t i = 0; i < w.vertices.size(); ++i) ASSERT_TRUE(SameBits(v.vertices[i], w.vertices[i])) << i;
    EXPECT_TRUE(v.faces.empty());
    EXPECT_TRUE(v.texCoords.empty());
  }
}

MeshSpec GroupedStrip(const std::string& name, int vertices, const std::string& material) {
  MeshSpec mesh = StripMesh(name, vertices);
  GroupSpec group{material, {}};
  for (uint16_t f = 0; f + 2 < vertices; f += 2) group.faces.push_back(f);
  mesh.groups.push_back(group);
  return mesh;
}

ModelSpec Models(int variant) {
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float Inf = std::numeric_limits<float>::infinity();
  ModelSpec model;
  model.materials = {MaterialSpec{.name = "Tak"}, MaterialSpec{.name = "Vegg"}};
  switch (variant) {
    case 0:  // plain meshes, one with more than a traced array's records
      model.meshes = {GroupedStrip("A", 5, "Tak"), GroupedStrip("B", 40, "Vegg")};
      break;
    case 1: {  // faces naming vertices the mesh does not have, and a short coordinate list
      MeshSpec mesh = StripMesh("Broken", 6);
      mesh.faces.push_back({2, 9, 1, 0});
      mesh.faces.push_back({70, 1, 2, 0});
      mesh.texCoords.resize(3);
      model.meshes = {mesh, StripMesh("After", 4)};
      break;
    }
    case 2: {  // vertices that are not numbers, or past any map
      MeshSpec mesh = StripMesh("Odd", 5);
      mesh.vertices[1] = {NaN, 1, 2};
      mesh.vertices[3] = {Inf, -Inf, 3e38f};
      model.meshes = {mesh};
      break;
    }
    case 3: {  // a group naming a face the mesh does not have ends the load
      MeshSpec mesh = GroupedStrip("Over", 6, "Tak");
      mesh.groups[0].faces.push_back(4);
      model.meshes = {mesh, StripMesh("Unreached", 4)};
      break;
    }
    case 4: {  // a group naming a material the model does not have ends the load
      MeshSpec mesh = GroupedStrip("Unnamed", 6, "Glass");
      model.meshes = {StripMesh("First", 3), mesh, StripMesh("Unreached", 4)};
      break;
    }
    default: {  // a mesh with no vertices, and one with faces only
      MeshSpec empty;
      empty.name = "Empty";
      MeshSpec faces = StripMesh("FacesOnly", 5);
      faces.vertices.clear();
      faces.texCoords.clear();
      model.meshes = {empty, faces, StripMesh("Last", 3)};
      break;
    }
  }
  return model;
}

constexpr int ModelVariants = 6;

TEST(Load3dsVertices, GeneratedModelsReadAsByTheWholeRead) {
  for (int variant = 0; variant < ModelVariants; ++variant) {
    SCOPED_TRACE(variant);
    ExpectSameAsWholeRead(writer3ds::WriteModel(Models(variant)));
  }
}

// Cut at every byte, every model breaks inside each of its chunks in turn.
TEST(Load3dsVertices, ModelsCutShortReadAsByTheWholeRead) {
  for (int variant = 0; variant < ModelVariants; ++variant) {
    const FileBytes bytes = writer3ds::WriteModel(Models(variant));
    for (size_t size = 0; size <= bytes.size(); ++size) {
      SCOPED_TRACE(std::to_string(variant) + " cut at " + std::to_string(size));
      ExpectSameAsWholeRead(FileBytes(bytes.begin(), bytes.begin() + long(size)));
      if (HasFatalFailure()) return;
    }
  }
}

// Arrays whose chunks claim more records than they hold, or more than their parent holds.
TEST(Load3dsVertices, ArraysClaimingMoreThanTheyHoldReadAsByTheWholeRead) {
  const UInt16 ids[] = {0x4110, 0x4120, 0x4140};
  for (UInt16 id : ids) {
    SCOPED_TRACE(id);
    ExpectSameAsWholeRead(EditorFile([&](Writer& w) {
      w.Begin(0x4000);
      w.String("Claims");
      w.Begin(0x4100);
      w.Begin(0x4110);
      w.U16(3);
      for (int i = 0; i < 9; ++i) w.Float(float(i));
      w.End();
      w.Begin(id);
      w.U16(500);
      for (int i = 0; i < 8; ++i) w.U16(UInt16(i % 3));
      w.End(id == 0x4140 ? 100000u : 30u);
      w.End();
      w.End();
    }));
  }
}

TEST(Load3dsVertices, EverySampleReadsAsByTheWholeRead) {
  const fs::path folder = SampleFolder("3ds");
  SKIP_WITHOUT_SAMPLES(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".3ds") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    ExpectSameAsWholeRead(FileBytes(std::istreambuf_iterator<char>(in), {}));
  }
}

}  // namespace
