/*
 * Builds one Site from the seed and size, renders it as models, a drawing, texts and rasters, and
 * writes each of them below "3D-modell". The writers return false with a reason in *error, and
 * WriteFolderContent chains them with &&, so the first failure stops the rest and its message
 * survives. WritePackageFolder adds the clean-up after a failure. WriteSamplePackage runs it on a
 * staging folder, then zips that folder.
 */
#include "SamplePackage.hpp"

#include <filesystem>
#include <fstream>

#include "BaseMap.hpp"
#include "Jpeg.hpp"
#include "Models.hpp"
#include "Texts.hpp"

namespace samplepkg {
namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& path, const std::string& bytes, std::string* error) {
  std::error_code ec;
  // A failure here is not reported on its own: without the folder the stream does not open, and
  // the test after the close catches it.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes what is still buffered, so an error such as a full disk can first show here.
  // Testing the stream before the close would miss it.
  out.close();
  if (out) return true;
  *error = "cannot write " + path.string();
  return false;
}

bool WriteModel(const fs::path& path, const writer3ds::ModelSpec& model, std::string* error) {
  std::vector<char> bytes = writer3ds::WriteModel(model);
  return Write(path, std::string(bytes.begin(), bytes.end()), error);
}

// One scaled raster image per raster folder, named with its size on the ground in millimetres.
struct Raster {
  const char* folder;
  const char* prefix;
  RasterKind kind;
};
const Raster Rasters[] = {{"Ortofoto", "Ortofoto", RasterKind::Orthophoto},
                          {"Arealplan_raster", "Arealplan", RasterKind::ZoningPlan},
                          {"Bakgrunnskart", "Bakgrunnskart", RasterKind::BackgroundMap}};

std::string RasterName(const Site& site, const Raster& raster) {
  char name[96];
  // The side is in metres, so size 1 with its 200 m gives
  // "Ortofoto_SCALE_1_X200000MM_Y200000MM.jpg". X and Y are equal because the site is square.
  std::snprintf(name, sizeof name, "%s_SCALE_1_X%.0fMM_Y%.0fMM.jpg", raster.prefix, site.side * 1000,
                site.side * 1000);
  return name;
}

bool WriteRasters(const fs::path& root, const Site& site, std::string* error) {
  for (const Raster& raster : Rasters) {
    std::error_code ec;
    // Unlike Write, this makes the raster's folder itself, before WriteRaster is handed a path
    // inside it.
    fs::create_directories(root / raster.folder, ec);
    if (!WriteRaster((root / raster.folder / RasterName(site, raster)).string(), site, raster.kind, 64, error))
      return false;
  }
  return true;
}

bool WriteFolderContent(const std::string& folder, uint32_t seed, int size, std::string* error,
                        const PackageOptions& options) {
  // One Site serves every writer below, so the models, the drawing, the tree list and the rasters
  // all show the same landscape.
  const Site site(seed, size, options.detail);
  const fs::path root = fs::path(folder) / "3D-modell";
  const fs::path models = root / "3ds";
  return WriteModel(models / "Terreng.3ds", TerrainModel(site), error) &&
         WriteModel(models / "Bygning.3ds", BuildingModel(site), error) &&
         WriteModel(models / "Veg.3ds", RoadModel(site), error) &&
         WriteModel(models / "Gjerder.3ds", FenceModel(site), error) &&
         WriteModel(models / "Objekter.3ds", ObjectModel(site), error) &&
         WriteModel(models / "Vann.3ds", WaterModel(site), error) &&
         WriteModel(models / (options.vegetationStandIn ? "Vegetasjon.3ds" : "Hekk.3ds"), HedgeModel(site), error) &&
         Write(root / "Basiskart" / "Alle data.dxf", BaseMapDxf(site), error) &&
         Write(root / "Vegetasjon" / "Vegetasjon.csv", TreeListCsv(site), error) &&
         Write(root / "Area.json", AreaJson(site), error) &&
         Write(root / "Lokalt nullpunkt.txt", LocalOriginText(site), error) &&
         WriteRasters(root, site, error) &&
         Write(root / "Visualiseringsterreng" / "Visualiseringsterreng_med_bygg.skp",
               "Placeholder for the surroundings model; the host's own SketchUp importer reads the real one.\n",
               error);
}

}  // namespace

bool WritePackageFolder(const std::string& folder, uint32_t seed, int size, std::string* error,
                        const PackageOptions& options) {
  // What was there before stays; what this call made goes again when a write fails.
  std::error_code ec;
  // Decides how much a failed call may remove: only "3D-modell" when the folder was already there,
  // otherwise the whole folder.
  const fs::path made = fs::exists(folder, ec) ? fs::path(folder) / "3D-modell" : fs::path(folder);
  // Has to be asked before anything is written, as the writers create this path themselves. An
  // existing "3D-modell" is not removed after a failure.
  const bool existed = fs::exists(made, ec);
  if (WriteFolderContent(folder, seed, size, error, options)) return true;
  if (!existed) fs::remove_all(made, ec);
  return false;
}

bool WriteSamplePackage(const std::string& zipPath, uint32_t seed, int size, std::string* error,
                        const PackageOptions& options) {
  // concat appends without a separator, so "out.zip" is staged in "out.zip.folder" beside it.
  const fs::path staging = fs::path(zipPath).concat(".folder");
  std::error_code ec;
  // ZipFolder packs whatever it finds, so files left in the staging folder by an interrupted run
  // would otherwise end up in the package.
  fs::remove_all(staging, ec);
  bool ok = WritePackageFolder(staging.string(), seed, size, error, options);
  if (ok) {
    ok = ZipFolder(staging.string(), zipPath, error);
    // A partial package is no package; a device named as the output is left alone.
    if (!ok && fs::is_regular_file(fs::symlink_status(zipPath, ec))) fs::remove(zipPath, ec);
  }
  // Runs after success and failure alike; the staging folder does not outlive the call.
  fs::remove_all(staging, ec);
  return ok;
}

}  // namespace samplepkg
