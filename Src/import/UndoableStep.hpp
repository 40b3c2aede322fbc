// An undoable step of the placement run. The host may refuse a step before its body runs: the
// refusal is reported here, as a body that ran reports its own failures.
#pragma once
#include "ACAPI/UndoableCommands.hpp"

// Answers what the host answered for the step.
GSErrCode RunUndoableStep(const char* where, const char* title, const std::function<GSErrCode()>& body);
