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
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (out) return true;
  *error = "cannot write " + path.string();
  return false;
}

bool WriteModel(const fs::path& path, const writer3ds::ModelSpec& model, std::string* error) {
  std::vector<char> bytes = writer3ds::WriteModel(model);
  return Write(path, std::string(bytes.begin(), bytes.end()), error);
}

std::string RasterName(const Site& site) {
  char name[96];
  std::snprintf(name, sizeof name, "Ortofoto_scale%g_X%.0f_Y%.0f.jpg", site.side / 64, site.east, site.north);
  return name;
}

}  // namespace

bool WritePackageFolder(const std::string& folder, uint32_t seed, int size, std::string* error,
                        const PackageOptions& options) {
  const Site site(seed, size);
  const fs::path root = fs::path(folder) / "3D-modell";
  const fs::path models = root / "3ds";
  std::error_code ec;
  fs::create_directories(root / "Ortofoto", ec);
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
         WriteOrthophoto((root / "Ortofoto" / RasterName(site)).string(), site, 64, error) &&
         Write(root / "Visualiseringsterreng" / "Visualiseringsterreng_med_bygg.skp",
               "Placeholder for the surroundings model; the host's own SketchUp importer reads the real one.\n",
               error);
}

bool WriteSamplePackage(const std::string& zipPath, uint32_t seed, int size, std::string* error,
                        const PackageOptions& options) {
  const fs::path staging = fs::path(zipPath).concat(".folder");
  std::error_code ec;
  fs::remove_all(staging, ec);
  const bool ok = WritePackageFolder(staging.string(), seed, size, error, options) && ZipFolder(staging.string(), zipPath, error);
  fs::remove_all(staging, ec);
  return ok;
}

}  // namespace samplepkg
