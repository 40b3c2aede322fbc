#include "ACAPI/UndoableCommands.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& undoString, const std::function<GSErrCode()>& command) {
  return ACAPIKit::Call<ACAPI_CallUndoableCommand_Slot>(undoString, command);
}
