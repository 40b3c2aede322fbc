// The generated library part: its 3D script from small models, its parameter list, its three
// other scripts (compared whole with the texts in golden/), and what a model or a host that fails
// leaves behind.
#include <cmath>
#include <iterator>
#include <sstream>

#include "import/GdlFixtures.hpp"
#include "import/gdl/GdlObjectGenerator.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"

namespace {

using V = std::array<float, 3>;
using F = std::array<uint16_t, 3>;

const std::string Rule = "! " + std::string(78, '-');

// getline gives no empty line after a final newline, so a text with one and a text without it read
// the same; a test that cares must look at the raw text. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Generate writes a model, runs the generator and leaves its outcome in record; the other helpers
// read back what the simulated host stored for the part. Each call to Generate starts from a
// cleared record, so nothing of an earlier one remains in it.
class GdlObjectGeneratorTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    // Three different sizes, so that a swap would show: they come back as the part's A (10) and B
    // (20) and its ZZYZX (5).
    box.maxX = 10;
    box.maxY = 20;
    box.maxZ = 5;
  }

  // Writes the model and makes the part `name` from it; the record as the writer leaves it.
  int Generate(const writer3ds::ModelSpec& model, bool slab = false, const char16_t* name = u"P_Veg") {
    IO::Location file = WriteModelFile(TestFolder() + "/model.3ds", model);
    return Generate(file, slab, name);
  }
  int Generate(const IO::Location& file, bool slab, const char16_t* name) {
    // With the record zeroed first, an index of 0 after a failure shows that the generator left
    // none behind.
    BNZeroMemory(&record, sizeof(record));
    // length counts char16_t units without the terminator, so one is added: P_Veg takes 6 units,
    // 12 bytes. The name has to fit docu_UName, terminator included.
    std::memcpy(record.docu_UName, name, (std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t));
    // The numbers from 3 to 7 all differ so that the parameter list shows which went where; -0.1
    // returns as the second value of a SLAB_ line.
    GdlObjectGenerator generator(file, 3, 4, 5, 6, 7, slab, -0.1);
    return generator.CreateLibPart(record, box);
  }
  std::string PartFolder(const std::string& name = "P_Veg") const {
    return sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library/" + name;
  }
  std::vector<std::string> Section(const char* file, const std::string& name = "P_Veg") const {
    return Lines(ReadFile(PartFolder(name) + "/" + file));
  }
  // The lines of the 3D script from the first material definition to the Material Manager's end.
  std::vector<std::string> MaterialManager() const {
    std::vector<std::string> script = Section("3DSC.gdl");
    auto from = std::find(script.begin(), script.end(), "if bUseInternalMaterial then");
    // The search for endif starts at the opening line, and both of these lines are left out of the
    // result. The else and the lines after it are included, so a model without materials gives an
    // empty line and else.
    auto to = std::find(from, script.end(), "endif");
    return std::vector<std::string>(from + 1, to);
  }

  BoundingBox3D box;
  API_LibPart record;
};

writer3ds::ModelSpec OneTriangle() {
  writer3ds::ModelSpec model = OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, "Asfalt");
  // Pure red makes a mean of (255 + 0 + 0) / 3 / 255 = 0.333333, the second number of the
  // material's second value line.
  model.materials[0].diffuse = {255, 0, 0};
  return model;
}

TEST_F(GdlObjectGeneratorTest, TheThreeDScriptOfOneTriangleOfOneMaterial) {
  ASSERT_EQ(Generate(OneTriangle()), 0);
  // The third side of the triangle runs from vertex 3 to vertex 1, but its edge is stored as 1, 3;
  // hence the -3 at the end of PGON. The -1 entry holds no face, and its block has neither VERT
  // nor PGON lines.
  const std::vector<std::string> expected = {
      Rule, "! General Settings", Rule, "if not(bShow3D) then end", "unID = 1", "pen pen3D",
      "if not(gs_shadow) then shadow off", "", "", Rule, "! Hotspots", Rule,
      "hotspot\t0,\t0, 0,\tunID\t: unID = unID + 1", "hotspot\tA,\t0, 0,\tunID\t: unID = unID + 1",
      "hotspot\tA,\tB, 0,\tunID\t: unID = unID + 1", "hotspot\t0,\tB, 0,\tunID\t: unID = unID + 1", "",
      "hotspot\t0,\t0, ZZYZX,\tunID\t: unID = unID + 1", "hotspot\tA,\t0, ZZYZX,\tunID\t: unID = unID + 1",
      "hotspot\tA,\tB, ZZYZX,\tunID\t: unID = unID + 1", "hotspot\t0,\tB, ZZYZX,\tunID\t: unID = unID + 1", "", "",
      Rule, "! Material Manager", Rule, "dim uMat[]", "if bUseInternalMaterial then", "",
      "\tDEFINE MATERIAL \"Asfalt0\" 20,", "\t\t0.000000, 0.000000, 0.000000,",
      "\t\t0.000000, 0.333333, 0.000000, 0.000000,", "\t\t0.000000, 0.000000,", "\t\t0.000000, 0.000000, 0.000000,",
      "\t\t0.000000, 0.000000, 0.000000,", "\t\t0.000000,", "\t\t0, 1,", "\t\t0", "",
      "\tuMat[1] = ind(MATERIAL, \"Asfalt0\")", "else", "\tuMat[1] = mat_1", "endif", "", "", Rule, "! 3D Datas",
      Rule,
      // The -1 entry, empty.
      "material M_", "TEVE 0,0,0,0,0!#1", "TEVE 1,0,0,0,0!#2", "TEVE 0,1,0,0,0!#3", "TEVE 0,0,1,0,0!#4",
      "COOR 1024,-1,-2,-3,-4", "base", "BODY -1", "",
      // Material 0: the triangle.
      "material uMat[1]", "TEVE 0,0,0,0,0!#1", "TEVE 1,0,0,0,0!#2", "TEVE 0,1,0,0,0!#3", "TEVE 0,0,1,0,0!#4",
      "COOR 1024,-1,-2,-3,-4", "base", "VERT 0.000000,0.000000,0.000000", "VERT 1.000000,0.000000,0.000000",
      "VERT 0.000000,1.000000,0.000000", "VECT 0.000000,0.000000,1.000000", "EDGE 1,2,1,0,0", "EDGE 2,3,1,0,0",
      "EDGE 1,3,1,0,0", "PGON 3,1,0,1,2,-3", "BODY -1", "", "!! there were 0 invalid faces"};
  EXPECT_EQ(Section("3DSC.gdl"), expected);
  // Lines cannot show whether the last line ends in a newline, so the raw file is asked.
  EXPECT_EQ(ReadFile(PartFolder() + "/3DSC.gdl").back(), '\n');
  EXPECT_NE(record.index, 0);
  EXPECT_EQ(record.location, nullptr);
  EXPECT_EQ(std::u16string(record.docu_UName), u"P_Veg");
  EXPECT_STREQ(record.parentUnID, "{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(record.isPlaceable);
  EXPECT_FALSE(record.isTemplate);
}

struct MaterialCase {
  const char* name;
  std::vector<writer3ds::MaterialSpec> materials;
  std::vector<std::string> expected;  // the Material Manager's lines
};

// One definition as the script writes it: values holds the lines between the heading and the fixed
// 0, 1 line, without their tabs. texture is the whole last line with its tabs, 0 standing for no
// texture.
std::vector<std::string> MaterialLines(const std::string& name, const std::vector<std::string>& values,
                                       const std::string& texture = "\t\t0") {
  std::vector<std::string> lines = {"\tDEFINE MATERIAL \"" + name + "\" 20,"};
  for (const std::string& v : values) lines.push_back("\t\t" + v);
  lines.push_back("\t\t0, 1,");
  lines.push_back(texture);
  lines.push_back("");
  return lines;
}

// Nothing is put between the parts, so a case lists its blank lines itself: the first part is a
// lone empty line, or a texture definition followed by one.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The value lines of an unchanged material from Black. materialCases copies these while it is
// initialized, and such objects in one file are initialized in order of definition, so this must
// stay above it.
const std::vector<std::string> Zeros = {"0.000000, 0.000000, 0.000000,", "0.000000, 0.000000, 0.000000, 0.000000,",
                                        "0.000000, 0.000000,", "0.000000, 0.000000, 0.000000,",
                                        "0.000000, 0.000000, 0.000000,", "0.000000,"};

// Diffuse is set to zero outright, so that a case sees in the numbers only what it changes itself.
// The order of the names is the order of the materials and gives the number added to each name in
// the script.
std::vector<writer3ds::MaterialSpec> Black(std::initializer_list<const char*> names) {
  std::vector<writer3ds::MaterialSpec> materials;
  for (const char* name : names) {
    writer3ds::MaterialSpec m{name};
    m.diffuse = {0, 0, 0};
    materials.push_back(m);
  }
  return materials;
}

class MaterialLineTest : public GdlObjectGeneratorTest, public ::testing::WithParamInterface<MaterialCase> {};

const MaterialCase materialCases[] = {
    {"AmbientClampedAndMeans",
     [] {
       auto m = Black({"Mur"});
       // The ambient line is clamped to 0..1, but the mean is taken from the raw numbers: (1.2 +
       // 0.5 - 0.1) / 3 = 0.533333, where clamped ones would give 0.5. The specular mean is (0.3 +
       // 0.6 + 0.9) / 3 = 0.6.
       m[0].ambient = std::array<float, 3>{1.2f, 0.5f, -0.1f};
       m[0].specular = std::array<float, 3>{0.3f, 0.6f, 0.9f};
       return m;
     }(),
     Joined({{""},
             MaterialLines("Mur0", {"1.000000, 0.500000, 0.000000,", "0.533333, 0.000000, 0.600000, 0.000000,",
                                    "0.000000, 0.000000,", "0.300000, 0.600000, 0.900000,",
                                    "0.000000, 0.000000, 0.000000,", "0.000000,"}),
             {"\tuMat[1] = ind(MATERIAL, \"Mur0\")", "else", "\tuMat[1] = mat_1"}})},
    {"SelfIlluminatedShinyTransparent",
     [] {
       auto m = Black({"Glass"});
       m[0].selfIllum = true;
       m[0].shininessStrength = 0.25f;
       m[0].transparency = 0.5f;
       m[0].transparencyFalloff = 0.5f;
       return m;
     }(),
     Joined({{""},
             MaterialLines("Glass0", {"0.000000, 0.000000, 0.000000,", "0.000000, 0.000000, 0.000000, 0.500000,",
                                      "25.000000, -2.000000,", "0.000000, 0.000000, 0.000000,",
                                      "0.700000, 0.700000, 0.700000,", "30.000000,"}),
             {"\tuMat[1] = ind(MATERIAL, \"Glass0\")", "else", "\tuMat[1] = mat_1"}})},
    {"ThreeMaterialsAndTheGrassTexture",
     [] {
       auto m = Black({"A", "B", "C"});
       // The extension goes and the material's index, 2, is appended: GRASS.JPG becomes GRASS2.
       // The uMat lines are expected from the last material to the first.
       m[2].texture = "GRASS.JPG";
       m[2].uScale = 2;
       return m;
     }(),
     Joined({{"\tDEFINE TEXTURE \"GRASS2\" 1, 2.000000, 1.000000, 0, 0.000000", ""}, MaterialLines("A0", Zeros),
             MaterialLines("B1", Zeros), MaterialLines("C2", Zeros, "\t\tIND(TEXTURE, \"GRASS2\")"),
             {"\tuMat[3] = ind(MATERIAL, \"C2\")", "\tuMat[2] = ind(MATERIAL, \"B1\")",
              "\tuMat[1] = ind(MATERIAL, \"A0\")", "else", "\tuMat[3] = mat_3", "\tuMat[2] = mat_2",
              "\tuMat[1] = mat_1"}})},
    {"NumbersNotFiniteAreWrittenAsZero",
     [] {
       auto m = Black({"Odd"});
       // Clamping turns infinity into 1.000000, and the NaN is written as 0.000000. The mean of
       // the three is NaN, so it is written as 0.000000 too.
       m[0].ambient = std::array<float, 3>{std::nanf(""), INFINITY, 0.5f};
       m[0].texture = "odd.png";
       m[0].uScale = INFINITY;
       return m;
     }(),
     Joined({{"\tDEFINE TEXTURE \"odd0\" 1, 0.000000, 1.000000, 0, 0.000000", ""},
             MaterialLines("Odd0", {"0.000000, 1.000000, 0.500000,", "0.000000, 0.000000, 0.000000, 0.000000,",
                                    "0.000000, 0.000000,", "0.000000, 0.000000, 0.000000,",
                                    "0.000000, 0.000000, 0.000000,", "0.000000,"},
                           "\t\tIND(TEXTURE, \"odd0\")"),
             {"\tuMat[1] = ind(MATERIAL, \"Odd0\")", "else", "\tuMat[1] = mat_1"}})},
    {"ShortTextureNameKeptAndQuotesReplaced",
     [] {
       // Double quotes would end the GDL string early, so they become apostrophes; the control
       // character is dropped and the index 0 appended, which leaves say 'hi'0.
       auto m = Black({"say \"hi\"\x01"});
       m[0].texture = "ab";
       return m;
     }(),
     Joined({{"\tDEFINE TEXTURE \"ab0\" 1, 1.000000, 1.000000, 0, 0.000000", ""},
             MaterialLines("say 'hi'0", Zeros, "\t\tIND(TEXTURE, \"ab0\")"),
             {"\tuMat[1] = ind(MATERIAL, \"say 'hi'0\")", "else", "\tuMat[1] = mat_1"}})},
};

TEST_P(MaterialLineTest, MaterialManager) {
  writer3ds::ModelSpec model = OneTriangle();
  model.materials = GetParam().materials;
  // OneTriangle's group names Asfalt, which the replaced list no longer holds, so it is pointed at
  // the first new material.
  model.meshes[0].groups[0].material = model.materials[0].name;
  ASSERT_EQ(Generate(model), 0);
  EXPECT_EQ(MaterialManager(), GetParam().expected);
}

void PrintTo(const MaterialCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, MaterialLineTest, ::testing::ValuesIn(materialCases),
                         [](const ::testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

// A closed tetrahedron and an open square of two triangles.
writer3ds::ModelSpec Closed() {
  return OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}});
}
writer3ds::ModelSpec Open() { return OneMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}); }

// rfind from position 0 can match only at the start of the line, so a prefix found further on does
// not count.
size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
  return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_F(GdlObjectGeneratorTest, SlabTrianglesOnlyForOpenSurfacesOfRoadsAndWater) {
  const struct {
    const char* name;
    writer3ds::ModelSpec model;
    bool slab;
    size_t slabLines, pgonLines;
  } cases[] = {
      {"road, open", Open(), true, 2, 0},
      {"road, closed", Closed(), true, 0, 4},
      {"fence, open", Open(), false, 0, 2},
  };
  // With the slab flag the closed tetrahedron still gives 4 PGON lines; the open square's 2
  // triangles become SLAB_ lines only when the flag is set. Each row expects one kind and none of
  // the other.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Generate(c.model, c.slab), 0);
    const std::vector<std::string> script = Section("3DSC.gdl");
    EXPECT_EQ(Count(script, "SLAB_ "), c.slabLines);
    EXPECT_EQ(Count(script, "PGON "), c.pgonLines);
  }
  ASSERT_EQ(Generate(Open(), true), 0);
  const std::vector<std::string> script = Section("3DSC.gdl");
  // The first triangle (0, 1, 2): its sides 1-2 and 2-3 are outer edges (15), 3-1 the soft shared one (10).
  EXPECT_EQ(script[size_t(std::find(script.begin(), script.end(), "material uMat[1]") - script.begin()) + 7],
            "SLAB_ 3, -0.100000, 0.000000, 0.000000, 0.000000, 15, 1.000000, 0.000000, 0.000000, 15, "
            "1.000000, 1.000000, 0.000000, 10");
}

TEST_F(GdlObjectGeneratorTest, TheParameterList) {
  writer3ds::ModelSpec model = OneTriangle();
  model.materials = Black({"A", "B", "C"});
  // Only B has a face, yet the list below expects a mat_ parameter for all three materials and
  // nMat 3.
  model.meshes[0].groups[0].material = "B";
  ASSERT_EQ(Generate(model), 0);
  const sim::LibPart* part = sim::TheLibraryParts().Find(record.index);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->a, 10);
  EXPECT_EQ(part->b, 20);
  // The generator was given contour pen 3, fill pen 4, background pen 5, fill 6 and surface 7.
  const struct {
    const char* name;
    int type;
    int flags;
    nlohmann::json value;
    const char* description;
  } rows[] = {
      {"ZZYZX", 2, 0, 5.0, "Height"},
      {"gs_2D_representation", 15, 0, 0.0, "2D Representation"},
      {"gs_cont_pen", 11, 1, 3.0, "Contour Pen"},
      {"iContPen", 1, 129, 3.0, "Contour Pen"},
      {"gs_fill_type", 10, 1, 6.0, "Fill Type"},
      {"gs_fill_pen", 11, 1, 4.0, "Fill Pen"},
      {"iFillPen", 1, 129, 4.0, "Fill Pen"},
      {"gs_back_pen", 11, 1, 5.0, "Fill Background Pen"},
      {"iBackPen", 1, 129, 5.0, "Fill Background Pen"},
      {"bShowText", 13, 1, 1.0, "Show 2D Text"},
      {"textPen", 11, 1, 1.0, "Text Pen"},
      {"iTextPen", 1, 129, 1.0, "Text Pen"},
      {"fontStyle", 12, 1, "Arial", "Font Style"},
      {"fontSizeMM", 4, 1, 12.0, "Font Size (mm)"},
      {"fontSizePoint", 4, 1, 34.02, "Font Size (point)"},
      {"gs_text_style_bold", 13, 1, 0.0, "Font Style Bold"},
      {"gs_text_style_italic", 13, 1, 0.0, "Font Style Italic"},
      {"gs_text_style_underline", 13, 1, 0.0, "Font Style Underline"},
      {"gs_text_style_strike", 13, 1, 0.0, "Font Style Strikethrough"},
      {"typeTextRotation", 12, 1, "Readable", "Text Orientation on Symbol"},
      {"typeTextRotation_m", 1, 129, 2.0, "Text Orientation on Symbol"},
      {"gs_readable_angle", 3, 129, 1.5707963267948966, "Readable Angle"},
      {"string_2d", 12, 129, {{""}}, "2D Text"},
      {"stringCenterPos", 2, 129, {{0.0, 0.0}}, ""},
      {"stringAngle", 3, 129, {{0.0}}, ""},
      {"nElem2D", 1, 129, 0.0, "Number of Elements 2D"},
      {"gs_3D_representation", 15, 0, 0.0, "3D Representation"},
      {"bShow3D", 13, 1, 1.0, "Show in 3D"},
      {"gs_shadow", 13, 1, 1.0, "Shadow"},
      {"pen3D", 11, 1, 3.0, "3D pen"},
      {"iPen3D", 1, 129, 3.0, "3D pen"},
      {"mat", 15, 0, 0.0, "Materials"},
      {"nMat", 1, 129, 3.0, "Material Number"},
      {"bUseInternalMaterial", 13, 1, 0.0, "Use Internal Materials"},
      {"mat_1", 9, 1, 7.0, "Material 1"},
      {"mat_2", 9, 1, 7.0, "Material 2"},
      {"mat_3", 9, 1, 7.0, "Material 3"},
  };
  // The order of the parameters counts too. Without this assertion a shorter list would be read
  // past its end.
  ASSERT_EQ(part->params.size(), std::size(rows));
  for (size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(rows[k].name);
    const sim::Parameter& p = part->params[k];
    EXPECT_STREQ(p.name, rows[k].name);
    EXPECT_EQ(int(p.typeID), rows[k].type);
    EXPECT_EQ(p.flags, rows[k].flags);
    EXPECT_EQ(sim::ParameterValueJson(p), rows[k].value);
    EXPECT_EQ(GS::UniString(p.description).ToUtf8(), rows[k].description);
  }
  const nlohmann::json pard = nlohmann::json::parse(ReadFile(PartFolder() + "/PARD.json"));
  EXPECT_EQ(pard["details"], nlohmann::json({{"object", true}, {"fixSize", false}, {"autoHotspot", true}}));
}

std::vector<std::string> Golden(const std::string& file) {
  const std::string path = std::string(TUNDREL_SOURCE_DIR) + "/tests/import/golden/" + file;
  const std::vector<std::string> lines = Lines(ReadFile(path));
  // A missing or empty golden file would otherwise go unnoticed if the section were empty as well.
  // The check is an EXPECT because a fatal assertion needs a function that returns void.
  EXPECT_FALSE(lines.empty()) << "no " << path;
  return lines;
}

// The box from (0, 0, 0) to (10, 20, 5); the parameter script differs only by its material lines.
TEST_F(GdlObjectGeneratorTest, TheTwoDMasterAndParameterScriptsWhole) {
  // No materials and three: the count picks Parameters0.gdl or Parameters3.gdl, while the 2D and
  // master scripts must match one text both times.
  for (int n : {0, 3}) {
    SCOPED_TRACE(n);
    writer3ds::ModelSpec model = OneTriangle();
    model.materials = n == 0 ? std::vector<writer3ds::MaterialSpec>() : Black({"A", "B", "C"});
    model.meshes[0].groups[0].material = n == 0 ? "none" : "A";
    // With no materials there is nothing for a group to name, so the triangle goes in no group and
    // the name set above has no effect.
    if (n == 0) model.meshes[0].groups.clear();
    ASSERT_EQ(Generate(model), 0);
    EXPECT_EQ(Section("2DSC.gdl"), Golden("TwoD.gdl"));
    EXPECT_EQ(Section("1DSC.gdl"), Golden("Master.gdl"));
    EXPECT_EQ(Section("VLSC.gdl"), Golden("Parameters" + std::to_string(n) + ".gdl"));
  }
}

TEST_F(GdlObjectGeneratorTest, AModelWithoutMaterialsKeepsItsGeometryInTheCategorysSurface) {
  ASSERT_EQ(Generate(OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, nullptr)), 0);
  const std::vector<std::string> script = Section("3DSC.gdl");
  const std::vector<std::string> manager = MaterialManager();
  EXPECT_EQ(manager, std::vector<std::string>({"", "else"}));
  // The -1 entry is the only one here and holds the triangle; it takes surface 7, which the
  // fixture passed to the constructor.
  EXPECT_EQ(Count(script, "material "), 1u);
  EXPECT_EQ(Count(script, "material 7"), 1u) << "the generator's surface";
  EXPECT_EQ(Count(script, "PGON "), 1u);
  // The 37 parameters of a part with three materials, less mat_1 to mat_3.
  EXPECT_EQ(sim::TheLibraryParts().Find(record.index)->params.size(), 34u);
}

TEST_F(GdlObjectGeneratorTest, ANonFiniteVertexDropsItsFaceAndIsCounted) {
  // Only the second face uses the NaN vertex, so one PGON remains and one face is counted.
  ASSERT_EQ(Generate(OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {std::nanf(""), 0, 0}}, {{0, 1, 2}, {0, 3, 1}})), 0);
  const std::vector<std::string> script = Section("3DSC.gdl");
  EXPECT_EQ(script.back(), "!! there were 1 invalid faces");
  EXPECT_EQ(Count(script, "PGON "), 1u);
  EXPECT_EQ(ReadFile(PartFolder() + "/3DSC.gdl").find("nan"), std::string::npos);
}

TEST_F(GdlObjectGeneratorTest, AModelThatCannotBeReadCreatesNothingAndLeavesAnEarlierPart) {
  ASSERT_EQ(Generate(OneTriangle()), 0);
  // Taken before the failures, to show that a failed run neither rewrites the earlier part's
  // script nor adds a part.
  const std::string earlier = ReadFile(PartFolder() + "/3DSC.gdl");
  const size_t parts = sim::TheLibraryParts().All().size();

  std::vector<char> bytes = writer3ds::WriteModel(OneTriangle());
  bytes.resize(bytes.size() / 2);
  WriteFile(TestFolder() + "/cut.3ds", std::string(bytes.begin(), bytes.end()));
  WriteFile(TestFolder() + "/garbage.3ds", "no model here");
  for (const char* file : {"garbage.3ds", "missing.3ds", "cut.3ds"}) {
    SCOPED_TRACE(file);
    const std::string path = TestFolder() + "/" + file;
    const int result = Generate(IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8)), false, u"P_Veg");
    EXPECT_NE(result, 0);
    EXPECT_EQ(record.index, 0) << "the record stays as it came";
    EXPECT_EQ(ReadFile(PartFolder() + "/3DSC.gdl"), earlier);
    EXPECT_EQ(sim::TheLibraryParts().All().size(), parts);
  }
}

TEST_F(GdlObjectGeneratorTest, ARefusedHostCallIsReportedAndReturned) {
  // Each row makes the first call of one host function fail. APIERR_GENERAL appears in the message
  // as -2130313215; a failed Create is reported without a number.
  const struct {
    const char* operation;
    const char* report;
  } cases[] = {
      {"ACAPI_LibPart_WriteSection", "Error writing libpart section 3DSC: -2130313215"},
      {"ACAPI_LibPart_EndSection", "Error writing libpart section 3DSC: -2130313215"},
      {"ACAPI_LibPart_NewSection", "Error creating section 3DSC in libpart: -2130313215"},
      {"ACAPI_LibPart_AddSection", "Error writing libpart section PARD: -2130313215"},
      {"ACAPI_LibPart_Save", "Error saving libpart: -2130313215"},
      {"ACAPI_LibPart_Create", "Error creating libpart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Taken anew for each row, so that a row answers only for the handles of its own run.
    const long handles = sim::TheMemory().liveHandles;
    Faults().FailAt(c.operation, 1, APIERR_GENERAL);
    EXPECT_NE(Generate(OneTriangle()), 0);
    Faults().Clear();
    EXPECT_EQ(record.index, 0);
    ASSERT_FALSE(Report().empty());
    EXPECT_EQ(Report().back(), c.report);
    EXPECT_EQ(sim::TheMemory().liveHandles, handles);
  }
}

TEST_F(GdlObjectGeneratorTest, EveryHandleGoesBackWhateverAllocationFails) {
  for (int nth = 1; nth <= 6; ++nth) {
    SCOPED_TRACE(nth);
    const long handles = sim::TheMemory().liveHandles, ptrs = sim::TheMemory().livePtrs;
    Faults().FailAt("BMAllocateHandle", nth, APIERR_MEMFULL);
    // The result is not checked: a run that makes fewer than nth allocations meets no failure, and
    // the balance of handles and pointers must hold either way.
    Generate(OneTriangle());
    Faults().Clear();
    EXPECT_EQ(sim::TheMemory().liveHandles, handles);
    EXPECT_EQ(sim::TheMemory().livePtrs, ptrs);
  }
}

TEST_F(GdlObjectGeneratorTest, ANameWithPercentSignsIsKeptAsItIs) {
  // If the name were used as a format string, %d and %s would be replaced or would read arguments
  // that are not there.
  ASSERT_EQ(Generate(OneTriangle(), false, u"P%d%s_Veg"), 0);
  EXPECT_EQ(sim::TheLibraryParts().Find(record.index)->name, "P%d%s_Veg");
  EXPECT_FALSE(ReadFile(PartFolder("P%d%s_Veg") + "/3DSC.gdl").empty());
}

}  // namespace
