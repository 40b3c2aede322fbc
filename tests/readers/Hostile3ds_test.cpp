// Files built to break the reader: each must load promptly, keep a prefix of the full result and never crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Fixtures3ds.hpp"

namespace {

using writer3ds::MeshSpec;
using writer3ds::ModelSpec;

// Every mesh but the last is whole; the last has a prefix of each array of its counterpart.
void ExpectPrefix(const Model3ds& part, const Model3ds& full) {
  ASSERT_LE(part.materials.size(), full.materials.size());
  for (size_t i = 0; i < part.materials.size(); ++i) {
    const bool last = i + 1 == part.materials.size();
    const std::string& name = part.materials[i].name;
    if (!last || !name.empty()) {
      EXPECT_EQ(name, full.materials[i].name);
    }
  }
  ASSERT_LE(part.meshes.size(), full.meshes.size());
  for (size_t i = 0; i < part.meshes.size(); ++i) {
    const Mesh3ds& p = part.meshes[i];
    const Mesh3ds& f = full.meshes[i];
    const bool last = i + 1 == part.meshes.size();
    ASSERT_LE(p.vertices.size(), f.vertices.size());
    ASSERT_LE(p.faces.size(), f.faces.size());
    if (!last) {
      EXPECT_EQ(p.vertices.size(), f.vertices.size());
      EXPECT_EQ(p.faces.size(), f.faces.size());
      EXPECT_EQ(p.texCoords.size(), f.texCoords.size());
    }
    for (size_t v = 0; v < p.vertices.size(); ++v) ASSERT_EQ(p.vertices[v], f.vertices[v]);
    for (size_t k = 0; k < p.faces.size(); ++k) {
      ASSERT_EQ(p.faces[k].a, f.faces[k].a);
      ASSERT_EQ(p.faces[k].c, f.faces[k].c);
      ASSERT_EQ(p.faces[k].flags, f.faces[k].flags);
      if (!last) {
        ASSERT_EQ(p.faces[k].material, f.faces[k].material);
      }
    }
    EXPECT_TRUE(p.texCoords.empty() || p.texCoords.size() == f.texCoords.size());
    for (const Face3ds& face : p.faces) ASSERT_LT(face.c, p.vertices.size());
  }
}

TEST(Hostile3ds, TruncationAtEveryByte) {
  ModelSpec plan;
  plan.materials.push_back({"Wall", {10, 20, 30}, "WALL.JPG"});
  plan.materials.push_back({"Roof", {200, 20, 30}, ""});
  MeshSpec a = StripMesh("A", 6);
  a.groups.push_back({"Roof", {0, 3}});
  plan.meshes.push_back(a);
  MeshSpec b = StripMesh("B", 5);
  b.groups.push_back({"Wall", {1}});
  plan.meshes.push_back(b);
  const FileBytes bytes = writer3ds::WriteModel(plan);
  const Loaded full = Load(bytes);
  ASSERT_TRUE(full.result);
  ASSERT_EQ(full.model.meshes.size(), 2u);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(testing::Message() << "cut at " << cut << " of " << bytes.size());
    const Loaded part = LoadWithTrace(FileBytes(bytes.begin(), bytes.begin() + cut));
    ExpectPrefix(part.model, full.model);
    EXPECT_FALSE(part.result) << "a file cut short is not whole, also at a chunk boundary";
  }
}

TEST(Hostile3ds, OverlappingChunksClaimingTheMostVertices) {
  // Vertex and face counts of 65,535 in chunks whose sizes overlap their siblings.
  const FileBytes bytes = EditorFile([](Writer& w) {
    for (int object = 0; object < 3; ++object) {
      w.Begin(0x4000);
      w.String("Overlap");
      w.Begin(0x4100);
      w.Begin(0x4110);
      w.U16(65535);
      w.Float(1);
      w.End(65535u * 12 + 8);
      w.Begin(0x4120);
      w.U16(65535);
      for (UInt16 v : {0, 0, 0, 0}) w.U16(v);
      w.End(200);
      w.Begin(0x4140);
      w.U16(65535);
      w.End();
      w.End(100000);
      w.End();
    }
  });
  const Loaded loaded = LoadWithTrace(bytes);
  EXPECT_FALSE(loaded.result);
  ASSERT_EQ(loaded.model.meshes.size(), 1u);
  EXPECT_TRUE(loaded.model.meshes[0].vertices.empty());
  EXPECT_LT(loaded.model.meshes[0].vertices.capacity(), 65535u) << "nothing reserved before the bound check";
}

TEST(Hostile3ds, SizesThatWouldWrap) {
  // A size past the editor's end leaves the object and its mesh inside the editor: the mesh,
  // empty, is the object's last; the object behind it is never reached. One too short for the
  // object's name fails the load.
  const struct {
    UInt32 size;
    bool result;
    size_t meshes;
  } cases[] = {{0xFFFFFFFF, true, 2}, {0xFFFFFFFA, true, 2}, {0x80000000, true, 2}, {7, false, 1}};
  for (const auto& [size, result, meshes] : cases) {
    SCOPED_TRACE(size);
    const FileBytes bytes = EditorFile([size](Writer& w) {
      writer3ds::WriteObject(w, StripMesh("Good", 4));
      w.Begin(0x4000);
      w.String("Wraps");
      w.Begin(0x4100);
      w.ChunkU16(0x4160, 0);
      w.End(size);
      w.End(size);
      writer3ds::WriteObject(w, StripMesh("Next", 3));
    });
    const Loaded loaded = Load(bytes);
    EXPECT_EQ(loaded.result, result);
    ASSERT_EQ(loaded.model.meshes.size(), meshes);
    EXPECT_EQ(loaded.model.meshes[0].vertices.size(), 4u);
    if (meshes == 2) {
      EXPECT_TRUE(loaded.model.meshes[1].vertices.empty());
    }
  }
}

// Chunks that claim more than their parent holds: each child's walk and reads end with the
// enclosing chunk, so every row loads in one pass over its bytes, whatever it repeats.
TEST(Hostile3ds, ChunksClaimingMoreThanTheirParent) {
  // `groups` objects, each holding a mesh that claims past the object's end, and behind each
  // object a stray vertex chunk that no mesh may take.
  const auto overLongMeshes = [](int groups) {
    return EditorFile([groups](Writer& w) {
      for (int k = 0; k < groups; ++k) {
        w.Begin(0x4000);
        w.String("Object");
        w.Begin(0x4100);
        w.Begin(0x4110);
        w.U16(3);
        for (int i = 0; i < 9; ++i) w.Float(float(k));
        w.End();
        w.Begin(0x4120);
        w.U16(1);
        for (UInt16 v : {0, 1, 2, 0}) w.U16(v);
        w.End();
        w.End(0x7FFFFFFF);
        w.End();
        w.Begin(0x4110);
        w.U16(1);
        for (int i = 0; i < 3; ++i) w.Float(-1);
        w.End();
      }
    });
  };
  // `groups` editor chunks, each holding one object that claims past its editor's end, and
  // behind each editor, among the main chunk's children, a mesh that no object may take.
  const auto overLongObjects = [](int groups) {
    Writer w;
    w.Begin(0x4D4D);
    for (int k = 0; k < groups; ++k) {
      w.Begin(0x3D3D);
      w.Begin(0x4000);
      w.String("Long");
      w.Begin(0x4100);
      w.Begin(0x4110);
      w.U16(1);
      for (int i = 0; i < 3; ++i) w.Float(float(k));
      w.End();
      w.End();
      w.End(0x7FFFFFFF);
      w.End();
      w.Begin(0x4100);
      w.End();
    }
    w.End();
    return w.bytes;
  };
  const struct {
    const char* what;
    std::function<FileBytes(int)> write;
    size_t verticesPerMesh;
    size_t facesPerMesh;
  } rows[] = {
      {"over-long mesh", overLongMeshes, 3, 1},
      {"over-long named object followed by many siblings", overLongObjects, 1, 0},
  };
  for (const auto& row : rows) {
    for (int groups : {1, 2, 40, 5000}) {
      SCOPED_TRACE(testing::Message() << row.what << ", " << groups << " groups");
      const FileBytes bytes = row.write(groups);
      const Loaded loaded = Load(bytes);
      EXPECT_TRUE(loaded.result);
      ASSERT_EQ(loaded.model.meshes.size(), size_t(groups));
      for (size_t k = 0; k < loaded.model.meshes.size(); ++k) {
        const Mesh3ds& mesh = loaded.model.meshes[k];
        ASSERT_EQ(mesh.vertices.size(), row.verticesPerMesh) << "mesh " << k;
        ASSERT_EQ(mesh.faces.size(), row.facesPerMesh) << "mesh " << k;
        ASSERT_EQ(mesh.vertices[0].x, float(k));
      }
    }
  }
}

TEST(Hostile3ds, NamesBoundedByTheirChunk) {
  // An object name with no 0 inside its chunk fails the chunk, although a 0 follows later.
  const FileBytes bytes = EditorFile([](Writer& w) {
    writer3ds::WriteObject(w, StripMesh("Kept", 3));
    w.Begin(0x4000);
    w.Raw("Runaway", 7);
    w.End();
    writer3ds::WriteObject(w, StripMesh("Never", 3));
  });
  const Loaded loaded = Load(bytes);
  EXPECT_FALSE(loaded.result);
  EXPECT_EQ(loaded.model.meshes.size(), 1u);
}

TEST(Hostile3ds, ManySmallChunksStayLinear) {
  // 50,000 one-vertex chunks in one mesh: no quadratic growth of the array.
  const FileBytes bytes = EditorFile([](Writer& w) {
    w.Begin(0x4000);
    w.String("Many");
    w.Begin(0x4100);
    for (int i = 0; i < 50000; ++i) {
      w.Begin(0x4110);
      w.U16(1);
      for (int k = 0; k < 3; ++k) w.Float(float(i));
      w.End();
    }
    w.End();
    w.End();
  });
  const Loaded loaded = Load(bytes);
  ASSERT_TRUE(loaded.result);
  EXPECT_EQ(loaded.model.meshes.at(0).vertices.size(), 50000u);
}

}  // namespace
