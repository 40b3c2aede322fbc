#include "support/HostSim.hpp"

#include <sys/wait.h>

#include <cstdio>

ShellRun RunShell(const std::string& command) {
  ShellRun run{-1, ""};
  FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ShellRun RunHostSim(const std::string& arguments) {
  return RunShell("'" + std::string(TUNDREL_ADDON_DIR) + "/hostsim' " + arguments);
}
