/*
 * Builds the JSON steps that play a user importing a package, and turns a script's stories body
 * into the host's stories. Both functions give the reason for a refusal in `error` and return
 * false. Each sets its result, `*steps` or sim::TheStories(), only after its checks have passed,
 * so a refusal leaves the old value in place.
 */
#include "ImportSession.hpp"

#include <cmath>
#include <filesystem>

#include "sim/Stories.hpp"

namespace {

constexpr int ProjectList = 15;
constexpr int FirstCategoryColumn = 2;
constexpr int SurroundingsColumn = 10;
constexpr int FoundNotIncludedIcon = 32729;

// A Norwegian dialog's id lies 20 above the English one: 32501 becomes 32521.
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
    // `ec` is not tested here because copy_file sets it anew, and fails by itself when the folder
    // could not be made.
    fs::create_directories(home, ec);
    fs::copy_file(package, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      *error = "cannot copy the package to " + copy.string() + ": " + ec.message();
      return false;
    }
    package = copy;
  }
  nlohmann::json pick = nlohmann::json::array();
  // With `asSettings` the condition is false at once and no category click is added; otherwise
  // there are nine, for columns 2 to 10.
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

bool SetStoriesFromSession(const nlohmann::json& body, std::string* error) {
  auto index = [&](const char* key, Int16 fallback, Int16* out) {
    if (!body.contains(key)) {
      *out = fallback;
      return true;
    }
    const nlohmann::json& value = body[key];
    // The type is tested first, since get() would quietly turn 1.5 into 1. The range is tested as
    // long long, before the narrowing to Int16 could change a value such as 40000.
    if (!value.is_number_integer() || value.get<long long>() < -32768 || value.get<long long>() > 32767) {
      *error = std::string("the stories' \"") + key + "\" is not a story index: " + value.dump();
      return false;
    }
    *out = Int16(value.get<int>());
    return true;
  };
  if (!body.is_object() || !body.contains("list") || !body["list"].is_array() || body["list"].empty()) {
    *error = "the stories step needs a \"list\" of at least one story: " + body.dump();
    return false;
  }
  sim::Stories stories;
  if (!index("first", 0, &stories.first)) return false;
  for (const nlohmann::json& story : body["list"]) {
    // The order matters: contains() and the finite test are reached only once the story is an
    // object and its level a number, so get<double>() cannot throw.
    if (!story.is_object() || !story.contains("level") || !story["level"].is_number() ||
        !std::isfinite(story["level"].get<double>()) || (story.contains("name") && !story["name"].is_string())) {
      *error = "a story is an object with a \"level\" in metres and an optional \"name\": " + story.dump();
      return false;
    }
    stories.stories.push_back(sim::Story{story.value("name", ""), story["level"].get<double>()});
  }
  // Added as Int32, so the sum cannot wrap. With `first` 32766, two stories end at 32767 and pass;
  // three would end at 32768 and are refused.
  if (Int32(stories.first) + Int32(stories.stories.size()) - 1 > 32767) {
    *error = "the stories' indices pass 32767: " + body.dump();
    return false;
  }
  // Read after the list, because its fallback is `first` and the check below needs the stories in
  // place.
  if (!index("active", stories.first, &stories.active)) return false;
  if (!stories.Exists(stories.active)) {
    *error = "the active story " + std::to_string(stories.active) + " is not in the list: " + body.dump();
    return false;
  }
  sim::TheStories() = stories;
  return true;
}
