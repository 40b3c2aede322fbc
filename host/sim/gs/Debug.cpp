#include "GSRoot/Debug.hpp"

#include <cstdarg>

#include "GSRoot/UniString.hpp"
#include "sim/Host.hpp"

void DBPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  sim::TheOutput().debug.push_back(GS::UniString::VPrintf(format, args).ToUtf8());
  va_end(args);
}

void GSSysBeep() { ++sim::TheOutput().beeps; }
