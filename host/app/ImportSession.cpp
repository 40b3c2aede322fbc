#include "ImportSession.hpp"

#include <filesystem>

namespace {

constexpr int ProjectList = 15;
constexpr int FirstCategoryColumn = 2;
constexpr int SurroundingsColumn = 10;
constexpr int FoundNotIncludedIcon = 32729;

nlohmann::json Dialog(int englishId, bool norwegian, const nlohmann::json& actions) {
  return {{"dialog", {{"id", englishId + (norwegian ? 20 : 0)}, {"actions", actions}}}};
}

}  // namespace

bool ImportSessionSteps(const ImportSessionOptions& options, const std::string& home, nlohmann::json* steps,
                        std::string* error) {
  namespace fs = std::filesystem;
  fs::path package = fs::absolute(options.package);
  std::error_code ec;
  if (!fs::is_regular_file(package, ec)) {
    *error = "no package " + options.package;
    return false;
  }
  std::string project = options.project.empty() ? package.stem().string() : options.project;
  if (!options.project.empty()) {
    fs::path copy = fs::path(home) / (options.project + ".zip");
    fs::create_directories(home, ec);
    fs::copy_file(package, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      *error = "cannot copy the package to " + copy.string() + ": " + ec.message();
      return false;
    }
    package = copy;
  }
  nlohmann::json pick = nlohmann::json::array();
  for (int column = FirstCategoryColumn; !options.asSettings && column <= SurroundingsColumn; ++column)
    pick.push_back({{"cell", ProjectList}, {"row", project}, {"column", column}, {"when_icon", FoundNotIncludedIcon}});
  pick.push_back({{"cell", ProjectList}, {"row", project}, {"column", 1}});
  pick.push_back({{"click", 1}});
  *steps = nlohmann::json::array({
      {{"menu", "#2"}},
      Dialog(32501, options.norwegian, {{{"click", 16}}}),
      {{"file", package.string()}},
      Dialog(32501, options.norwegian, pick),
      Dialog(32508, options.norwegian, {{{"click", 1}}}),
      // Yes, when the project already has a place that the package's georeference replaces.
      {{"dialog", {{"id", 32510 + (options.norwegian ? 20 : 0)}, {"optional", true}, {"actions", {{{"click", 1}}}}}}},
  });
  return true;
}
