/*
 * Runs programs through popen and turns their wait status into an exit code. RunHostSim is
 * RunShell with the program's path in front, and also fails the test when a signal ended it.
 */
#include "support/HostSim.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

std::string FreshRunFolder(const std::string& kind) {
  // Call this only while a test runs: current_test_info() is null outside one.
  const std::string folder = std::string(TUNDREL_TEST_TMP) + "/" + kind + "." +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

ShellRun RunShell(const std::string& command) {
  ShellRun run{-1, ""};
  // The parentheses make the redirection cover the whole of a command such as `a; b`, not just its
  // last part.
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
  ShellRun run = RunShell("'" + std::string(TUNDREL_ADDON_DIR) + "/hostsim' " + arguments);
  // The shell gives 128 and the signal for a program the system stopped: hostsim never means to.
  if (run.exitCode > 128) ADD_FAILURE() << "hostsim " << arguments << " ended by signal " << run.exitCode - 128 << ":\n" << run.output;
  return run;
}
