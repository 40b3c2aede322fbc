#include "sim/Host.hpp"

#include <filesystem>
#include <fstream>
#include <map>

namespace sim {
namespace {

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

std::map<std::string, std::function<nlohmann::json()>>& Sections() {
  static std::map<std::string, std::function<nlohmann::json()>> sections;
  return sections;
}

}  // namespace

ResetHook::ResetHook(std::function<void()> reset) { ResetHooks().push_back(std::move(reset)); }

void Reset() {
  for (auto& hook : ResetHooks()) hook();
}

ProjectSection::ProjectSection(const char* key, std::function<nlohmann::json()> write) {
  Sections()[key] = std::move(write);
}

nlohmann::json ProjectJson() {
  // The keys other tools rely on are always present, empty until a part of the host fills them.
  nlohmann::json project = {
      {"menus", nlohmann::json::array()},        {"report", nlohmann::json::array()},
      {"debug", nlohmann::json::array()},        {"undo_steps", nlohmann::json::array()},
      {"elements", nlohmann::json::array()},     {"attributes", {{"layers", nlohmann::json::array()},
                                                                 {"materials", nlohmann::json::array()}}},
      {"libraries", nlohmann::json::array()},    {"library_parts", nlohmann::json::array()},
      {"geolocation", nullptr},                  {"stories", nlohmann::json::array()},
      {"alerts", nlohmann::json::array()},       {"opened", nlohmann::json::array()},
      {"solid_links", nlohmann::json::array()}};
  for (const auto& [key, write] : Sections()) project[key] = write();
  return project;
}

bool WriteProject(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  std::ofstream json(folder + "/project.json", std::ios::binary);
  json << ProjectJson().dump(2) << "\n";
  std::ofstream report(folder + "/report.txt", std::ios::binary);
  for (const std::string& line : TheOutput().report) report << line << "\n";
  if (!json || !report) {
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
