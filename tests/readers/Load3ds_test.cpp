/*
 * Writes small 3DS files in memory, loads them, and checks the answer, the model and the printed
 * trace. Whole models go from a ModelSpec through WriteModel; where the order or nesting of chunks
 * matters, a test writes the chunks itself inside EditorFile. Material tests go through
 * LoadMaterial, and their tables put the same children under several parent chunks that share a
 * rule. A load that fails partway still returns what it had read, so many tests look at the model
 * after a false answer too.
 */
#include "readers/Load3ds.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Fixtures3ds.hpp"

namespace {

using writer3ds::MaterialSpec;
using writer3ds::MeshSpec;
using writer3ds::ModelSpec;

// Counts the lines that begin with `start`; the same words further along a line do not count. A
// last line without a newline is still looked at, after which `at` becomes the text's size and
// ends the loop.
int CountLines(const std::string& text, const std::string& start) {
  int n = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (text.compare(at, start.size(), start) == 0) ++n;
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return n;
}

TEST(Load3ds, ModelOfMaterialsAndMeshes) {
  ModelSpec plan;
  // Colour bytes are divided by 255, so 51 becomes 0.2. The closing 2 and 3 are the u and v
  // scales; they differ so that a swap would show.
  plan.materials.push_back({"Brick", {255, 0, 51}, "BRICK.JPG", 2, 3});
  MeshSpec mesh = StripMesh("Wall", 5);
  mesh.groups.push_back({"Brick", {0, 2}});
  plan.meshes.push_back(mesh);
  const Loaded loaded = Load(writer3ds::WriteModel(plan));
  ASSERT_TRUE(loaded.result);
  ASSERT_EQ(loaded.model.materials.size(), 1u);
  const Material3ds& m = loaded.model.materials[0];
  EXPECT_EQ(m.name, "Brick");
  EXPECT_EQ(m.diffuse, (Vec3f{1, 0, 0.2f}));
  EXPECT_EQ(m.textureMap.fileName, "BRICK.JPG");
  EXPECT_EQ(m.textureMap.percent, 1.0f);
  EXPECT_EQ(m.textureMap.uScale, 2.0f);
  EXPECT_EQ(m.textureMap.vScale, 3.0f);
  ASSERT_EQ(loaded.model.meshes.size(), 1u);
  const Mesh3ds& got = loaded.model.meshes[0];
  // A strip of five vertices has three faces. Vertex 3 is 3, 1, 1.5, face 1 runs from vertex 1 to
  // vertex 3, face 2 has flags 2, and the u of the last vertex is 4 / 5 = 0.8. Later tests count
  // on the same pattern.
  ASSERT_EQ(got.vertices.size(), 5u);
  EXPECT_EQ(got.vertices[3], (Vec3f{3, 1, 1.5f}));
  ASSERT_EQ(got.texCoords.size(), 5u);
  EXPECT_EQ(got.texCoords[4].u, 0.8f);
  ASSERT_EQ(got.faces.size(), 3u);
  EXPECT_EQ(got.faces[1].a, 1);
  EXPECT_EQ(got.faces[1].c, 3);
  EXPECT_EQ(got.faces[2].flags, 2);
  // Faces no group names keep material 0.
  EXPECT_EQ(got.faces[0].material, 0);
  // Brick is itself material 0, so the faces it names, 0 and 2, read the same as face 1, which no
  // group names. MaterialGroups uses other indices to tell the two apart.
  EXPECT_EQ(got.faces[1].material, 0);
  EXPECT_EQ(got.faces[2].material, 0);
  EXPECT_EQ(got.droppedFaces, 0u);
}

TEST(Load3ds, FirstChunkDecides) {
  const MeshSpec mesh = StripMesh("A", 3);
  // An editor chunk may stand first, without the main chunk around it.
  Writer editorOnly;
  editorOnly.Begin(0x3D3D);
  writer3ds::WriteObject(editorOnly, mesh);
  editorOnly.End();
  Loaded loaded = Load(editorOnly.bytes);
  EXPECT_TRUE(loaded.result);
  EXPECT_EQ(loaded.model.meshes.size(), 1u);

  Writer other;
  // The object inside is the same good one as before; only the id of the outermost chunk makes the
  // load answer false and read nothing.
  other.Begin(0x3DAA);
  writer3ds::WriteObject(other, mesh);
  other.End();
  loaded = Load(other.bytes);
  EXPECT_FALSE(loaded.result);
  EXPECT_TRUE(loaded.model.meshes.empty());

  loaded = Load({});
  EXPECT_FALSE(loaded.result);
  EXPECT_TRUE(loaded.model.materials.empty());
  EXPECT_TRUE(loaded.model.meshes.empty());

  // Bytes after the first chunk are never looked at.
  FileBytes twice = writer3ds::WriteModel({{}, {mesh}});
  // The bytes are appended from a copy because a vector may not insert a range of its own
  // elements: growing it would invalidate the iterators being read.
  const FileBytes copy = twice;
  twice.insert(twice.end(), copy.begin(), copy.end());
  loaded = Load(twice);
  EXPECT_TRUE(loaded.result);
  EXPECT_EQ(loaded.model.meshes.size(), 1u);
}

TEST(Load3ds, MaterialGroups) {
  // One model per case: the materials in order, then a five-vertex mesh with faces 0 to 2 that
  // carries the groups, then a second mesh that shows whether loading went on.
  struct Case {
    const char* name;
    std::vector<std::string> materials;  // in file order, before the object
    std::vector<writer3ds::GroupSpec> groups;
    bool result;
    std::vector<UInt16> faceMaterials;  // empty: the mesh has no faces left
  };
  // Materials are numbered in file order. In the first case "Roof" is both 0 and 2, and the later
  // one wins, so face 1 gets 2. In face_index_past_faces_stops face 0 gets "B", which is 1, before
  // index 3 fails, and it keeps that: a failing group is not undone.
  const Case cases[] = {
      {"last_equal_name_wins", {"Roof", "Wall", "Roof"}, {{"Roof", {1}}}, true, {0, 2, 0}},
      {"case_matters", {"roof", "Roof"}, {{"Roof", {0}}, {"roof", {2}}}, true, {1, 0, 0}},
      {"later_group_overrides", {"A", "B"}, {{"A", {0, 1, 2}}, {"B", {1}}}, true, {0, 1, 0}},
      {"no_materials_at_all", {}, {}, true, {0, 0, 0}},
      {"unknown_material_stops", {"A"}, {{"A", {2}}, {"Missing", {0}}}, false, {0, 0, 0}},
      {"face_index_past_faces_stops", {"A", "B"}, {{"B", {0, 3}}}, false, {1, 0, 0}},
      {"empty_group", {"A", "B"}, {{"B", {}}}, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelSpec plan;
    for (const std::string& name : c.materials) plan.materials.push_back({name, {200, 200, 200}, ""});
    MeshSpec mesh = StripMesh("M", 5);
    mesh.groups = c.groups;
    plan.meshes.push_back(mesh);
    // Reached only if the groups before it were all good, so the model has two meshes on success
    // and one on failure.
    plan.meshes.push_back(StripMesh("After", 4));
    const Loaded loaded = Load(writer3ds::WriteModel(plan));
    EXPECT_EQ(loaded.result, c.result);
    // Asserted, not just expected, because the faces of mesh 0 are read below. The mesh whose
    // group failed stays in the model.
    ASSERT_GE(loaded.model.meshes.size(), 1u);
    EXPECT_EQ(loaded.model.meshes.size(), c.result ? 2u : 1u) << "a failed group ends the load";
    std::vector<UInt16> got;
    for (const Face3ds& f : loaded.model.meshes[0].faces) got.push_back(f.material);
    EXPECT_EQ(got, c.faceMaterials);
  }
}

TEST(Load3ds, GroupNamingALaterMaterialEndsTheLoadKeepingThePrefix) {
  Writer w;
  const FileBytes bytes = EditorFile([](Writer& w) {
    writer3ds::WriteMaterial(w, {"First"});
    writer3ds::WriteObject(w, StripMesh("Before", 4));
    MeshSpec mesh = StripMesh("Early", 5);
    // A group's material is looked up while the group is read, among the materials met so far.
    // "Late" is written after this mesh, so the lookup fails although the file does contain it.
    mesh.groups.push_back({"Late", {0}});
    writer3ds::WriteObject(w, mesh);
    writer3ds::WriteMaterial(w, {"Late"});
    writer3ds::WriteObject(w, StripMesh("Never", 4));
  });
  const Loaded loaded = Load(bytes);
  EXPECT_FALSE(loaded.result);
  // Loading stopped inside "Early", so neither "Late" nor "Never" is reached: one material and two
  // meshes remain.
  ASSERT_EQ(loaded.model.materials.size(), 1u);
  EXPECT_EQ(loaded.model.materials[0].name, "First");
  ASSERT_EQ(loaded.model.meshes.size(), 2u);
  // The mesh cut short keeps the arrays read whole before the group.
  EXPECT_EQ(loaded.model.meshes[1].vertices.size(), 5u);
  EXPECT_EQ(loaded.model.meshes[1].faces.size(), 3u);
  EXPECT_TRUE(loaded.model.meshes[1].texCoords.empty()) << "written after the faces, never reached";
}

// A material holding the children `body` writes.
Material3ds LoadMaterial(const std::function<void(Writer&)>& body, bool* result = nullptr) {
  // The name comes first and the children after it, inside a single material chunk. Without a
  // material in the model the answer is a default Material3ds, so a caller that must know whether
  // the load succeeded passes `result`.
  const Loaded loaded = Load(EditorFile([&](Writer& w) {
    w.Begin(0xAFFF);
    w.ChunkString(0xA000, "M");
    body(w);
    w.End();
  }));
  if (result != nullptr) *result = loaded.result;
  return loaded.model.materials.empty() ? Material3ds{} : loaded.model.materials[0];
}

TEST(Load3ds, MaterialDefaults) {
  const Material3ds m = LoadMaterial([](Writer&) {});
  // Shows that a material was really read; LoadMaterial's fallback for an empty model could pass
  // the checks of the defaults below.
  EXPECT_EQ(m.name, "M");
  EXPECT_EQ(m.ambient, (Vec3f{0, 0, 0}));
  EXPECT_EQ(m.diffuse, (Vec3f{0, 0, 0}));
  EXPECT_EQ(m.specular, (Vec3f{0, 0, 0}));
  EXPECT_EQ(m.shininessStrength, 0);
  EXPECT_EQ(m.transparency, 0);
  EXPECT_EQ(m.transparencyFalloff, 0);
  EXPECT_FALSE(m.selfIllum);
  EXPECT_EQ(m.textureMap.fileName, "");
  EXPECT_EQ(m.textureMap.percent, 1);
  EXPECT_EQ(m.textureMap.uScale, 1);
  EXPECT_EQ(m.textureMap.vScale, 1);
  EXPECT_EQ(m.textureMap.angle, 0);
  // The presence of the chunk sets the flag; the value 0 inside it does not clear it.
  EXPECT_TRUE(LoadMaterial([](Writer& w) { w.ChunkU16(0xA080, 0); }).selfIllum);
}

using Body = std::function<void(Writer&)>;

TEST(Load3ds, ColourChunks) {
  struct Case {
    const char* name;
    Body children;
    Vec3f colour;
  };
  // Two rules meet here. A linear colour, 0x0012 or 0x0013, beats a plain one, 0x0010 or 0x0011,
  // whichever comes first; between two of the same kind the later wins, be it floats or bytes.
  // Floats are taken as they stand, so 2 stays 2, while bytes are divided by 255.
  const Case cases[] = {
      {"float", [](Writer& w) { w.ChunkRgbF(0x0010, {0.25f, 0.5f, 2}); }, {0.25f, 0.5f, 2}},
      {"bytes", [](Writer& w) { w.ChunkRgb24(0x0011, {255, 0, 51}); }, {1, 0, 0.2f}},
      {"linear_after_plain",
       [](Writer& w) {
         w.ChunkRgb24(0x0011, {255, 0, 0});
         w.ChunkRgb24(0x0012, {0, 255, 0});
       },
       {0, 1, 0}},
      {"linear_before_plain",
       [](Writer& w) {
         // If the last chunk simply won, this would come out red; the linear green must survive
         // the plain colour after it.
         w.ChunkRgb24(0x0012, {0, 255, 0});
         w.ChunkRgb24(0x0011, {255, 0, 0});
       },
       {0, 1, 0}},
      {"linear_float_before_plain_float",
       [](Writer& w) {
         w.ChunkRgbF(0x0013, {0, 0, 1});
         w.ChunkRgbF(0x0010, {1, 0, 0});
       },
       {0, 0, 1}},
      {"last_linear_wins",
       [](Writer& w) {
         // Both are linear, one in floats and one in bytes, so order decides and the bytes give 1,
         // 1, 0.
         w.ChunkRgbF(0x0013, {0, 0, 1});
         w.ChunkRgb24(0x0012, {255, 255, 0});
       },
       {1, 1, 0}},
      {"last_plain_wins",
       [](Writer& w) {
         w.ChunkRgb24(0x0011, {255, 0, 0});
         w.ChunkRgbF(0x0010, {0, 0.5f, 0});
       },
       {0, 0.5f, 0}},
      {"none_leaves_field", [](Writer& w) { w.ChunkU16(0x0030, 50); }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ambient, diffuse and specular must all follow the same rules, so each case runs under each
    // parent id and is read back from the field that id fills.
    for (UInt16 id : {0xA010, 0xA020, 0xA030}) {
      bool result = false;
      const Material3ds m = LoadMaterial(
          [&](Writer& w) {
            w.Begin(id);
            c.children(w);
            w.End();
          },
          &result);
      // Holds for none_leaves_field too: a colour chunk without any colour in it is no error, and
      // the field keeps its default.
      EXPECT_TRUE(result);
      const Vec3f& got = id == 0xA010 ? m.ambient : id == 0xA020 ? m.diffuse : m.specular;
      EXPECT_EQ(got, c.colour) << std::hex << id << ": " << got.x << " " << got.y << " " << got.z;
    }
  }
}

TEST(Load3ds, PercentageChunks) {
  struct Case {
    const char* name;
    Body children;
    float value;
  };
  // An integer percentage is divided by 100, so 75 gives 0.75, while a float is already a fraction
  // and is taken as it is. Unlike with colours, neither kind has precedence: the later chunk wins.
  // Nothing is clamped, so 250 gives 2.5.
  const Case cases[] = {
      {"int", [](Writer& w) { w.ChunkU16(0x0030, 75); }, 0.75f},
      {"float_after_int",
       [](Writer& w) {
         w.ChunkU16(0x0030, 40);
         w.ChunkFloat(0x0031, 0.9f);
       },
       0.9f},
      {"int_after_float",
       [](Writer& w) {
         w.ChunkFloat(0x0031, 0.9f);
         w.ChunkU16(0x0030, 40);
       },
       0.4f},
      {"not_clamped", [](Writer& w) { w.ChunkU16(0x0030, 250); }, 2.5f},
      {"none_leaves_field", [](Writer& w) { w.ChunkRgb24(0x0011, {1, 2, 3}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (UInt16 id : {0xA041, 0xA050, 0xA052}) {
      const Material3ds m = LoadMaterial([&](Writer& w) {
        w.Begin(id);
        c.children(w);
        w.End();
      });
      const float got = id == 0xA041 ? m.shininessStrength : id == 0xA050 ? m.transparency : m.transparencyFalloff;
      // Compared with a small tolerance, since a percentage turned into a fraction need not round
      // to the very same float as the literal.
      EXPECT_FLOAT_EQ(got, c.value) << std::hex << id;
    }
  }
}

TEST(Load3ds, TextureMapChunks) {
  struct Case {
    const char* name;
    Body children;
    // The expected map in the order file name, percent, u scale, v scale, angle. Fields a case
    // does not write must keep their defaults: an empty name, 1, 1, 1 and 0.
    TextureMap3ds map;
  };
  // A texture map takes its percentage only as an integer. The float chunk 0x0031, which works for
  // shininess and transparency, is passed over here, so 0.2 leaves percent at 1.
  const Case cases[] = {
      {"percent", [](Writer& w) { w.ChunkU16(0x0030, 60); }, {"", 0.6f, 1, 1, 0}},
      {"file_name", [](Writer& w) { w.ChunkString(0xA300, "DIR\\IMAGE1.JPG"); }, {"DIR\\IMAGE1.JPG", 1, 1, 1, 0}},
      {"scales_and_angle",
       [](Writer& w) {
         // Three different values, so that a chunk landing in the wrong field would show.
         w.ChunkFloat(0xA354, 4);
         w.ChunkFloat(0xA356, 0.5f);
         w.ChunkFloat(0xA35C, 30);
       },
       {"", 1, 4, 0.5f, 30}},
      {"float_percent_ignored", [](Writer& w) { w.ChunkFloat(0x0031, 0.2f); }, {"", 1, 1, 1, 0}},
      {"later_value_replaces",
       [](Writer& w) {
         w.ChunkString(0xA300, "A.JPG");
         w.ChunkString(0xA300, "B.JPG");
       },
       {"B.JPG", 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Material3ds m = LoadMaterial([&](Writer& w) {
      w.Begin(0xA200);
      c.children(w);
      w.End();
    });
    EXPECT_EQ(m.textureMap.fileName, c.map.fileName);
    EXPECT_FLOAT_EQ(m.textureMap.percent, c.map.percent);
    EXPECT_EQ(m.textureMap.uScale, c.map.uScale);
    EXPECT_EQ(m.textureMap.vScale, c.map.vScale);
    EXPECT_EQ(m.textureMap.angle, c.map.angle);
  }
  // A second texture map chunk writes into the same map.
  const Material3ds twice = LoadMaterial([](Writer& w) {
    w.Begin(0xA200);
    w.ChunkString(0xA300, "A.JPG");
    w.End();
    w.Begin(0xA200);
    w.ChunkFloat(0xA354, 8);
    w.End();
  });
  // The second chunk names no file, so finding the first one's name shows that the map is not
  // reset when another chunk begins.
  EXPECT_EQ(twice.textureMap.fileName, "A.JPG");
  EXPECT_EQ(twice.textureMap.uScale, 8);
}

TEST(Load3ds, UnusableFacesAndTexCoordsAreDropped) {
  MeshSpec mesh = StripMesh("M", 4);
  mesh.faces.push_back({0, 1, 4, 0});  // vertex 4 does not exist
  // The largest index a corner can hold, tested as the first corner, where the face above has its
  // bad index last.
  mesh.faces.push_back({65535, 0, 1, 0});
  // Good, and behind two bad faces. The strip's own two faces come first, so of five faces three
  // remain and this one moves from place 4 to place 2; its flags, 9, identify it there.
  mesh.faces.push_back({3, 2, 1, 9});
  // Three coordinates for four vertices: the whole list is dropped, not just the missing end.
  // Neither this nor the bad faces makes the load fail.
  mesh.texCoords.pop_back();
  const Loaded loaded = Load(writer3ds::WriteModel({{}, {mesh}}));
  ASSERT_TRUE(loaded.result);
  const Mesh3ds& got = loaded.model.meshes.at(0);
  ASSERT_EQ(got.faces.size(), 3u);
  EXPECT_EQ(got.faces[2].flags, 9);
  EXPECT_EQ(got.droppedFaces, 2u);
  EXPECT_TRUE(got.texCoords.empty()) << "fewer than the vertices";
}

TEST(Load3ds, AFaceGoesWhenAnyCornerIsTheVertexCount) {
  // Four vertices: index 4 is the first that names none; 3 the last that does.
  const struct {
    const char* corner;
    std::array<uint16_t, 4> face;
    bool kept;
  } cases[] = {
      {"a", {4, 0, 1, 0}, false}, {"b", {0, 4, 1, 0}, false}, {"c", {0, 1, 4, 0}, false},
      {"all last", {3, 3, 3, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    MeshSpec mesh = StripMesh("M", 4);
    // Replaces the strip's own faces, so the counts below speak of this one face alone.
    mesh.faces = {c.face};
    const Loaded loaded = Load(writer3ds::WriteModel({{}, {mesh}}));
    ASSERT_TRUE(loaded.result);
    const Mesh3ds& got = loaded.model.meshes.at(0);
    // The face 3, 3, 3 stays although it has no area: only the range of the indices counts.
    EXPECT_EQ(got.faces.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(got.droppedFaces, c.kept ? 0u : 1u);
  }
}

TEST(Load3ds, SeveralChunksOfAKindAddUp) {
  const FileBytes bytes = EditorFile([](Writer& w) {
    w.Begin(0x4000);
    w.String("Obj");
    w.Begin(0x4100);
    for (int chunk = 0; chunk < 2; ++chunk) {
      w.Begin(0x4110);
      w.U16(2);
      // Six floats make two vertices. The second chunk starts at 10, so its first vertex is 10,
      // 11, 12 and must come third in the mesh.
      for (int i = 0; i < 6; ++i) w.Float(float(chunk * 10 + i));
      w.End();
    }
    w.Begin(0x4120);
    w.U16(1);
    for (UInt16 v : {0, 1, 2, 0}) w.U16(v);
    w.End();
    w.Begin(0x4120);
    w.U16(1);
    // Names vertex 3, which exists only if both vertex chunks were added together. Had the second
    // replaced the first, there would be two vertices and this face would be dropped.
    for (UInt16 v : {1, 2, 3, 0}) w.U16(v);
    w.End();
    w.End();
    w.End();
  });
  const Loaded loaded = Load(bytes);
  ASSERT_TRUE(loaded.result);
  const Mesh3ds& mesh = loaded.model.meshes.at(0);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.vertices[2], (Vec3f{10, 11, 12}));
  ASSERT_EQ(mesh.faces.size(), 2u);
  EXPECT_EQ(mesh.faces[1].c, 3);
}

TEST(Load3ds, Trace) {
  ModelSpec plan;
  plan.materials.push_back({"Glass", {0, 0, 255}});
  // With 25 vertices there are 23 faces and 25 texture coordinates, so each array is longer than
  // the twenty records the trace prints of it.
  plan.meshes.push_back(StripMesh("Big", 25));
  const Loaded loaded = LoadWithTrace(writer3ds::WriteModel(plan));
  ASSERT_TRUE(loaded.result);
  EXPECT_EQ(loaded.model.meshes.at(0).vertices.size(), 25u);
  EXPECT_EQ(loaded.model.meshes.at(0).faces.size(), 23u);
  const std::string& t = loaded.trace;
  EXPECT_NE(t.find("Chunk ID: 4d4d (CHUNK_M3DMAGIC)\nChunk size: "), std::string::npos);
  EXPECT_NE(t.find("Chunk ID: afff (CHUNK_MAT_ENTRY)\n"), std::string::npos);
  EXPECT_NE(t.find("Material name:  Glass\n"), std::string::npos);
  EXPECT_NE(t.find("Diffuse color: 0, 0, 1\n"), std::string::npos);
  EXPECT_NE(t.find("Named object name: Big\n"), std::string::npos);
  // The newlines on both sides make the match a whole line, so part of a longer number cannot pass
  // for it.
  EXPECT_NE(t.find("\n3 1 1.5\n"), std::string::npos) << "vertex x y z";
  EXPECT_NE(t.find("\n3 4 5 3\n"), std::string::npos) << "face a b c flags";
  EXPECT_NE(t.find("\n0.04 1\n"), std::string::npos) << "texture coordinate u v";
  EXPECT_NE(t.find("Mesh[0]:\n- nVertices: 25\n- nFaces: 23\n"), std::string::npos);
  // Twenty lines of each array (all values here are positive): x y z, a b c flags, u v.
  int vertexLines = 0, faceLines = 0, uvLines = 0;
  for (size_t at = 0; at < t.size();) {
    const size_t end = t.find('\n', at);
    const std::string line = t.substr(at, end - at);
    at = end + 1;
    // Records are the lines that start with a digit; headings start with a letter. The number of
    // blanks then tells the kind: "3 1 1.5" has two and is a vertex, "3 4 5 3" has three and is a
    // face, and the rest count as texture coordinates.
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    const auto blanks = std::count(line.begin(), line.end(), ' ');
    (blanks == 2 ? vertexLines : blanks == 3 ? faceLines : uvLines)++;
  }
  EXPECT_EQ(vertexLines, 20);
  EXPECT_EQ(faceLines, 20);
  EXPECT_EQ(uvLines, 20);
  // Every chunk announced by its id must also have its size printed.
  EXPECT_EQ(CountLines(t, "Chunk ID: "), CountLines(t, "Chunk size: "));
}

TEST(Load3ds, TwoMeshesOfOneObject) {
  const FileBytes bytes = EditorFile([](Writer& w) {
    Writer one, two;
    writer3ds::WriteObject(one, StripMesh("X", 3));
    writer3ds::WriteObject(two, StripMesh("Y", 4));
    // One named object holding the triangle meshes of both.
    const size_t headerAndName = 6 + 2;
    w.Begin(0x4000);
    w.String("X");
    // Skips the first 8 bytes of each object: a header of 6, being an id of 2 and a length of 4,
    // and the one-letter name with its closing zero. Longer names for the two objects would need a
    // larger skip.
    w.Raw(one.bytes.data() + headerAndName, one.bytes.size() - headerAndName);
    w.Raw(two.bytes.data() + headerAndName, two.bytes.size() - headerAndName);
    w.End();
  });
  const Loaded loaded = LoadWithTrace(bytes);
  ASSERT_TRUE(loaded.result);
  ASSERT_EQ(loaded.model.meshes.size(), 2u);
  EXPECT_EQ(loaded.model.meshes[1].vertices.size(), 4u);
  // Meshes are numbered through the model and not by object, so the second mesh of the same object
  // is 1, while the object's name is printed once.
  EXPECT_NE(loaded.trace.find("Mesh[0]:\n- nVertices: 3\n"), std::string::npos);
  EXPECT_NE(loaded.trace.find("Mesh[1]:\n- nVertices: 4\n"), std::string::npos);
  EXPECT_EQ(CountLines(loaded.trace, "Named object name: "), 1);
}

TEST(Load3ds, TraceGoesToStandardOutput) {
  // Capturing must start before the load, which gets no trace argument here and so prints to
  // standard output.
  testing::internal::CaptureStdout();
  Model3ds model;
  EXPECT_TRUE(Load3ds(model, writer3ds::WriteModel({{}, {StripMesh("Out", 3)}})));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Named object name: Out\n"), std::string::npos);
}

TEST(Vec3f, Equality) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Equality goes by value, not by bits: 0 equals -0.0, and a vector holding a NaN equals nothing,
  // not even itself. A comparison of raw memory would get both wrong.
  EXPECT_TRUE((Vec3f{0, 1, 2} == Vec3f{-0.0f, 1, 2}));
  EXPECT_FALSE((Vec3f{0, 1, 2} == Vec3f{0, 1, 2.5f}));
  EXPECT_FALSE((Vec3f{nan, 1, 2} == Vec3f{nan, 1, 2}));
  // The NaN is in the last field and the same object stands on both sides, so neither stopping
  // early nor comparing addresses would give false.
  const Vec3f n{0, 0, nan};
  EXPECT_FALSE(n == n);
}

}  // namespace
