/*
 * Holds the registries through which parts of the host plug in: static ResetHook and
 * ProjectSection objects add their callbacks during static initialization. Reset runs the hooks,
 * and WriteProjectJson merges the sections with the empty defaults into one object. That same walk
 * feeds either a JSON value in memory or project.json on disk, next to which WriteProject puts the
 * report text.
 */
#include "sim/Host.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include "sim/NumberText.hpp"

namespace sim {
namespace {

// A function-local static exists from its first call, so static objects in other source files can
// register whatever the order of initialization.
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

std::map<std::string, std::function<void(JsonOut&)>>& Sections() {
  static std::map<std::string, std::function<void(JsonOut&)>> sections;
  return sections;
}

// The keys other tools rely on are always present, empty until a part of the host fills them.
const std::map<std::string, nlohmann::json>& EmptySections() {
  static const std::map<std::string, nlohmann::json> empty = {
      {"menus", nlohmann::json::array()},        {"report", nlohmann::json::array()},
      {"debug", nlohmann::json::array()},        {"undo_steps", nlohmann::json::array()},
      {"elements", nlohmann::json::array()},     {"attributes", {{"layers", nlohmann::json::array()},
                                                                 {"materials", nlohmann::json::array()}}},
      {"libraries", nlohmann::json::array()},    {"library_parts", nlohmann::json::array()},
      {"geolocation", nullptr},                  {"stories", nlohmann::json::array()},
      {"alerts", nlohmann::json::array()},       {"opened", nlohmann::json::array()},
      {"solid_links", nlohmann::json::array()}};
  return empty;
}

}  // namespace

ResetHook::ResetHook(std::function<void()> reset) { ResetHooks().push_back(std::move(reset)); }

// Hooks run in order of registration, which is unspecified across source files, so none may rely
// on another having run.
void Reset() {
  for (auto& hook : ResetHooks()) hook();
}

// A second registration under the same key replaces the first.
ProjectSection::ProjectSection(const char* key, std::function<void(JsonOut&)> write) {
  Sections()[key] = std::move(write);
}

ProjectSection::ProjectSection(const char* key, std::function<nlohmann::json()> write)
    : ProjectSection(key, [write = std::move(write)](JsonOut& out) { out.Value(write()); }) {}

void WriteProjectJson(JsonOut& out) {
  out.BeginObject();
  auto section = Sections().begin();
  auto empty = EmptySections().begin();
  // Both lists are in key order: merged, every key once, a written section before its empty value.
  while (section != Sections().end() || empty != EmptySections().end()) {
    // With only "debug" registered, "alerts" and "attributes" sort before it and get their empty
    // values; at "debug" the keys are equal, so both iterators advance and the key appears once.
    if (empty == EmptySections().end() || (section != Sections().end() && section->first <= empty->first)) {
      if (empty != EmptySections().end() && empty->first == section->first) ++empty;
      out.Key(section->first);
      section->second(out);
      ++section;
    } else {
      out.Field(empty->first, empty->second);
      ++empty;
    }
  }
  out.EndObject();
}

nlohmann::json ProjectJson() {
  JsonBuilder project;
  WriteProjectJson(project);
  return std::move(project.Result());
}

// A folder that already exists is no error; the error text is set only on failure.
bool MakeFolder(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) *error = "cannot create " + folder + ": " + ec.message();
  return !ec;
}

bool WriteProject(const std::string& folder, std::string* error) {
  if (!MakeFolder(folder, error)) return false;
  const std::string jsonPath = folder + "/project.json";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> json(std::fopen(jsonPath.c_str(), "wb"), std::fclose);
  bool jsonWritten = false;
  if (json) {
    try {
      JsonFileWriter writer(json.get());
      WriteProjectJson(writer);
      // The file is released before fclose, so the pointer cannot close it twice; if an earlier
      // step fails, it still owns the file. The result of fclose counts, since buffered bytes may
      // fail to reach the disk only then.
      jsonWritten = writer.Flush() && std::fputc('\n', json.get()) != EOF && std::fclose(json.release()) == 0;
    } catch (const std::exception& e) {
      // A value the file cannot hold (text that is no UTF-8): no file rather than half of one.
      json.reset();
      RemoveHalfWritten(jsonPath);
      *error = "cannot write " + jsonPath + ": " + e.what();
      return false;
    }
  }
  // Half a file is worse than none.
  if (!jsonWritten) {
    // Closes the file before its removal; does nothing if it never opened or was already released.
    json.reset();
    RemoveHalfWritten(jsonPath);
  }
  const std::string reportPath = folder + "/report.txt";
  std::ofstream report(reportPath, std::ios::binary);
  for (const std::string& line : TheOutput().report) report << line << "\n";
  // Closing flushes, so a late write failure shows in the stream state tested next.
  report.close();
  if (!report) RemoveHalfWritten(reportPath);
  if (!jsonWritten || !report) {
    *error = "cannot write the project into " + folder;
    return false;
  }
  return true;
}

HostSettings& Settings() {
  static HostSettings settings;
  return settings;
}

Output& TheOutput() {
  static Output output;
  return output;
}

static ResetHook clearOutput([] { TheOutput() = Output{}; });
static ProjectSection reportSection("report", [] { return nlohmann::json(TheOutput().report); });
static ProjectSection debugSection("debug", [] { return nlohmann::json(TheOutput().debug); });

}  // namespace sim
