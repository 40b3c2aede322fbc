// Undoable steps: every change of the project's elements happens inside one.
#pragma once
#include <functional>

#include "ACAPI/Slots.hpp"

API_SLOT(ACAPI_CallUndoableCommand,
         GSErrCode(API_Context, const GS::UniString& undoString, const std::function<GSErrCode()>& command))

// Runs `command` as one step named `undoString` and answers its result. Steps do not nest.
GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& undoString, const std::function<GSErrCode()>& command);
