// The stand-in as a checker: what the add-on did that the real host refuses, and the undoable
// step that the project's changes must happen in.
#pragma once
#include <string>
#include <vector>

#include "ACAPI/APIdefs.hpp"
#include "sim/Memory.hpp"

namespace sim {

struct ContractViolation {
  std::string operation;
  GSErrCode code;  // what the host answered
  std::string detail;
};
// Tests fail while violations are left here; a test that provokes one takes it.
std::vector<ContractViolation>& TheViolations();
std::vector<ContractViolation> TakeViolations();
void RecordViolation(const std::string& operation, GSErrCode code, const std::string& detail);

struct UndoStep {
  std::string title;
  std::vector<API_Guid> elements;  // made or changed in the step, each once, in order
  GSErrCode result = NoError;
  double seconds = 0;  // the command's own run, for a benchmark's stage timings
  std::vector<bool> noted;  // by the element's place in the store, so that a large step checks each at once
};
struct UndoHistory {
  std::vector<UndoStep> steps;
  bool open = false;  // a step is running
};
UndoHistory& TheUndo();

// NoError inside a step; otherwise records the violation of `operation` and answers APIERR_NEEDSUNDOSCOPE.
GSErrCode RequireUndoStep(const char* operation);
// Notes an element made or changed by the running step; a guid that names no element is not noted.
void NoteInUndoStep(const API_Guid& guid);

std::string GuidText(const API_Guid& guid);

// Records the host memory handed out since `mark` and not taken back as a violation of `operation`
// (a command, a test, the unload); true when none is left.
bool CheckMemoryLeftSince(const std::string& operation, MemoryMark mark);

}  // namespace sim
