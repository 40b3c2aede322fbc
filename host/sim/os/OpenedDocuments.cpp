#include "sim/OpenedDocuments.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sim/Host.hpp"

namespace sim {
namespace {

struct Recorder {
  std::string log;           // empty when none is installed
  std::string originalPath;  // PATH before the first install
  bool pathSaved = false;
};
Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

bool InstallOpenRecorder(const std::string& folder, std::string* error) {
  Recorder& recorder = TheRecorder();
  std::filesystem::path bin = std::filesystem::path(folder) / "bin";
  std::error_code ec;
  std::filesystem::create_directories(bin, ec);
  std::string log = (std::filesystem::path(folder) / "opened.log").string();
  std::filesystem::remove(log, ec);
  // Each call appends its argument count and its arguments, each ended by a NUL.
  std::string program = (bin / "xdg-open").string();
  std::ofstream script(program, std::ios::binary | std::ios::trunc);
  script << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> " << ShellQuoted(log) << "\n";
  script.close();
  if (!script || ::chmod(program.c_str(), 0755) != 0) {
    *error = "cannot write the recording xdg-open into " + bin.string();
    return false;
  }
  if (!recorder.pathSaved) {
    const char* path = std::getenv("PATH");
    recorder.originalPath = path != nullptr ? path : "/usr/bin:/bin";
    recorder.pathSaved = true;
  }
  ::setenv("PATH", (bin.string() + ":" + recorder.originalPath).c_str(), 1);
  recorder.log = log;
  return true;
}

std::vector<std::string> OpenedDocuments() {
  std::vector<std::string> opened;
  if (TheRecorder().log.empty()) return opened;
  std::ifstream in(TheRecorder().log, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> fields;
  for (size_t at = 0, zero; (zero = bytes.find('\0', at)) != std::string::npos; at = zero + 1)
    fields.push_back(bytes.substr(at, zero - at));
  for (size_t k = 0; k < fields.size();) {
    size_t count = std::strtoul(fields[k].c_str(), nullptr, 10);
    std::string call;
    for (size_t a = 1; a <= count && k + a < fields.size(); ++a) call += (a > 1 ? " " : "") + fields[k + a];
    opened.push_back(call);
    k += count + 1;
  }
  return opened;
}

static ResetHook forgetRecorder([] { TheRecorder().log.clear(); });
static ProjectSection openedSection("opened", [] { return nlohmann::json(OpenedDocuments()); });

}  // namespace sim
