// The stand-in host: its settings, its observable state and the project it writes out.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ACAPI/Exports.hpp"
#include "sim/JsonOut.hpp"

namespace sim {

// Registered by each part of the host: brings its state back to a fresh host with an empty project.
struct ResetHook {
  explicit ResetHook(std::function<void()> reset);
};
void Reset();

// Each part of the host writes its own keys of project.json: a large part as it walks its state,
// a small one as a value.
struct ProjectSection {
  ProjectSection(const char* key, std::function<void(JsonOut&)> write);
  ProjectSection(const char* key, std::function<nlohmann::json()> write);
};
// The whole project, walked once into `out`.
void WriteProjectJson(JsonOut& out);
nlohmann::json ProjectJson();
// The output folder, made with its parents when missing; false with a reason when it cannot be.
bool MakeFolder(const std::string& folder, std::string* error);
// Writes project.json and report.txt into `folder`; false with a reason, and neither file left
// half written, when it cannot.
bool WriteProject(const std::string& folder, std::string* error);

struct HostSettings {
  std::string language = "ENG";  // the application's language code
  std::string home;              // the folder that holds the special folders of the file system
};
HostSettings& Settings();

// The report window, the debug output and the beeps, in order.
struct Output {
  std::vector<std::string> report;
  std::vector<std::string> debug;
  int beeps = 0;
  int keepInMemoryCalls = 0;
  bool keptInMemory = false;
};
Output& TheOutput();

}  // namespace sim
