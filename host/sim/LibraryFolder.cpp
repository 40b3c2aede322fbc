/*
 * Reads a library folder into a list of parts by walking down its subfolders. A subfolder holding
 * PARD.json is a part and is not searched further; any other is searched in turn. The first
 * failure stops the walk with a reason, and the caller's list is replaced only after the whole
 * walk has succeeded.
 */
#include "sim/LibraryFolder.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "sim/WholeFile.hpp"

namespace sim {
namespace {

namespace fs = std::filesystem;

// A library is a handful of folders deep and its parameter lists are small.
constexpr int MaxDepth = 16;
constexpr std::uintmax_t MaxParametersBytes = 16u << 20;
constexpr size_t MaxParts = 100000;

bool ReadPart(const fs::path& folder, const std::string& library, LibPart* part, std::string* error) {
  const fs::path file = folder / "PARD.json";
  std::error_code ec;
  // The size is checked before reading, so that an oversized file is never taken into memory.
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > MaxParametersBytes) {
    *error = file.string() + ": cannot be read or is too large";
    return false;
  }
  std::string text;
  if (const int failed = ReadWholeFile(file.string(), &text); failed != 0) {
    *error = file.string() + ": cannot be read: " + std::strerror(failed);
    return false;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *error = file.string() + ": not a JSON object";
    return false;
  }
  const nlohmann::json type = json.value("type", nlohmann::json(int(APILib_ObjectID)));
  const nlohmann::json parameters = json.value("parameters", nlohmann::json::array());
  if (!type.is_number_integer() || !parameters.is_array()) {
    *error = file.string() + ": \"type\" must be a code and \"parameters\" a list";
    return false;
  }
  // The name is the folder's own; PARD.json is not asked for one.
  part->name = GS::UniString(folder.filename().string().c_str(), GS::CC_UTF8);
  part->type = static_cast<API_LibTypeID>(type.get<int>());
  // A file lacking these keys gives a placeable part that is no template, with a and b of 1.0.
  part->isPlaceable = json.value("placeable", true);
  part->isTemplate = json.value("template", false);
  part->a = json.value("a", 1.0);
  part->b = json.value("b", 1.0);
  part->library = library;
  part->folder = folder.string();
  part->params.reserve(parameters.size());
  for (const auto& entry : parameters) {
    Parameter parameter;
    if (!ParameterFromJson(entry, &parameter, error)) {
      *error = file.string() + ": " + *error;
      return false;
    }
    part->params.push_back(std::move(parameter));
  }
  return true;
}

bool ReadBelow(const fs::path& folder, int depth, const std::string& library, std::vector<LibPart>* parts,
               std::string* error) {
  // The root is depth 0, so folders at depth 16 are still listed and searching one at depth 17
  // fails.
  if (depth > MaxDepth) {
    *error = folder.string() + ": folders nested too deep";
    return false;
  }
  std::error_code ec;
  std::vector<fs::path> children;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Linked folders are left out, so a link back up the tree cannot send the walk in circles.
    if (it->is_directory(ec) && !it->is_symlink(ec)) children.push_back(it->path());
  }
  if (ec) {
    *error = folder.string() + ": " + ec.message();
    return false;
  }
  // Directory iteration has no set order; sorting makes the parts come out in the same order each
  // time.
  std::sort(children.begin(), children.end());
  for (const fs::path& child : children) {
    // Tested before each subfolder, so once 100000 parts are read, one more subfolder is refused
    // even if it holds no part.
    if (parts->size() >= MaxParts) {
      *error = folder.string() + ": too many parts";
      return false;
    }
    if (fs::exists(child / "PARD.json", ec)) {
      // Filled in place; if reading fails, the half-filled entry goes away with the local list in
      // ReadLibraryFolder.
      parts->emplace_back();
      if (!ReadPart(child, library, &parts->back(), error)) return false;
    } else if (!ReadBelow(child, depth + 1, library, parts, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool ReadLibraryFolder(const std::string& root, std::vector<LibPart>* parts, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    *error = root + ": not a folder";
    return false;
  }
  std::vector<LibPart> read;
  if (!ReadBelow(root, 0, root, &read, error)) return false;
  *parts = std::move(read);
  return true;
}

}  // namespace sim
