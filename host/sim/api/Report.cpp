/*
 * Formats each report message with the caller's va_list and appends it as UTF-8 to the report in
 * TheOutput.
 */
#include "ACAPI/Report.hpp"

#include "sim/Host.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

GSErrCode WriteReport(API_Context, const GS::UniString& format, bool, va_list* args) {
  std::string narrow = format.ToUtf8();
  TheOutput().report.push_back(GS::UniString::VPrintf(narrow.c_str(), *args).ToUtf8());
  return NoError;
}

}  // namespace

SIM_SLOT(ACAPI_WriteReport, WriteReport)

}  // namespace sim
