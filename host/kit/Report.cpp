#include "ACAPI/Report.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_WriteReportV(const GS::UniString& format, bool withDial, va_list args) {
  auto* fn = ACAPIKit::Find<ACAPI_WriteReport_Slot>();
  if (fn == nullptr) return NoError;  // the report window is optional: an empty slot is not a failure
  va_list copy;
  va_copy(copy, args);
  GSErrCode result = fn(ACAPIKit::Context(), format, withDial, &copy);
  va_end(copy);
  return result;
}

GSErrCode ACAPI_WriteReport(const GS::UniString& format, bool withDial, ...) {
  va_list args;
  va_start(args, withDial);
  GSErrCode result = ACAPI_WriteReportV(format, withDial, args);
  va_end(args);
  return result;
}
