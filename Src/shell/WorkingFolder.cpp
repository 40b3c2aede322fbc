#include "shell/WorkingFolder.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace OS {

ScopedWorkingFolder::ScopedWorkingFolder(const std::string& folder) {
  previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (previous < 0) return;
  entered = chdir(folder.c_str()) == 0;
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
  if (previous < 0) return;
  // Nothing better can be done when the old folder is gone.
  if (entered) (void)!fchdir(previous);
  close(previous);
}

}  // namespace OS
