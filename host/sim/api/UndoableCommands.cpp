// Undoable steps: one at a time, each recorded with what it made or changed; nothing the step
// throws leaves the host's call.
#include "ACAPI/UndoableCommands.hpp"

#include <chrono>
#include <exception>

#include "sim/Checker.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

GSErrCode CallUndoableCommand(API_Context, const GS::UniString& title, const std::function<GSErrCode()>& command) {
  UndoHistory& undo = TheUndo();
  // Steps do not nest. While one is open it is the last in the history, which is why the message
  // can take its title from steps.back().
  if (undo.open) {
    RecordViolation("ACAPI_CallUndoableCommand", APIERR_NESTING,
                    "\"" + title.ToUtf8() + "\" called inside \"" + undo.steps.back().title + "\"");
    return APIERR_NESTING;
  }
  if (!command) return APIERR_BADPARS;
  // Recorded before the command runs, so that a nested call made from it finds this step.
  undo.steps.push_back(UndoStep{title.ToUtf8(), {}, NoError});
  undo.open = true;
  // This value stands if the command throws before it returns a result.
  GSErrCode result = APIERR_COMMANDFAILED;
  std::string thrown;
  const auto start = std::chrono::steady_clock::now();
  try {
    result = command();
  } catch (const std::exception& e) {
    thrown = e.what();
  } catch (...) {
    thrown = "an unknown exception";
  }
  // Reached after an exception too, since both handlers fall through to here; a step left open
  // would make every later call fail as nested.
  undo.open = false;
  undo.steps.back().seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!thrown.empty()) {
    result = APIERR_COMMANDFAILED;
    RecordViolation("ACAPI_CallUndoableCommand", result, "\"" + title.ToUtf8() + "\" threw " + thrown);
  }
  undo.steps.back().result = result;
  return result;
}

}  // namespace

SIM_SLOT(ACAPI_CallUndoableCommand, CallUndoableCommand)

}  // namespace sim
