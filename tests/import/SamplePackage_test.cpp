// A generated package, unzipped as the import command would, read back by the scan, the
// sources, the preparation and the readers.
#include "samplepkg/SamplePackage.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <archive.h>
#include <archive_entry.h>

#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "import/PlacementPreparation.hpp"
#include "readers/CsvReader.hpp"
#include "readers/DxfReader.hpp"
#include "samplepkg/BaseMap.hpp"
#include "samplepkg/Models.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"

namespace {

// Unpacks with libarchive's secure extraction: no "..", no links followed; entry names must be
// relative, as they are placed below the folder.
bool Unzip(const std::string& zipPath, const std::string& folder, std::set<std::string>* names) {
  // Failures from here on are kept in ok rather than returned at once, so that both archive
  // handles are freed at the end whichever step failed.
  std::filesystem::create_directories(folder);
  archive* in = archive_read_new();
  archive_read_support_format_zip(in);
  archive* out = archive_write_disk_new();
  archive_write_disk_set_options(out, ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
  bool ok = archive_read_open_filename(in, zipPath.c_str(), 1 << 16) == ARCHIVE_OK;
  archive_entry* entry = nullptr;
  while (ok && archive_read_next_header(in, &entry) == ARCHIVE_OK) {
    const std::string name = archive_entry_pathname(entry);
    // The name is kept as the archive stores it, before the folder is put in front, so a test can
    // look an entry up by its path inside the package.
    names->insert(name);
    if (name.empty() || name[0] == '/') {
      ok = false;
      break;
    }
    // The disk writer creates whatever path the entry carries, so the entry is redirected before
    // its header is written: "a/b.3ds" with folder "x" is written as "x/a/b.3ds".
    archive_entry_set_pathname(entry, (folder + "/" + name).c_str());
    ok = archive_write_header(out, entry) == ARCHIVE_OK;
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    // Each block comes with its offset in the entry, which is handed on so that a gap between
    // blocks keeps its length. The loop ends at the first result other than ARCHIVE_OK, the normal
    // end of the entry included.
    while (ok && archive_read_data_block(in, &block, &size, &offset) == ARCHIVE_OK)
      ok = archive_write_data_block(out, block, size, offset) == ARCHIVE_OK;
    // Finishing an entry can fail by itself, so its result counts towards ok like that of the
    // writes.
    ok = ok && archive_write_finish_entry(out) == ARCHIVE_OK;
  }
  archive_read_free(in);
  archive_write_free(out);
  return ok;
}

// Gives each test a folder tree rooted in the test's own folder, where packages are written and
// unpacked.
class SamplePackageTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    tree = std::make_unique<FolderTree>(TestFolder());
  }

  // Held by pointer because the tree needs the test folder's path and is therefore built in SetUp.
  std::unique_ptr<FolderTree> tree;
};

// Follows one package along the whole reading side: written, unzipped, scanned, filtered, turned
// into sources, prepared for placement, and its tree list and drawing read. The expected numbers
// come from a second Site built below, so the seed 11 and size 1 given here must be the same
// there.
TEST_F(SamplePackageTest, TheImportReadsBackEveryCategory) {
  std::string error;
  ASSERT_TRUE(samplepkg::WriteSamplePackage(tree->Path("Nordmarka.zip"), 11, 1, &error)) << error;
  std::set<std::string> entries;
  ASSERT_TRUE(Unzip(tree->Path("Nordmarka.zip"), tree->Path("import/Nordmarka"), &entries));
  EXPECT_TRUE(entries.count("3D-modell/3ds/Terreng.3ds"));
  EXPECT_TRUE(entries.count("3D-modell/Basiskart/Alle data.dxf"));

  // The settings record is too large for the stack.
  auto settings = std::make_unique<terrain_import_ini>();
  terrain_import_ini& config = *settings;
  // The scan gets the parent folder; the package's folder below it becomes the one project, and
  // its name comes out as "Nordmarka".
  config.user_import_folder = tree->Text("import");
  for (bool& include : config.ini_import) include = true;
  config.include_customs_2d = true;
  config.include_customs_surroundings = true;
  import_folder_scan scan;
  scan.config = &config;
  scan.scan();
  ASSERT_EQ(scan.projects.size(), 1u);
  import_project& project = scan.projects[0];
  EXPECT_EQ(project.name, "Nordmarka");
  for (int k = 0; k < CategoryCount; ++k) EXPECT_TRUE(project.found[k]) << k;
  EXPECT_TRUE(project.foundDxf);
  EXPECT_TRUE(project.foundSkp);
  // No user chooses here, so the project is marked by hand before the selection is filtered. With
  // everything included, the selection has nine entries, and the one at index 7 is read as the
  // drawing further down.
  project.selected = true;
  ASSERT_TRUE(scan.filter_user_selection());
  ASSERT_EQ(scan.count, 9u);

  ImportSources sources(scan);
  EXPECT_FALSE(sources.areaFile.IsEmpty());
  EXPECT_FALSE(sources.localOriginFile.IsEmpty());
  EXPECT_FALSE(sources.treeCsvFile.IsEmpty());
  // One image per raster folder, named with the site's 200 m on the ground.
  ASSERT_EQ(sources.rasterImages.GetSize(), 3u);
  const char* const rasters[] = {"Ortofoto/Ortofoto", "Arealplan_raster/Arealplan", "Bakgrunnskart/Bakgrunnskart"};
  for (UIndex i = 0; i < 3; ++i) {
    const std::string path = sources.rasterImages[i].ToNativePath();
    // The position in the list above is part of the check, so the raster folders must come in this
    // order. The 200 m side is written in millimetres at scale 1, hence 200000.
    EXPECT_EQ(path, tree->Path("import/Nordmarka/3D-modell/") + rasters[i] + "_SCALE_1_X200000MM_Y200000MM.jpg");
    const std::string photo = ReadFile(path);
    // A JPEG opens with the start-of-image marker FF D8 followed by the FF of another marker, and
    // closes with FF D9, so an image cut short fails the second check.
    EXPECT_EQ(photo.substr(0, 3), "\xFF\xD8\xFF") << "a JPEG";
    EXPECT_EQ(photo.substr(photo.size() - 2), "\xFF\xD9");
  }
  // The bytes C3 B8 are the letter ø in UTF-8, so this also pins the encoding of the origin file.
  // The drawing's layer name below holds the same letter as the single byte F8.
  EXPECT_NE(ReadFile(sources.localOriginFile.ToNativePath()).find("Globalt nullpunkt \xC3\xB8st: "), std::string::npos);

  // What the generator wrote: the area's corners to two decimals, and its models' vertices.
  const samplepkg::Site site(11, 1);
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const samplepkg::Point2& p : site.area) {
    // Rounded as the file's text is: 12.346 becomes 1235 / 100 = 12.35. That division gives the
    // double nearest to the decimal text, as a correctly rounding parse does, which is why the
    // corners can be compared for exact equality below.
    const double x = std::round(p[0] * 100) / 100, y = std::round(p[1] * 100) / 100;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // The road and river models cross the area's boundary; everything stays on the site's 200 m
  // square but for half a strip's width.
  float minZ = 1e30f, maxZ = -1e30f, modelsMinX = 1e30f, modelsMaxX = -1e30f;
  // All the models go into one height range, because every selected object is expected to carry
  // the same min_z and extent_z, whichever model it stands for.
  for (const writer3ds::ModelSpec& model :
       {samplepkg::TerrainModel(site), samplepkg::BuildingModel(site), samplepkg::RoadModel(site),
        samplepkg::FenceModel(site), samplepkg::ObjectModel(site), samplepkg::WaterModel(site),
        samplepkg::HedgeModel(site)}) {
    for (const writer3ds::MeshSpec& mesh : model.meshes) {
      for (const auto& vertex : mesh.vertices) {
        minZ = std::min(minZ, vertex[2]), maxZ = std::max(maxZ, vertex[2]);
        modelsMinX = std::min(modelsMinX, vertex[0]), modelsMaxX = std::max(modelsMaxX, vertex[0]);
      }
    }
  }
  // The models must reach beyond the area on both sides, or the checks of min_x and extent_x below
  // could not tell the area's corners from the models' own bounds.
  EXPECT_LT(modelsMinX, minX);
  EXPECT_GT(modelsMaxX, maxX);
  EXPECT_GE(modelsMinX, -6);
  EXPECT_LE(modelsMaxX, 206);
  EXPECT_GT(maxZ - minZ, 3) << "buildings stand above the terrain";

  Importer importer(sources);
  // The closing point repeats the first corner: an area of four corners reads back as five points.
  EXPECT_EQ(ReadAreaCoordinates(importer).GetSize(), site.area.size() + 1) << "the ring is closed in the file";
  // Fills the placement fields of the selected objects in place and answers 0 on success, so it
  // has to run before the loop that compares them.
  ASSERT_EQ(PrepareObjectPlacement(importer, scan.user_selection), 0);
  for (const import_object& object : scan.user_selection) {
    EXPECT_EQ(object.min_x, minX);
    EXPECT_EQ(object.min_y, minY);
    // Extents are cut to whole units, not rounded: a width of 180.75 gives 180.
    EXPECT_EQ(object.extent_x, UInt64(maxX - minX));
    EXPECT_EQ(object.extent_y, UInt64(maxY - minY));
    EXPECT_EQ(object.min_z, double(minZ));
    // Both heights are widened before the subtraction. Subtracting as floats could round a
    // difference just below a whole number up to it, and the truncated extent would then be one
    // more.
    EXPECT_EQ(object.extent_z, UInt64(double(maxZ) - double(minZ)));
  }
  EXPECT_TRUE(Report().empty());

  CsvRows trees;
  ASSERT_TRUE(ReadCsv(importer.treeCsvFile,
                      {"x", "y", "z", "tre_diameter", "tre_hoyde", "tre_st\u00F8rrelse", "tre_type", "tre_type_tekst"},
                      trees));
  // The count shows that reading the list keeps a row whose height is no number; rejecting the
  // height is not the CSV reader's task.
  EXPECT_EQ(trees.GetSize(), 21u) << "twenty trees and one whose height is unreadable";

  SimpleDxf::Reader drawing;
  FileBytes bytes;
  ASSERT_EQ(ReadFileToBuffer(bytes, scan.user_selection[7].file), 0);
  // The reader takes the buffer over, so bytes must not be used after this.
  ASSERT_TRUE(drawing.Read(std::move(bytes))) << drawing.failure;
  EXPECT_EQ(drawing.header.codePage, "ANSI_1252");
  std::set<int> kinds;
  int contours = 0;
  for (const auto& entity : drawing.entities) {
    // Collected before the layer filter, so that the set at the end covers the whole drawing and
    // not only its contours.
    kinds.insert(entity->kind);
    if (entity->layerName != "H\xF8ydekurve" || entity->kind != SimpleDxf::KindPolyline) continue;
    ++contours;
    // The cast is valid only because entities of another kind were skipped just above.
    const auto& polyline = static_cast<const SimpleDxf::Polyline&>(*entity);
    ASSERT_FALSE(polyline.vertices.empty());
    // A contour lies at one height, so its first vertex answers for the line; the assertion before
    // makes sure there is one.
    const double height = polyline.vertices[0].z;
    EXPECT_EQ(height, std::round(height)) << "contours at whole metres";
    EXPECT_GE(height, std::floor(minZ) - 30);
    EXPECT_LE(height, maxZ);
  }
  EXPECT_GT(contours, 5);
  // Compared as a whole set, so a kind that appears unexpectedly fails the test as much as one
  // that is lacking.
  EXPECT_EQ(kinds, (std::set<int>{SimpleDxf::KindPolyline, SimpleDxf::KindInsert, SimpleDxf::KindLine,
                                  SimpleDxf::KindCircle, SimpleDxf::KindArc, SimpleDxf::KindText}));
}

// Whole archives are compared, so nothing that varies between runs, such as the time of writing,
// may enter the zip. The third package shows that the seed does change the content.
TEST_F(SamplePackageTest, TheSameSeedGivesTheSameBytes) {
  std::string error;
  ASSERT_TRUE(samplepkg::WriteSamplePackage(tree->Path("a.zip"), 5, 1, &error)) << error;
  ASSERT_TRUE(samplepkg::WriteSamplePackage(tree->Path("b.zip"), 5, 1, &error)) << error;
  ASSERT_TRUE(samplepkg::WriteSamplePackage(tree->Path("c.zip"), 6, 1, &error)) << error;
  EXPECT_EQ(ReadFile(tree->Path("a.zip")), ReadFile(tree->Path("b.zip")));
  EXPECT_NE(ReadFile(tree->Path("a.zip")), ReadFile(tree->Path("c.zip")));
  // The working folder beside the package must be gone once the zip is written.
  EXPECT_FALSE(std::filesystem::exists(tree->Path("a.zip.folder")));
}

// A denser site than its size gives: the counts asked for, and level lines at every multiple of
// the interval, more of them the finer it is, every fifth metre still labelled.
TEST(SampleSiteDetail, CountsAndContourIntervalAreTheOnesAskedFor) {
  samplepkg::SiteDetail detail;
  detail.buildings = 30;
  detail.trees = 7;
  detail.contourInterval = 0.25;
  detail.contourGrid = 2;
  // Both sites share seed and size and differ only in the detail, so the plain one shows the
  // counts that hold when none are asked for.
  const samplepkg::Site dense(3, 1, detail), plain(3, 1);
  EXPECT_EQ(dense.buildings.size(), 30u);
  EXPECT_EQ(dense.trees.size(), 7u);
  EXPECT_EQ(plain.buildings.size(), 8u);
  EXPECT_EQ(plain.trees.size(), 20u);
  // The corner at x + width and y + depth is tested, so packing in more buildings must not push
  // one over the edge.
  for (const samplepkg::Footprint& b : dense.buildings) EXPECT_TRUE(dense.Inside(b.x + b.width, b.y + b.depth));

  const std::vector<samplepkg::Contour> fine = samplepkg::Contours(dense, detail.contourGrid);
  const std::vector<samplepkg::Contour> whole = samplepkg::Contours(plain, 4);
  std::set<double> fineHeights, wholeHeights;
  for (const samplepkg::Contour& c : fine) fineHeights.insert(c.height);
  for (const samplepkg::Contour& c : whole) wholeHeights.insert(c.height);
  ASSERT_FALSE(wholeHeights.empty());
  // With an interval of 0.25, four times a height is whole: 12.75 * 4 = 51.
  for (double h : fineHeights) EXPECT_DOUBLE_EQ(h * 4, std::round(h * 4)) << h;
  for (double h : wholeHeights) EXPECT_DOUBLE_EQ(h, std::round(h)) << h;
  // Whole heights one metre apart enclose three finer levels between each pair, so n of them give
  // at least 4 * (n - 1) + 1 = 4n - 3. For 10, 11 and 12 that is 9 levels.
  EXPECT_GE(fineHeights.size(), 4 * wholeHeights.size() - 3);

  // A label is a text of the whole height; none of a height between.
  const std::string dxf = samplepkg::BaseMapDxf(dense);
  int labels = 0;
  for (double h : fineHeights) {
    if (std::fmod(h, 5) != 0) continue;
    ++labels;
    // In a DXF file a text's content follows group code 1 on a line of its own, so the search
    // takes in the code and both line ends; otherwise "15" would also be found inside "150".
    EXPECT_NE(dxf.find("\r\n1\r\n" + std::to_string(int(h)) + "\r\n"), std::string::npos) << h;
  }
  // Without this the loop could pass by meeting no height that is a multiple of five.
  EXPECT_GT(labels, 0);
}

}  // namespace
