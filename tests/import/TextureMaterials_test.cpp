// The texture step: the sizes read from an image's name, its picture file in "TUNDREL Library"
// registered as a library picture, one textured material per image, and every failure of an
// image reported with the next image still made.
#include <filesystem>
#include <string>
#include <vector>

#include "import/ImportFolderScan.hpp"
#include "import/TextureMaterials.hpp"
#include "sim/Attributes.hpp"
#include "sim/Libraries.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Size = TextureImageName::Size;

// One image name and what must be read from it. Names give millimetres and the sizes here are
// metres. A reading tells why a size is 0: Given also covers a size the name does not have, while
// the other values mean that one was written but could not be used.
struct NameCase {
  const char* fileName;
  const char* prefix;
  double xSize;
  double ySize;
  Size xReading;
  Size yReading;
};

// The rows pin the edges of the reading. The bound is inclusive: 100000000000 mm is 1e8 m and is
// kept, one millimetre more gives 0 and PastTheBound. 1E308 still fits a double and so is past the
// bound, but 1E999 does not and counts as no number. Minus zero is not below zero.
TEST(TextureImageNameTest, PrefixAndSizesComeFromTheUpperCaseName) {
  constexpr Size Given = Size::Given, NotANumber = Size::NotANumber, BelowZero = Size::BelowZero,
                 PastTheBound = Size::PastTheBound;
  const NameCase cases[] = {
      {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg", "ORTOFOTO", 1.2, 0.8, Given, Given},
      {"plan_scale_2_y500mm_x2500mm.JPG", "PLAN", 2.5, 0.5, Given, Given},  // y before x
      {"Kart_X900MM_SCALE_1_Y300MM.jpg", "KART_X900MM", 0, 0.3, Given, Given},  // "_X" only before "_SCALE_"
      {"Bakgrunn_X1000MM_Y1000MM.jpg", "BAKGRUNN_X1000MM_Y1000MM.JPG", 0, 0, Given, Given},  // no "_SCALE_"
      {"Orto_SCALE_1_X1200MM.jpg", "ORTO", 1.2, 0, Given, Given},  // no "_Y"
      {"Orto_SCALE_1_X1200_Y800.jpg", "ORTO", 0, 0, Given, Given},  // no "MM"
      {"Orto_SCALE_1_X12.5MM_Y800mm.jpg", "ORTO", 0.0125, 0.8, Given, Given},
      {"Orto_SCALE_1_X1200_Y800MM.jpg", "ORTO", 1.2, 0.8, Given, Given},  // the number leads "1200_Y800"
      {"Orto_SCALE_1_XABCMM_Y-800MM.jpg", "ORTO", 0, 0, NotANumber, BelowZero},
      {"Orto_SCALE_1_XMM_YMM.jpg", "ORTO", 0, 0, NotANumber, NotANumber},
      {"Ørret_SCALE_1_X10MM_Y20MM.jpg", "ØRRET", 0.01, 0.02, Given, Given},
      {"Orto_SCALE_1_X-5000MM_Y1E308MM.jpg", "ORTO", 0, 0, BelowZero, PastTheBound},  // -5 m, 1e305 m
      {"Orto_SCALE_1_X1E999MM_Y0MM.jpg", "ORTO", 0, 0, NotANumber, Given},  // past the double range
      {"Orto_SCALE_1_X100000000000MM_Y100000000001MM.jpg", "ORTO", 1e8, 0, Given, PastTheBound},
      {"Orto_SCALE_1_X-0MM_Y0.0MM.jpg", "ORTO", 0, 0, Given, Given},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    const TextureImageName name(GS::UniString(c.fileName, GS::CC_UTF8));
    EXPECT_EQ(name.prefix.ToUtf8(), c.prefix);
    // Compared with a tolerance of a few units in the last place, as the millimetres are
    // converted: 12.5 mm has to give 0.0125.
    EXPECT_DOUBLE_EQ(name.xSize, c.xSize);
    EXPECT_DOUBLE_EQ(name.ySize, c.ySize);
    EXPECT_EQ(name.xReading, c.xReading);
    EXPECT_EQ(name.yReading, c.yReading);
  }
}

// Only the opening bytes are those of a JPEG. The step copies and registers a picture without
// decoding it, so this is enough, and the odd ending makes the copy easy to recognise.
const std::string Jpeg = "\xFF\xD8\xFF\xE0 orthophoto";

// Runs the step on hand-made sources and reads the results from three places: the library folder
// on disk, the registered library parts and the project's materials.
class TextureMaterialsTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    tree = std::make_unique<FolderTree>(TestFolder());
    // The colour appears in the materials as "#ff8000": 0.5 * 255 = 127.5 rounds to 128, which is
    // 80 in hexadecimal.
    sim::TheAttributes().pens[7].rgb = {1, 0.5, 0};
    first.bckgrnd = 7;
  }

  // The package of project `project` with these raster images, each in a folder of its own.
  ImportSources Sources(const std::string& project, const std::vector<std::string>& images,
                        const std::string& bytes = Jpeg) {
    // Nothing is scanned: the record holds just the project's name, and the images are pushed into
    // the sources by hand below.
    import_folder_scan scan;
    scan.projects.push_back(import_project{project});
    // Points into the list, so it is taken after the project was added; adding another could move
    // the entries.
    scan.current = &scan.projects[0];
    ImportSources sources(scan);
    int folder = 0;
    for (const std::string& image : images) {
      // The running number gives Raster0, Raster1 and so on, in the order the step will meet the
      // images.
      const std::string relative = "import/" + project + "/3D-modell/Raster" + std::to_string(folder++) + "/" + image;
      tree->MakeFile(relative);
      WriteFile(tree->Path(relative), bytes);
      sources.rasterImages.Push(tree->At(relative));
    }
    return sources;
  }

  int Run(const ImportSources& sources, bool createMaterials = true) {
    // Both results are cleared first, so what a test reads afterwards comes from this run, even
    // when the step leaves them as they were.
    firstIndex = 0;
    libraries.Clear();
    // The step gets a single import object, the one whose background pen colours the surfaces.
    return CreateTextureMaterials(sources, std::span<const import_object>(&first, 1), createMaterials, firstIndex,
                                  libraries);
  }

  static std::string LibraryFolder() { return sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library"; }
  static std::vector<std::string> FilesInLibrary() {
    std::vector<std::string> names;
    std::error_code ec;
    // The folder exists only after something was copied into it. A missing one gives an empty
    // list, and the error code keeps the query from throwing.
    if (!fs::is_directory(LibraryFolder(), ec)) return names;
    for (const auto& entry : fs::directory_iterator(LibraryFolder())) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to be comparable.
    // Expected lists must therefore be alphabetical, not in the order of the images.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The materials the step made, without the project's default surface.
  static json Materials() {
    json materials = sim::ProjectJson()["attributes"]["materials"];
    // The default surface is the first entry. The remaining ones keep the index the project gave
    // them, so the first material made has index 2 although it stands at position 0 here.
    materials.erase(materials.begin());
    return materials;
  }
  static json Pictures() {
    json pictures = json::array();
    // Kept in a variable because a loop over a member of a temporary would outlive the temporary
    // it refers to.
    const json parts = sim::ProjectJson()["library_parts"];
    for (const json& part : parts) {
      if (part["type"] == 11) pictures.push_back(json::array({part["name"], part["file"]}));
    }
    return pictures;
  }

  std::unique_ptr<FolderTree> tree;
  // Its background pen is 7 unless a test sets another; 0 stands for a transparent background.
  import_object first;
  short firstIndex = 0;
  GS::Array<API_LibraryInfo> libraries;
};

// The whole step for two images. Material and texture are named "Tundrel_" and the prefix, while
// the picture file also carries the project's name, so ORTOFOTO of project P is stored as
// Tundrel_ORTOFOTO_P.jpg. The second name has its sizes in the order y, x, and they must still
// land in the right fields.
TEST_F(TextureMaterialsTest, EachImageBecomesAPictureAndATexturedMaterial) {
  const ImportSources sources =
      Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg", "Arealplan_SCALE_2_Y500MM_X2500MM.jpg"});
  EXPECT_EQ(Run(sources), NoError);
  EXPECT_EQ(firstIndex, 2) << "the first material made; the project's default surface is 1";
  ASSERT_EQ(libraries.GetSize(), 1u);
  EXPECT_EQ(libraries[0].libraryType, API_EmbeddedLibrary);
  EXPECT_EQ(FilesInLibrary(), (std::vector<std::string>{"Tundrel_AREALPLAN_P.jpg", "Tundrel_ORTOFOTO_P.jpg"}))
      << "no copy is left under its own name";
  EXPECT_EQ(ReadFile(LibraryFolder() + "/Tundrel_ORTOFOTO_P.jpg"), Jpeg);
  // Parts and materials follow the order of the images, unlike the sorted file list above.
  EXPECT_EQ(Pictures(), json::array({json::array({"Tundrel_ORTOFOTO_P.jpg", LibraryFolder() + "/Tundrel_ORTOFOTO_P.jpg"}),
                                     json::array({"Tundrel_AREALPLAN_P.jpg",
                                                  LibraryFolder() + "/Tundrel_AREALPLAN_P.jpg"})}));
  EXPECT_EQ(Materials(), json::parse(R"([
      {"index": 2, "name": "Tundrel_ORTOFOTO", "type": 0, "ambient": 70, "diffuse": 70, "specular": 0,
       "transparency": 0, "surface_rgb": "#ff8000", "fill": 2, "fill_pen": 5,
       "texture": {"name": "Tundrel_ORTOFOTO", "file": ")" + LibraryFolder() + R"(/Tundrel_ORTOFOTO_P.jpg",
                   "status": 4096, "x_size": 1.2, "y_size": 0.8, "rotation": 0.0, "file_flags": 0}},
      {"index": 3, "name": "Tundrel_AREALPLAN", "type": 0, "ambient": 70, "diffuse": 70, "specular": 0,
       "transparency": 0, "surface_rgb": "#ff8000", "fill": 2, "fill_pen": 5,
       "texture": {"name": "Tundrel_AREALPLAN", "file": ")" + LibraryFolder() + R"(/Tundrel_AREALPLAN_P.jpg",
                   "status": 4096, "x_size": 2.5, "y_size": 0.5, "rotation": 0.0, "file_flags": 0}}])"));
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(fs::exists(sources.rasterImages[0].ToNativePath())) << "the package keeps its image";
}

TEST_F(TextureMaterialsTest, ATransparentBackgroundGivesBlackSurfacesUnasked) {
  first.bckgrnd = 0;
  EXPECT_EQ(Run(Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg"})), NoError);
  ASSERT_EQ(Materials().size(), 1u);
  EXPECT_EQ(Materials()[0]["surface_rgb"], "#000000");
  // With background 0 the pen is not even asked for, so black is the chosen colour here and not
  // the fallback after a failed query, which would be reported.
  EXPECT_EQ(Faults().Calls("ACAPI_GetPen"), 0);
  EXPECT_TRUE(Report().empty());
}

TEST_F(TextureMaterialsTest, WithoutMaterialsThePicturesAreStillMade) {
  EXPECT_EQ(Run(Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg"}), false), NoError);
  // No material was made, so the caller's index keeps the 0 that Run put there.
  EXPECT_EQ(firstIndex, 0);
  EXPECT_EQ(FilesInLibrary(), std::vector<std::string>{"Tundrel_ORTOFOTO_P.jpg"});
  EXPECT_EQ(Pictures().size(), 1u);
  EXPECT_TRUE(Materials().empty());
}

TEST_F(TextureMaterialsTest, AReImportReplacesThePictureAndBringsTheMaterialUpToDate) {
  ASSERT_EQ(Run(Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg"})), NoError);
  ASSERT_EQ(firstIndex, 2);
  // The first package is removed so that the second import finds only its own image, with new
  // sizes and new bytes.
  fs::remove_all(tree->Path("import"));
  EXPECT_EQ(Run(Sources("P", {"Ortofoto_SCALE_1_X3000MM_Y2000MM.jpg"}, Jpeg + " of this year")), NoError);
  // Objects placed by the earlier import refer to the material by index, so it must be updated in
  // place and not made anew.
  EXPECT_EQ(firstIndex, 2) << "the earlier import's material";
  EXPECT_EQ(FilesInLibrary(), std::vector<std::string>{"Tundrel_ORTOFOTO_P.jpg"});
  EXPECT_EQ(ReadFile(LibraryFolder() + "/Tundrel_ORTOFOTO_P.jpg"), Jpeg + " of this year");
  const json materials = Materials();
  ASSERT_EQ(materials.size(), 1u);
  EXPECT_EQ(materials[0]["texture"]["x_size"], 3.0);
  EXPECT_EQ(materials[0]["texture"]["y_size"], 2.0);
  EXPECT_EQ(Pictures().size(), 1u) << "the picture file keeps its part";
  EXPECT_TRUE(Report().empty());
}

// A material of the wanted name is reused only when it belongs to the same project. Here
// Tundrel_ORTOFOTO already shows P's picture, so Q's gets the project's name appended and the next
// index, 3. Were the name alone to decide, importing Q would replace the image on P's terrain.
TEST_F(TextureMaterialsTest, AnotherProjectOfTheSamePrefixGetsItsOwnMaterial) {
  ASSERT_EQ(Run(Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg"})), NoError);
  EXPECT_EQ(Run(Sources("Q", {"Ortofoto_SCALE_1_X500MM_Y500MM.jpg"})), NoError);
  EXPECT_EQ(firstIndex, 3);
  const json materials = Materials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0]["name"], "Tundrel_ORTOFOTO");
  EXPECT_EQ(materials[0]["texture"]["file"], LibraryFolder() + "/Tundrel_ORTOFOTO_P.jpg");
  EXPECT_EQ(materials[0]["texture"]["x_size"], 1.2) << "P's material is left alone";
  EXPECT_EQ(materials[1]["name"], "Tundrel_ORTOFOTO_Q");
  EXPECT_EQ(materials[1]["texture"]["name"], "Tundrel_ORTOFOTO_Q");
  EXPECT_EQ(materials[1]["texture"]["file"], LibraryFolder() + "/Tundrel_ORTOFOTO_Q.jpg");
  EXPECT_EQ(materials[1]["texture"]["x_size"], 0.5);
  // Q imported again finds its own material under its own name.
  EXPECT_EQ(Run(Sources("Q", {"Ortofoto_SCALE_1_X700MM_Y500MM.jpg"})), NoError);
  EXPECT_EQ(firstIndex, 3);
  EXPECT_EQ(Materials().size(), 2u);
  EXPECT_EQ(Materials()[1]["texture"]["x_size"], 0.7);
}

TEST_F(TextureMaterialsTest, TheSecondImageOfAPrefixIsPassedOver) {
  const ImportSources sources = Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg", "ortofoto_SCALE_2_X10MM_Y10MM.jpg"});
  // The step answers with the result of the last image, here the one passed over. Prefixes are
  // compared in upper case, so "Ortofoto" and "ortofoto" collide, and the first keeps its picture
  // and its size of 1.2.
  EXPECT_EQ(Run(sources), APIERR_NAMEALREADYUSED);
  EXPECT_EQ(FilesInLibrary(), std::vector<std::string>{"Tundrel_ORTOFOTO_P.jpg"});
  ASSERT_EQ(Materials().size(), 1u);
  EXPECT_EQ(Materials()[0]["texture"]["x_size"], 1.2);
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0], "Error point: TUNDREL / CreateTextureMaterials() / ortofoto_SCALE_2_X10MM_Y10MM.jpg: another "
                         "image has the prefix ORTOFOTO: passed over");
}

TEST_F(TextureMaterialsTest, ASizeThatIsNotANumberIsReportedAndIsZero) {
  EXPECT_EQ(Run(Sources("P", {"Ortofoto_SCALE_1_XbredMM_Y800MM.jpg"})), NoError);
  ASSERT_EQ(Materials().size(), 1u);
  EXPECT_EQ(Materials()[0]["texture"]["x_size"], 0.0);
  EXPECT_EQ(Materials()[0]["texture"]["y_size"], 0.8);
  // The name is put in upper case before it is read, so the report quotes "BRED" for the file's
  // "bred". The image's own name is quoted unchanged.
  EXPECT_EQ(Report(), std::vector<std::string>{"Error point: TUNDREL / CreateTextureMaterials() / "
                                               "Ortofoto_SCALE_1_XbredMM_Y800MM.jpg: the x size \"BRED\" is not a "
                                               "number: the texture's x size is 0"});
}

TEST_F(TextureMaterialsTest, ASizeNoMapCanHoldIsReportedAndIsZero) {
  // Both sizes of the first image are written but unusable, and each gets a line of its own. The
  // second image simply has no y size, which gives 0 without a report.
  EXPECT_EQ(Run(Sources("P", {"Ortofoto_SCALE_1_X-5000MM_Y1e308MM.jpg", "Plan_SCALE_1_X300MM.jpg"})), NoError);
  ASSERT_EQ(Materials().size(), 2u);
  EXPECT_EQ(Materials()[0]["texture"]["x_size"], 0.0);
  EXPECT_EQ(Materials()[0]["texture"]["y_size"], 0.0);
  EXPECT_EQ(Materials()[1]["texture"]["x_size"], 0.3);
  EXPECT_EQ(Materials()[1]["texture"]["y_size"], 0.0) << "a name without a size, as before";
  const std::string image = "Error point: TUNDREL / CreateTextureMaterials() / Ortofoto_SCALE_1_X-5000MM_Y1e308MM.jpg: ";
  EXPECT_EQ(Report(), (std::vector<std::string>{
                          image + "the x size \"-5000\" is below zero: the texture's x size is 0",
                          image + "the y size \"1E308\" is not a length a map can hold: the texture's y size is 0"}));
}

// The settings may change between two imports of a project: the material it reuses takes every
// field a new one would get, and keeps its index.
TEST_F(TextureMaterialsTest, AReusedMaterialTakesEveryFieldOfANewOne) {
  const ImportSources sources = Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg"});
  ASSERT_EQ(Run(sources), NoError);
  const json made = Materials();
  ASSERT_EQ(made.size(), 1u);
  // What the user did to the material between the imports.
  API_MaterialType& kept = sim::TheAttributes().materials.at(2).record;
  kept.ambientPc = 10;
  kept.diffusePc = 20;
  kept.specularPc = 30;
  kept.transpPc = 40;
  kept.mtype = 3;
  kept.fillCol = 9;
  kept.texture.status = 1;
  kept.texture.rotAng = 1.5;
  kept.texture.fileFlags = 2;
  sim::TheAttributes().pens[8].rgb = {0, 0, 1};
  first.bckgrnd = 8;

  EXPECT_EQ(Run(sources), NoError);
  EXPECT_EQ(firstIndex, 2);
  // Everything is expected as first made, save for the surface colour, which follows the
  // background pen now set to 8. Any field the reuse forgot to write would keep the value put in
  // above and fail the comparison.
  json expected = made;
  expected[0]["surface_rgb"] = "#0000ff";
  EXPECT_EQ(Materials(), expected);
  EXPECT_TRUE(Report().empty());
}

// Each row fails one call for the first image and tells how far that image got. A failed copy or
// move leaves no file. A failed registration leaves the file but neither picture nor material. A
// failed creation leaves file and picture. A failed pen query costs only the colour. The second
// image is complete in every row.
TEST_F(TextureMaterialsTest, WhatTheStepCannotDoIsReportedAndTheNextImageIsMade) {
  struct FailureCase {
    const char* operation;
    const char* report;  // the part of the first image's report line
    std::vector<std::string> files;
    size_t pictures;
    size_t materials;
  };
  const FailureCase cases[] = {
      {"ACAPI_CopyFilesIntoLibrary", "Ortofoto_SCALE_1_X1200MM_Y800MM.jpg: the image was not copied into ",
       {"Tundrel_PLAN_P.jpg"}, 1, 1},
      {"IO::FileSystem::Move", "Ortofoto_SCALE_1_X1200MM_Y800MM.jpg: the copy was not moved to ",
       {"Tundrel_PLAN_P.jpg"}, 1, 1},
      {"ACAPI_LibPart_Register", "Ortofoto_SCALE_1_X1200MM_Y800MM.jpg: the picture ",
       {"Tundrel_ORTOFOTO_P.jpg", "Tundrel_PLAN_P.jpg"}, 1, 1},
      {"ACAPI_Attribute_Create", "Ortofoto_SCALE_1_X1200MM_Y800MM.jpg: the material Tundrel_ORTOFOTO was not created",
       {"Tundrel_ORTOFOTO_P.jpg", "Tundrel_PLAN_P.jpg"}, 2, 1},
      {"ACAPI_GetPen", "the colour of pen 7 was not given: the materials' surfaces are black",
       {"Tundrel_ORTOFOTO_P.jpg", "Tundrel_PLAN_P.jpg"}, 2, 2},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    // Each case starts from a fresh host, so files, parts and materials of the case before are not
    // counted. The pen's colour goes with them and has to be set again.
    ResetHost();
    sim::TheAttributes().pens[7].rgb = {1, 0.5, 0};
    fs::remove_all(tree->Path("import"));
    const ImportSources sources =
        Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg", "Plan_SCALE_1_X300MM_Y300MM.jpg"});
    // Just the first call fails, which is the first image's; the second image's call succeeds.
    Faults().FailAt(c.operation, 1, APIERR_GENERAL);
    // A failure of an earlier image therefore shows in the report but not in the answer.
    EXPECT_EQ(Run(sources), NoError) << "the last image's result";
    EXPECT_EQ(FilesInLibrary(), c.files);
    EXPECT_EQ(Pictures().size(), c.pictures);
    const json materials = Materials();
    ASSERT_EQ(materials.size(), c.materials);
    // When the first image gets no material, the index is that of the second image's.
    EXPECT_EQ(firstIndex, materials[0]["index"]);
    EXPECT_EQ(materials.back()["name"], "Tundrel_PLAN");
    ASSERT_EQ(Report().size(), 1u);
    EXPECT_NE(Report()[0].find(std::string("Error point: TUNDREL / CreateTextureMaterials() / ") + c.report),
              std::string::npos)
        << Report()[0];
    EXPECT_NE(Report()[0].find("*-2130313215:"), std::string::npos) << "with the host's code";
  }
}

TEST_F(TextureMaterialsTest, WithoutALibraryListOrAnEmbeddedLibraryNothingIsMade) {
  const ImportSources sources = Sources("P", {"Ortofoto_SCALE_1_X1200MM_Y800MM.jpg"});
  Faults().FailAt("ACAPI_GetLibraries", 1, APIERR_GENERAL);
  EXPECT_EQ(Run(sources), APIERR_GENERAL);
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0].rfind("Error point: TUNDREL / CreateTextureMaterials() / ACAPI_GetLibraries: no texture is "
                              "made *",
                              0),
            0u);
  EXPECT_TRUE(FilesInLibrary().empty());

  GS::Array<API_LibraryInfo> none;
  // An empty list differs from a failed query: the host answered, there is just no embedded
  // library to put pictures in. That ends the step quietly with NoError.
  ASSERT_EQ(ACAPI_SetLibraries(&none), NoError);
  // A value the step would not give. The step is called directly below because Run would set the
  // index back to 0 first.
  firstIndex = 5;
  EXPECT_EQ(CreateTextureMaterials(sources, std::span<const import_object>(&first, 1), true, firstIndex, libraries),
            NoError);
  EXPECT_EQ(firstIndex, 5) << "left as it was";
  EXPECT_TRUE(Materials().empty());
  // The one line is still that of the failed query above.
  EXPECT_EQ(Report().size(), 1u) << "no embedded library is nothing to report";
}

// The copy call is made even for an empty list of images. With no image to give a later result,
// the copy's own is what the step answers: NoError at first, then the injected failure.
TEST_F(TextureMaterialsTest, WithoutAnImageTheCopysResultIsAnswered) {
  EXPECT_EQ(Run(Sources("P", {})), NoError);
  Faults().FailAt("ACAPI_CopyFilesIntoLibrary", 1, APIERR_GENERAL);
  EXPECT_EQ(Run(Sources("P", {})), APIERR_GENERAL);
  EXPECT_EQ(firstIndex, 0);
  EXPECT_TRUE(Materials().empty());
}

}  // namespace
