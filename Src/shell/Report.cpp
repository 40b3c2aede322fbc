#include "shell/Report.hpp"

#include <cstdarg>

#include "ACAPI/Report.hpp"
#include "GSRoot/UniString.hpp"

void ReportMessage(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  ACAPI_WriteReportV(GS::UniString(format, GS::CC_Default), true, args);
  va_end(args);
}

std::string ReportPath(const IO::Location& location) {
  return location.ToDisplayText().ToCStr(0, GS::MaxUSize, GS::CC_Default).Get();
}
