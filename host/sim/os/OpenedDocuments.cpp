#include "sim/OpenedDocuments.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "sim/Host.hpp"
#include "sim/WholeFile.hpp"

namespace sim {
namespace {

struct Recorder {
  std::string log;           // empty when none is installed
  int running[2] = {-1, -1};  // see OpenWatch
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

// Every opener the add-on starts inherits the write end of this pipe and holds it until it
// ends; the add-on does not wait for its openers, and they are no children of ours. With the
// host's own write end closed, the read end sees its end once the last of them has ended.
void OpenWatch(Recorder& recorder) {
  if (recorder.running[1] >= 0 || ::pipe(recorder.running) != 0) return;
  ::fcntl(recorder.running[0], F_SETFD, FD_CLOEXEC);
}

// What is still being recorded is waited for, ten seconds at most; then a fresh watch.
void WaitForOpeners(Recorder& recorder) {
  if (recorder.running[1] < 0) return;
  ::close(recorder.running[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watch{recorder.running[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&watch, 1, int(left.count())) == 0) break;
    char byte;
    ssize_t got = ::read(recorder.running[0], &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  ::close(recorder.running[0]);
  recorder.running[0] = recorder.running[1] = -1;
  OpenWatch(recorder);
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
  OpenWatch(recorder);
  return true;
}

std::vector<std::string> OpenedDocuments() {
  std::vector<std::string> opened;
  if (TheRecorder().log.empty()) return opened;
  WaitForOpeners(TheRecorder());
  std::string bytes;
  // No log: nothing was opened. A log that cannot be read lists what was read of it, and says why.
  if (const int failed = ReadWholeFile(TheRecorder().log, &bytes); failed != 0 && failed != ENOENT)
    std::fprintf(stderr, "cannot read the openers' log %s: %s\n", TheRecorder().log.c_str(), std::strerror(failed));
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
