// 3DS to GDL mesh conversion over small models written by the fixture writer: vertices in
// first-use order, normals, dropped faces, edges with their faces and soft or hard status.
#include <cmath>

#include "import/gdl/GdlMeshConverter.hpp"
#include "import/GdlFixtures.hpp"
#include "support/AddOnTest.hpp"

namespace {

using V = std::array<float, 3>;
using F = std::array<uint16_t, 3>;

// Holds one converter at a time. Convert must run before Entry or the getters are used, and since
// emplace destroys the earlier converter, a reference taken from Entry lasts only until the next
// Convert.
class GdlMeshConverterTest : public AddOnTest {
protected:
  // Converts the model; the converter is kept for its getters.
  int Convert(const writer3ds::ModelSpec& model) {
    converter.emplace(WriteModelFile(TestFolder() + "/model.3ds", model));
    return converter->Convert();
  }
  // Entry 0 is the one for material -1 and entry k + 1 the one for material k, so Entry(0, 1) is
  // material 0 of the first mesh. Neither index is checked here.
  const kimro::GdlMeshMaterialData& Entry(size_t mesh, size_t entry) const {
    return converter->GetResult()[UIndex(mesh)][UIndex(entry)];
  }
  std::optional<GdlMeshConverter> converter;
};

// An expected edge without its id, which follows from its place in the list. Vertices and faces
// count from 1; face2 is 0 when the edge has one face, and status is 2 for a soft edge and 0
// otherwise in these cases.
struct EdgeRow {
  Int32 vertex1, vertex2, face1, face2, status;
};

// Compares in order, since faces refer to edges by number. The size is asserted first so that the
// loop stays inside the entry's edges; that failure ends this function only, and the calling test
// goes on.
void ExpectEdges(const kimro::GdlMeshMaterialData& entry, const std::vector<EdgeRow>& expected) {
  ASSERT_EQ(entry.edges.GetSize(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("edge " + std::to_string(k + 1));
    const kimro::GdlEdge& edge = entry.edges[UIndex(k)];
    EXPECT_EQ(edge.id, Int32(k) + 1);
    EXPECT_EQ(edge.vertex1, expected[k].vertex1);
    EXPECT_EQ(edge.vertex2, expected[k].vertex2);
    EXPECT_EQ(edge.face1, expected[k].face1);
    EXPECT_EQ(edge.face2, expected[k].face2);
    EXPECT_EQ(edge.status, expected[k].status);
  }
}

// A reference is the edge's number, negative when the face runs from the edge's vertex2 to its
// vertex1. Copying into plain vectors lets one EXPECT_EQ compare and print all faces at once.
std::vector<std::vector<int>> FaceReferences(const kimro::GdlMeshMaterialData& entry) {
  std::vector<std::vector<int>> faces;
  for (const kimro::GdlFace& face : entry.faces) faces.emplace_back(face.edges.begin(), face.edges.end());
  return faces;
}

struct TopologyCase {
  const char* name;
  std::vector<V> vertices;
  std::vector<F> faces;
  std::vector<EdgeRow> edges;
  std::vector<std::vector<int>> references;
};

class MeshTopologyTest : public GdlMeshConverterTest, public ::testing::WithParamInterface<TopologyCase> {};

// Vertex numbers follow first use, not the mesh's order. The tetrahedron's first face (0, 2, 1)
// makes mesh vertex 2 number 2 and mesh vertex 1 number 3. Each edge starts at the lower mesh
// index, so the side between them is the edge 3, 2; the face runs it backwards and refers to it as
// -2.
const TopologyCase topologyCases[] = {
    // Consistently oriented: every edge has two faces, about 109.5 degrees apart, so hard.
    {"Tetrahedron",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
     {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}},
     {{1, 2, 1, 4, 0}, {3, 2, 1, 3, 0}, {1, 3, 1, 2, 0}, {3, 4, 2, 3, 0}, {1, 4, 2, 4, 0}, {2, 4, 3, 4, 0}},
     {{1, -2, -3}, {3, 4, -5}, {2, 6, -4}, {5, -6, -1}}},
    // Along the shared side in opposite directions: one soft edge with both faces.
    {"CoplanarOppositeDirections",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
     {{0, 1, 2}, {0, 2, 3}},
     {{1, 2, 1, 0, 0}, {2, 3, 1, 0, 0}, {1, 3, 1, 2, 2}, {3, 4, 2, 0, 0}, {1, 4, 2, 0, 0}},
     {{1, 2, -3}, {3, 4, -5}}},
    // Along the shared side in the same direction: two edges on the same vertices, one face each.
    {"CoplanarSameDirection",
     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
     {{0, 1, 2}, {2, 0, 3}},
     {{1, 2, 1, 0, 0}, {2, 3, 1, 0, 0}, {1, 3, 2, 0, 0}, {1, 3, 1, 0, 0}, {1, 4, 2, 0, 0}, {3, 4, 2, 0, 0}},
     {{1, 2, -4}, {-3, 5, -6}}},
};

TEST_P(MeshTopologyTest, EdgesFacesAndStatus) {
  const TopologyCase& c = GetParam();
  ASSERT_EQ(Convert(OneMesh(c.vertices, c.faces)), 0);
  ASSERT_EQ(converter->GetResult().GetSize(), 1u);
  ASSERT_EQ(converter->GetResult()[0].GetSize(), 2u) << "entries for -1 and material 0";
  EXPECT_TRUE(Entry(0, 0).faces.IsEmpty());
  const kimro::GdlMeshMaterialData& entry = Entry(0, 1);
  EXPECT_EQ(entry.material, 0);
  EXPECT_EQ(entry.vertices.GetSize(), c.vertices.size());
  EXPECT_EQ(entry.normals.GetSize(), c.faces.size());
  ExpectEdges(entry, c.edges);
  EXPECT_EQ(FaceReferences(entry), c.references);
  for (size_t f = 0; f < entry.faces.GetSize(); ++f) EXPECT_EQ(entry.faces[UIndex(f)].normal, Int32(f) + 1);
  EXPECT_EQ(converter->GetInvalidFaceCount(), 0u);
}

// googletest finds this by argument lookup and prints the case's name in place of its raw bytes,
// so it must stay in the namespace of TopologyCase.
void PrintTo(const TopologyCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, MeshTopologyTest, ::testing::ValuesIn(topologyCases),
                         [](const ::testing::TestParamInfo<TopologyCase>& info) { return info.param.name; });

struct NormalCase {
  F face;
  V normal;
};

TEST_F(GdlMeshConverterTest, NormalsAreRightHanded) {
  // The normal points along the cross product of the sides from the first corner. For (0, 3, 1)
  // these are (1, 0, 1) and (1, 0, 0), which give (0, 1, 0); swapping two corners turns the sign,
  // as the first two cases show.
  const NormalCase cases[] = {{{0, 1, 2}, {0, 0, 1}}, {{0, 2, 1}, {0, 0, -1}}, {{0, 3, 1}, {0, 1, 0}}};
  for (const NormalCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.face));
    ASSERT_EQ(Convert(OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 1}}, {c.face})), 0);
    const Geometry::Vector3<double>& n = Entry(0, 1).normals[0];
    EXPECT_NEAR(n.x, c.normal[0], 1e-12);
    EXPECT_NEAR(n.y, c.normal[1], 1e-12);
    EXPECT_NEAR(n.z, c.normal[2], 1e-12);
  }
}

struct ValidityCase {
  const char* name;
  std::vector<V> vertices;  // the face is (0, 1, 2)
  bool kept;
};

TEST_F(GdlMeshConverterTest, DegenerateFacesAndFacesOffTheMapAreDroppedAndCounted) {
  const float nan = std::nanf("");
  // Coordinates are scaled by 1000 before the corners are compared: 5e-10 becomes 5e-7, within
  // 1e-6, while 2e-9 becomes 2e-6 and stays. 1e36 becomes 1e39, more than a float holds. The last
  // two cases stand on either side of the bound, 10^8 itself being allowed.
  const ValidityCase cases[] = {
      {"two corners equal", {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, false},
      {"two corners within 1e-6 after scaling", {{0, 0, 0}, {5e-10f, 0, 0}, {0, 1, 0}}, false},
      {"two corners 2e-6 apart after scaling", {{0, 0, 0}, {2e-9f, 0, 0}, {0, 1, 0}}, true},
      {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false},
      {"nearly collinear", {{0, 0, 0}, {1, 0, 0}, {2, 1e-6f, 0}}, true},
      {"a corner not a number", {{0, 0, 0}, {1, 0, 0}, {nan, 1, 0}}, false},
      {"a corner that overflows when scaled", {{0, 0, 0}, {1, 0, 0}, {0, 1e36f, 0}}, false},
      {"a corner at 1e30 m", {{0, 0, 0}, {1, 0, 0}, {0, 1, 1e30f}}, false},
      {"a corner just past 10^8 m", {{0, 0, 0}, {1, 0, 0}, {0, -1.00001e8f, 0}}, false},
      {"a corner at 10^8 m stays", {{0, 0, 0}, {1, 0, 0}, {0, 1e8f, 0}}, true},
  };
  for (const ValidityCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Convert(OneMesh(c.vertices, {{0, 1, 2}, {0, 1, 2}})), 0);
    EXPECT_EQ(Entry(0, 1).faces.GetSize(), c.kept ? 2u : 0u) << "a face repeated stays like any other";
    EXPECT_EQ(converter->GetInvalidFaceCount(), c.kept ? 0u : 2u);
  }
}

TEST_F(GdlMeshConverterTest, VerticesAreNumberedInFirstUseOrderWithTheirTextureCoordinates) {
  writer3ds::ModelSpec model = OneMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 9}, {5, 0, 0},
                                        {0, 2, 0}, {0.1f, 0.2f, 0.3f}},
                                       {{5, 2, 7}, {2, 5, 3}});
  // Eighths are exact in a float, so the texture coordinates can be compared with EXPECT_EQ, and
  // each pair tells which mesh vertex it came from.
  for (int i = 0; i < 8; ++i) model.meshes[0].texCoords.push_back({float(i) / 8, 1 - float(i) / 8});
  ASSERT_EQ(Convert(model), 0);
  const kimro::GdlMeshMaterialData& entry = Entry(0, 1);
  // The order of first use by faces (5, 2, 7) and (2, 5, 3); mesh vertices 0, 1, 4 and 6 are in no
  // face and get no number.
  const int indices[] = {5, 2, 7, 3};
  ASSERT_EQ(entry.vertices.GetSize(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const kimro::Coord3DUV& v = entry.vertices[UIndex(k)];
    const auto& p = model.meshes[0].vertices[size_t(indices[k])];
    // Scaling up and back in float may change the last bit, so the expected value takes the same
    // steps before it is widened to double.
    EXPECT_EQ(v.x, double(p[0] * 1000.0f / 1000.0f));
    EXPECT_EQ(v.y, double(p[1] * 1000.0f / 1000.0f));
    EXPECT_EQ(v.z, double(p[2] * 1000.0f / 1000.0f));
    EXPECT_TRUE(v.hasUV);
    EXPECT_EQ(v.u, double(float(indices[k]) / 8));
    EXPECT_EQ(v.v, double(1 - float(indices[k]) / 8));
  }
  EXPECT_EQ(entry.edges[0].vertex1, 2) << "the lower mesh index, 2, is vertex 2";
  EXPECT_EQ(entry.edges[0].vertex2, 1);

  model.meshes[0].texCoords.clear();
  // This replaces the converter that entry refers to, so the loop below asks Entry again.
  ASSERT_EQ(Convert(model), 0);
  for (const kimro::Coord3DUV& v : Entry(0, 1).vertices) {
    EXPECT_FALSE(v.hasUV);
    EXPECT_EQ(v.u, 0);
    EXPECT_EQ(v.v, 0);
  }
}

TEST_F(GdlMeshConverterTest, EachMaterialHasItsEntryAndFacesOfNoMaterialKeepTheirGeometry) {
  writer3ds::ModelSpec model = OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}}, nullptr);
  ASSERT_EQ(Convert(model), 0);
  ASSERT_EQ(converter->GetResult()[0].GetSize(), 1u) << "a model without materials: the -1 entry only";
  EXPECT_EQ(Entry(0, 0).material, -1);
  EXPECT_EQ(Entry(0, 0).faces.GetSize(), 2u);
  EXPECT_EQ(Entry(0, 0).vertices.GetSize(), 4u);

  model.materials = {{"Asfalt"}, {"Gress"}};
  // The groups come in the other order than the materials, to show that entries follow the model's
  // material list.
  model.meshes[0].groups = {{"Gress", {0}}, {"Asfalt", {1}}};
  model.meshes.push_back(model.meshes[0]);
  ASSERT_EQ(Convert(model), 0);
  ASSERT_EQ(converter->GetResult().GetSize(), 2u);
  for (size_t mesh = 0; mesh < 2; ++mesh) {
    ASSERT_EQ(converter->GetResult()[UIndex(mesh)].GetSize(), 3u);
    EXPECT_EQ(Entry(mesh, 0).material, -1);
    EXPECT_TRUE(Entry(mesh, 0).faces.IsEmpty());
    EXPECT_EQ(Entry(mesh, 1).material, 0);
    EXPECT_EQ(Entry(mesh, 1).faces.GetSize(), 1u);
    EXPECT_EQ(Entry(mesh, 1).vertices[0].x, 1) << "the Asfalt face is (1, 3, 2)";
    EXPECT_EQ(Entry(mesh, 2).material, 1);
    EXPECT_EQ(Entry(mesh, 2).faces.GetSize(), 1u);
  }
}

TEST_F(GdlMeshConverterTest, AFileThatCannotBeReadOrParsedIsReportedWithNoResult) {
  GdlMeshConverter missing(IO::Location(GS::UniString((TestFolder() + "/none.3ds").c_str(), GS::CC_UTF8)));
  EXPECT_NE(missing.Convert(), 0);
  EXPECT_EQ(Report().back(), "Error: 3DS File (" + TestFolder() + "/none.3ds) not found!");
  EXPECT_TRUE(missing.GetResult().IsEmpty());

  WriteFile(TestFolder() + "/broken.3ds", "not a 3DS file at all");
  GdlMeshConverter broken(IO::Location(GS::UniString((TestFolder() + "/broken.3ds").c_str(), GS::CC_UTF8)));
  EXPECT_EQ(broken.Convert(), 2);
  EXPECT_EQ(Report().back(), "Error while parsing 3DS File (" + TestFolder() + "/broken.3ds)!");
  EXPECT_TRUE(broken.GetResult().IsEmpty());
}

}  // namespace
