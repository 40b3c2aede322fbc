// Starting programs: an argument vector handed to posix_spawn, never to a shell.
#pragma once
#include <string>
#include <vector>

#include "GSRoot/UniString.hpp"

namespace OS {

// Starts argv[0], searched on PATH, and waits for it; answers its exit status, -1 when it did
// not start or did not exit normally. A hidden program runs in a session of its own, with no
// terminal, reading nothing and writing nowhere.
int SpawnAndWait(const std::vector<std::string>& argv, bool hidden);

// Starts argv[0], searched on PATH, and returns as soon as it runs, without waiting for it to
// end; it runs as the child of a child that ends at once, so no zombie is left behind. False
// when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv);

// Blanks separate the arguments; double quotes group blanks into one argument, and two double
// quotes inside quotes stand for one.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

}  // namespace OS

// Runs the command line without a terminal and blocks until it ends; nothing is reported.
void RunCommandLineHidden(const GS::UniString& commandLine);
