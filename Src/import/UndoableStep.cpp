/*
 * Runs the body inside the host's undoable command; a flag set on entry tells a refused step from
 * a body that ran and failed.
 */
#include "import/UndoableStep.hpp"

#include "shell/ErrorTexts.hpp"
#include "shell/Report.hpp"

GSErrCode RunUndoableStep(const char* where, const char* title, const std::function<GSErrCode()>& body) {
  bool ran = false;
  GSErrCode err = ACAPI_CallUndoableCommand(title, [&] {
    ran = true;
    return body();
  });
  if (err != NoError && !ran)
    ReportMessage("Error point: TUNDREL / %s / the undoable step \"%s\" was refused *%d:%s:%s*", where, title, err,
                  ErrorName(err), ErrorDescription(err));
  return err;
}
