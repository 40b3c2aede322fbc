// The process's working folder, changed for the length of a scope and then restored.
#pragma once
#include <string>

namespace OS {

// Main thread only: the working folder belongs to the whole process.
class ScopedWorkingFolder {
public:
  explicit ScopedWorkingFolder(const std::string& folder);
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

  // False when the folder could not be entered; the working folder is then unchanged.
  bool Entered() const { return entered; }

private:
  int previous = -1;
  bool entered = false;
};

}  // namespace OS
