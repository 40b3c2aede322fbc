// A program run in a process of its own: its wall time and its own peak resident memory.
#pragma once
#include <string>
#include <vector>

struct ChildMeasure {
  double seconds = 0;
  long peakKb = 0;  // the child's maximum resident set
  int status = -1;  // the exit code, -1 when it did not exit normally
};

// Standard output goes to /dev/null (the model reader's trace), standard error to `errorLog`.
ChildMeasure RunChild(const std::vector<std::string>& arguments, const std::string& errorLog);
