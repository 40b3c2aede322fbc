// Names and English descriptions of host result codes, for the report window and the debug output.
// Every text returned is a constant string that lives as long as the add-on; never null.
//
// Callers that report a failed host call write the place, a blank, then "*%d:%s:%s*" with
// the code, ErrorName (code) and ErrorDescription (code).
#pragma once
#include "GSRoot/Definitions.hpp"

// Short name of an API or file-layer code, a file-layer family name, or "UNKNOWN???".
const char* ErrorName(GSErrCode code);

// English one-line description; "This error code is not in the collection" for unknown codes.
const char* ErrorDescription(GSErrCode code);

// Name of an API code for the debug output, "???" for anything it does not know (it knows no
// file-layer codes or families).
const char* ApiErrorName(GSErrCode code);

// Writes "text: name" to the host's debug output (no line end) and beeps.
void DebugPrintApiError(const char* text, GSErrCode code);
