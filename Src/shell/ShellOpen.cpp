#include "shell/ShellOpen.hpp"

#include "InputOutput/File.hpp"
#include "shell/Process.hpp"

namespace {

// The address goes to the program as one argument, whatever it holds. Some desktops keep the
// opener running as long as the viewer is open: it is not waited for.
bool OpenWithDefaultProgram(const GS::UniString& target) {
  return OS::SpawnDetached({"xdg-open", target.ToCStr(0, GS::MaxUSize, GS::CC_UTF8).Get()});
}

}  // namespace

bool FileExists(const IO::Location& location) {
  IO::File file(location, IO::File::Fail);
  return file.GetStatus() == NoError;
}

bool OpenLocationWithShell(const IO::Location& location) {
  if (!FileExists(location)) return false;
  return OpenWithDefaultProgram(location.ToDisplayText());
}

void ShellOpen(const GS::UniString& target) { OpenWithDefaultProgram(target); }
