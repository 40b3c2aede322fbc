// An offline map package made from a seed and a size: what a provider's .zip holds, unpacked
// into a folder or zipped. Size 1 is a site of 200 m square; the work grows with its square.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Site.hpp"

namespace samplepkg {

// What a package may hold otherwise than the bundled sample.
struct PackageOptions {
  // The vegetation model under its other name, "Vegetasjon.3ds", and no "Hekk.3ds".
  bool vegetationStandIn = false;
  SiteDetail detail;
};

// Writes "3D-modell" and everything below it into `folder` (made when missing). Each writer
// below answers false with the reason when a write fails, and removes what it made.
bool WritePackageFolder(const std::string& folder, uint32_t seed, int size, std::string* error,
                        const PackageOptions& options = {});
// Zips the folder's content, entries named relative to it, in byte order of their paths.
bool ZipFolder(const std::string& folder, const std::string& zipPath, std::string* error);
// Each entry's name and size, in the order the .zip holds them.
bool ListZip(const std::string& zipPath, std::vector<std::pair<std::string, int64_t>>* entries, std::string* error);
// The package as a .zip: written into a folder beside it, zipped, and the folder removed.
bool WriteSamplePackage(const std::string& zipPath, uint32_t seed, int size, std::string* error,
                        const PackageOptions& options = {});

}  // namespace samplepkg
