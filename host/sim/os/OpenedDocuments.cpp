#include "sim/OpenedDocuments.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "sim/Host.hpp"

namespace sim {
namespace {

struct Recorder {
  std::string log;           // empty when none is installed
  std::string program;       // the recording xdg-open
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

// True while a process runs the recorder. The add-on does not wait for its opener, and the
// opener is no child of ours once the add-on let it go, so its process is looked for.
bool RecorderRunning(const std::string& program) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process may end while it is read: what was read so far is all there is.
    std::string bytes;
    int fd = ::open((entry.path() / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(got));
    if (fd >= 0) ::close(fd);
    // A zombie's command line is empty: it has ended.
    for (size_t at = 0, zero; (zero = bytes.find('\0', at)) != std::string::npos; at = zero + 1) {
      if (bytes.compare(at, zero - at, program) == 0) return true;
    }
  }
  return false;
}

}  // namespace

bool InstallOpenRecorder(const std::string& folder, std::string* error) {
  Recorder& recorder = TheRecorder();
  std::filesystem::path bin = std::filesystem::path(folder) / "bin";
  std::error_code ec;
  std::filesystem::create_directories(bin, ec);
  std::string log = (std::filesystem::path(folder) / "opened.log").string();
  std::filesystem::remove(log, ec);
  // Each call appends its process id, its argument count and its arguments, each ended by a NUL.
  // The openers run side by side, so they may append out of turn; their ids, given out in turn,
  // tell the order of the calls.
  std::string program = (bin / "xdg-open").string();
  std::ofstream script(program, std::ios::binary | std::ios::trunc);
  script << "#!/bin/sh\nprintf '%s\\0' \"$$\" \"$#\" \"$@\" >> " << ShellQuoted(log) << "\n";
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
  recorder.program = program;
  return true;
}

std::vector<std::string> OpenedDocuments() {
  std::vector<std::string> opened;
  if (TheRecorder().log.empty()) return opened;
  // What is still being recorded is waited for, a while at most.
  for (int k = 0; k < 2000 && RecorderRunning(TheRecorder().program); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(TheRecorder().log, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> fields;
  for (size_t at = 0, zero; (zero = bytes.find('\0', at)) != std::string::npos; at = zero + 1)
    fields.push_back(bytes.substr(at, zero - at));
  std::vector<std::pair<unsigned long, std::string>> calls;
  for (size_t k = 0; k + 1 < fields.size();) {
    unsigned long pid = std::strtoul(fields[k].c_str(), nullptr, 10);
    size_t count = std::strtoul(fields[k + 1].c_str(), nullptr, 10);
    std::string call;
    for (size_t a = 1; a <= count && k + 1 + a < fields.size(); ++a) call += (a > 1 ? " " : "") + fields[k + 1 + a];
    calls.emplace_back(pid, call);
    k += count + 2;
  }
  std::stable_sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& call : calls) opened.push_back(std::move(call.second));
  return opened;
}

static ResetHook forgetRecorder([] { TheRecorder().log.clear(); });
static ProjectSection openedSection("opened", [] { return nlohmann::json(OpenedDocuments()); });

}  // namespace sim
