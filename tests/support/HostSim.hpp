// The built host program and other tools run as a person runs them, through the shell.
#pragma once
#include <string>

struct ShellRun {
  int exitCode;        // -1 where the program did not exit by itself
  std::string output;  // standard output and error
};

// An empty folder of the running test's own for what it runs to write, named `kind`.<test name>.
std::string FreshRunFolder(const std::string& kind);
// Runs `command` through the shell, its standard output and error kept.
ShellRun RunShell(const std::string& command);
// Runs the hostsim built beside the add-on with `arguments`, already quoted for the shell.
ShellRun RunHostSim(const std::string& arguments);
