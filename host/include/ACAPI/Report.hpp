// The host's report window.
#pragma once
#include <cstdarg>

#include "ACAPI/Slots.hpp"

API_SLOT(ACAPI_WriteReport, GSErrCode(API_Context, const GS::UniString& format, bool withDial, va_list* args))

// One printf-style line in the report window; the format's %s arguments are narrow texts in the system code.
GSErrCode ACAPI_WriteReport(const GS::UniString& format, bool withDial, ...);
GSErrCode ACAPI_WriteReportV(const GS::UniString& format, bool withDial, va_list args);
