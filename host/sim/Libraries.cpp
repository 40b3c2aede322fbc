/*
 * Keeps the list of active libraries, which starts with the embedded one, and tells whether a path
 * is one of them or lies inside one. Loading passes a folder's parts on to the part registry. The
 * active list and the collected refusals are what the two sections at the end put into the
 * project.
 */
#include "sim/Libraries.hpp"

#include <filesystem>

#include "sim/Host.hpp"
#include "sim/LibraryFolder.hpp"
#include "sim/LibraryParts.hpp"

namespace sim {

Libraries::Libraries() { active.push_back({"", API_EmbeddedLibrary}); }

std::string Libraries::EmbeddedPath() const {
  const std::string path = Settings().home + "/Embedded Library";
  std::error_code ec;
  // A failure to make the folder is not reported here; the path is returned either way.
  std::filesystem::create_directories(path, ec);
  return path;
}

std::string Libraries::PathOf(const ActiveLibrary& library) const {
  return library.type == API_EmbeddedLibrary ? EmbeddedPath() : library.path;
}

bool Libraries::IsActive(const std::string& path) const {
  for (const ActiveLibrary& library : active) {
    // Compared as plain text, without the normalising that IsInsideActive does.
    if (PathOf(library) == path) return true;
  }
  return false;
}

bool Libraries::IsInsideActive(const std::string& path) const {
  const std::filesystem::path inside = std::filesystem::path(path).lexically_normal();
  for (const ActiveLibrary& library : active) {
    const std::filesystem::path root = std::filesystem::path(PathOf(library)).lexically_normal();
    const std::filesystem::path relative = inside.lexically_relative(root);
    // With root "/a/lib", "/a/lib/x/../y" gives "y" and is inside, while "/a/other" gives
    // "../other" and is not. The root itself gives "." and counts as inside. An empty result means
    // no relative path exists, as between an absolute and a relative one.
    if (!relative.empty() && *relative.begin() != "..") return true;
  }
  return false;
}

bool Libraries::Load(const std::string& path, std::string* error) {
  if (loaded.count(path) != 0) return true;
  std::vector<LibPart> parts;
  // The whole folder is read before the first part is registered, so a failed load adds nothing
  // and can be tried again.
  if (!ReadLibraryFolder(path, &parts, error)) return false;
  for (LibPart& part : parts) TheLibraryParts().Add(std::move(part));
  loaded.insert(path);
  return true;
}

GSErrCode Libraries::Refuse(const char* operation, const std::string& reason, GSErrCode code) {
  refusals.push_back({operation, reason});
  return code;
}

Libraries& TheLibraries() {
  static Libraries libraries;
  return libraries;
}

namespace {

nlohmann::json LibrariesJson() {
  nlohmann::json list = nlohmann::json::array();
  for (const ActiveLibrary& library : TheLibraries().active) {
    list.push_back({{"path", TheLibraries().PathOf(library)},
                    {"type", library.type == API_EmbeddedLibrary ? "embedded" : "local"}});
  }
  return list;
}

nlohmann::json RefusalsJson() {
  nlohmann::json list = nlohmann::json::array();
  for (const LibraryRefusal& refusal : TheLibraries().refusals)
    list.push_back({{"operation", refusal.operation}, {"reason", refusal.reason}});
  return list;
}

}  // namespace

// This also forgets which folders were loaded, so the next project reads them again.
static ResetHook clearLibraries([] { TheLibraries() = Libraries{}; });
static ProjectSection librariesSection("libraries", LibrariesJson);
static ProjectSection refusalsSection("library_refusals", RefusalsJson);

}  // namespace sim
