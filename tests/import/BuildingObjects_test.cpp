// The houses model turned into objects of the provider's building part: the four arrays of a
// mesh entry, one object per mesh and material (faces of no material included), the pens, fill
// and surfaces on every one, and the search's and the converter's failures.
#include "import/BuildingObjects.hpp"

#include <limits>
#include <string>
#include <vector>

#include "import/GdlFixtures.hpp"
#include "import/ProviderLibrary.hpp"
#include "sim/LibraryParts.hpp"
#include "support/AddOnTest.hpp"
#include "support/ObjectRecords.hpp"

namespace {

using Rows = std::vector<std::vector<double>>;

// `Collect` writes a model to the test's folder and converts it with fixed attributes; tests of a
// missing part or model call the converter directly, without a file written.
class BuildingObjectsTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    houses.type = HousesCategory;
    houses.file = IO::Location(GS::UniString(ModelPath().c_str(), GS::CC_UTF8));
  }
  std::string ModelPath() const { return TestFolder() + "/Bygning.3ds"; }
  int Collect(const writer3ds::ModelSpec& model) {
    WriteModelFile(ModelPath(), model);
    // Different numbers for every argument make a swap visible: layer 9, height 0.5, contour pen
    // 3, fill pen 4, background pen 5, fill 6, wall surface 7, roof surface 8.
    return CollectBuildingObjects(houses, objects, 9, 0.5, 3, 4, 5, 6, 7, 8);
  }
  // Copies the parameter's rows into plain vectors, which compare and print as a whole.
  static Rows RowsOf(const ObjectGenerationInfo& record, const char* key) {
    Rows rows;
    for (const auto& row : record.params.Get(key).numArray) rows.emplace_back(row.begin(), row.end());
    return rows;
  }

  import_object houses;
  GS::Array<ObjectGenerationInfo> objects;
};

TEST_F(BuildingObjectsTest, OneTriangle) {
  // Needed before any conversion: without the building part loaded the call ends with
  // APIERR_BADNAME before the model is looked at.
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  ASSERT_EQ(Collect(OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}})), NoError);
  ASSERT_EQ(objects.GetSize(), 1u);
  const ObjectGenerationInfo& building = objects[0];
  EXPECT_EQ(building.kind, 1);
  EXPECT_EQ(building.layer, 9);
  EXPECT_EQ(building.x, 0);
  EXPECT_EQ(building.y, 0);
  EXPECT_EQ(building.z, 0.5);
  const sim::LibPart* part = sim::TheLibraryParts().Find(building.libPart.index);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->name.ToUtf8(), "Tundrel_Building");

  // Indices count from 1. The normal is (1,0,0) x (0,1,0) = (0,0,1). The edges are 1-2, 2-3 and
  // 1-3, while the face runs 1, 2, 3 and back to 1; it therefore passes the third edge against its
  // stored direction, which gives 1, 2, -3 at the end of the PGONARRAY row.
  const ExpectedParameter arrays[] = {
      {"VERTARRAY", "vertArray", APIParT_Length, 0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
      {"VECTARRAY", "vectArray", APIParT_Length, 0, {{0, 0, 1}}},
      {"EDGEARRAY", "edgeArray", APIParT_Integer, 0, {{1, 2, 1, 0, 0}, {2, 3, 1, 0, 0}, {1, 3, 1, 0, 0}}},
      {"PGONARRAY", "pgonArray", APIParT_Integer, 0, {{3, 1, 0, 1, 2, -3}}},
  };
  for (const ExpectedParameter& p : arrays) ExpectParameter(building, p);
  // The four arrays above and the seven pens, fill and surfaces that the next test lists.
  EXPECT_EQ(building.params.GetSize(), 11u);
}

TEST_F(BuildingObjectsTest, OneObjectPerMeshAndMaterialWithTheSameAttributes) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  writer3ds::ModelSpec model = OneMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}});
  model.materials.push_back({"Tak"});
  // Faces 0 and 1 go to "M" and face 2 to "Tak", so this one mesh splits into two objects; the
  // mesh added below makes the third.
  model.meshes[0].groups = {{"M", {0, 1}}, {"Tak", {2}}};
  // A second building in its own mesh, of no material at all.
  writer3ds::MeshSpec other = OneMesh({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}}, {{0, 1, 2}}, nullptr).meshes[0];
  model.meshes.push_back(other);
  ASSERT_EQ(Collect(model), NoError);
  ASSERT_EQ(objects.GetSize(), 3u);
  EXPECT_EQ(RowsOf(objects[0], "PGONARRAY").size(), 2u) << "the first material's two faces";
  EXPECT_EQ(RowsOf(objects[1], "PGONARRAY").size(), 1u);
  EXPECT_EQ(RowsOf(objects[2], "VERTARRAY"), (Rows{{5, 5, 0}, {6, 5, 0}, {5, 6, 0}})) << "faces of no material";

  // Pen 3 is expected twice, as the contour pen and as the 3D pen.
  const ExpectedParameter scalars[] = {
      {"GS_CONT_PEN", "gs_cont_pen", APIParT_PenCol, 3}, {"GS_FILL_TYPE", "gs_fill_type", APIParT_FillPat, 6},
      {"GS_FILL_PEN", "gs_fill_pen", APIParT_PenCol, 4}, {"GS_BACK_PEN", "gs_back_pen", APIParT_PenCol, 5},
      {"PEN3D", "pen3D", APIParT_PenCol, 3},             {"MATWALL", "matWall", APIParT_Mater, 7},
      {"MATROOF", "matRoof", APIParT_Mater, 8}};
  for (const ObjectGenerationInfo& building : objects) {
    for (const ExpectedParameter& p : scalars) ExpectParameter(building, p);
  }
  EXPECT_TRUE(Report().empty());
}

TEST_F(BuildingObjectsTest, AModelWithoutMaterialsGivesItsBuildings) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  ASSERT_EQ(Collect(OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}}, nullptr)), NoError);
  ASSERT_EQ(objects.GetSize(), 1u);
  // Two triangles sharing an edge name six corners, but the shared vertices are stored once,
  // leaving four.
  EXPECT_EQ(RowsOf(objects[0], "VERTARRAY").size(), 4u);
}

TEST_F(BuildingObjectsTest, EntriesWithoutAFaceGiveNoObject) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  // Only a degenerate face, then only a collinear one: the entries stay empty.
  writer3ds::ModelSpec model = OneMesh({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 1, 2}});
  model.meshes.push_back(OneMesh({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {{0, 1, 2}}).meshes[0]);
  ASSERT_EQ(Collect(model), NoError);
  EXPECT_TRUE(objects.IsEmpty());
  EXPECT_TRUE(Report().empty());
}

TEST_F(BuildingObjectsTest, FacesWithAVertexNotFiniteAreLeftOut) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Vertex 3 holds a NaN and vertex 4 an infinity, which rules out the first and the last face.
  // The middle one remains, and the two bad vertices must not show up in VERTARRAY either.
  writer3ds::ModelSpec model = OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {nan, 0, 0}, {0, inf, 0}},
                                       {{0, 3, 2}, {0, 1, 2}, {0, 1, 4}});
  ASSERT_EQ(Collect(model), NoError);
  ASSERT_EQ(objects.GetSize(), 1u);
  EXPECT_EQ(RowsOf(objects[0], "VERTARRAY"), (Rows{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(RowsOf(objects[0], "PGONARRAY").size(), 1u);
}

TEST_F(BuildingObjectsTest, WithoutTheBuildingPartTheModelIsNotRead) {
  // No model file exists here either, yet the report speaks of the library alone: the part is
  // looked up before the file is opened.
  EXPECT_EQ(CollectBuildingObjects(houses, objects, 1, 0, 1, 1, 1, 1, 1, 1), APIERR_BADNAME);
  EXPECT_EQ(Report(), std::vector<std::string>{"Can't find 'Tundrel_Building' object! The library is not loaded or "
                                               "the product library is outdated!"});
  EXPECT_TRUE(objects.IsEmpty());
}

TEST_F(BuildingObjectsTest, AMissingModelGivesTheConvertersReport) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  // With the library loaded the search for the part succeeds, so the failure comes from the file,
  // which was never written.
  EXPECT_NE(CollectBuildingObjects(houses, objects, 1, 0, 1, 1, 1, 1, 1, 1), NoError);
  EXPECT_EQ(Report(), std::vector<std::string>{"Error: 3DS File (" + ModelPath() + ") not found!"});
  EXPECT_TRUE(objects.IsEmpty());
}

// A model cut short of its main chunk's declared length is refused whole, also where the cut
// leaves every chunk before it whole: the converter's report and no building. What follows the
// main chunk is not read, so a cut there gives the whole model's buildings.
TEST_F(BuildingObjectsTest, ACutModelIsRefusedUnlessItsMainChunkIsWhole) {
  writer3ds::ModelSpec model = OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}, {0, 1, 3}});
  model.materials.push_back({"Tak"});
  // One face to each material, so a whole main chunk gives two buildings.
  model.meshes[0].groups = {{"M", {0}}, {"Tak", {1}}};
  const std::vector<char> main = writer3ds::WriteModel(model);
  // After the main chunk, another one holding a third building.
  writer3ds::Writer after;
  // A chunk of the editor kind placed beside the main chunk instead of inside it. Were it read, a
  // third building would appear.
  after.Begin(0x3D3D);
  writer3ds::WriteObject(after, OneMesh({{5, 5, 0}, {6, 5, 0}, {5, 6, 0}}, {{0, 1, 2}}, nullptr).meshes[0]);
  after.End();
  std::string file(main.begin(), main.end());
  file.append(after.bytes.begin(), after.bytes.end());

  // A chunk header takes six bytes, two for the id and four for the length, hence the first
  // border. The last range ends at size + 1 so that the uncut file is tried as well.
  const struct {
    const char* where;
    size_t from, to;  // the cuts, from <= cut < to
    bool read;
  } regions[] = {
      {"inside the main chunk's header", 0, 6, false},
      {"inside the main chunk's declared length", 6, main.size(), false},
      {"after the main chunk", main.size(), file.size() + 1, true},
  };
  // Filled at the first cut that can be read, which is exactly the main chunk's end; later cuts
  // are compared with it.
  std::vector<Rows> wholeModel;
  for (const auto& region : regions) {
    for (size_t cut = region.from; cut < region.to; ++cut) {
      SCOPED_TRACE(std::string(region.where) + ", cut at " + std::to_string(cut) + " of " + std::to_string(file.size()));
      // Every cut starts from a fresh host, a loaded library and an empty list, so the report and
      // the objects checked below belong to that cut alone.
      ResetHost();
      ASSERT_EQ(LoadProviderLibrary(), NoError);
      objects.Clear();
      WriteFile(ModelPath(), file.substr(0, cut));
      const int result = CollectBuildingObjects(houses, objects, 1, 0, 1, 1, 1, 1, 1, 1);
      if (!region.read) {
        // Holds for cut 0 too: an empty file exists, so it is reported as a parsing error and not
        // as a missing file.
        EXPECT_EQ(result, 2);
        EXPECT_EQ(Report(), std::vector<std::string>{"Error while parsing 3DS File (" + ModelPath() + ")!"});
        EXPECT_TRUE(objects.IsEmpty());
        continue;
      }
      ASSERT_EQ(result, NoError);
      EXPECT_TRUE(Report().empty());
      std::vector<Rows> faces;
      for (const ObjectGenerationInfo& building : objects) faces.push_back(RowsOf(building, "PGONARRAY"));
      ASSERT_EQ(faces.size(), 2u) << "one building a material of the first mesh, none of the chunk after";
      if (wholeModel.empty()) wholeModel = faces;
      EXPECT_EQ(faces, wholeModel);
    }
  }
}

}  // namespace
