// The host's debug output and system beep.
#pragma once
#include "GSRoot/Definitions.hpp"

GSROOT_DLL_EXPORT void DBPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
GSROOT_DLL_EXPORT void GSSysBeep();
