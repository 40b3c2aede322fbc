/*
 * Gathers the bad values of one record into a single text, which Refuse reports as one violation.
 */
#include "sim/MapValue.hpp"

#include <cstdio>

#include "sim/Checker.hpp"

namespace sim {

namespace {
constexpr Int64 kListed = 5;  // values named in a violation; the count gives the rest
}

void UnmappableValues::Found(std::string_view field, double value, Int64 index) {
  // The count rises past the limit too, so that Refuse can tell the rest: seven found values give
  // five listed "and 2 more".
  if (count++ >= kListed) return;
  char number[32];
  std::snprintf(number, sizeof number, "%g", value);
  if (!listed.empty()) listed += ", ";
  listed += field;
  if (index >= 0) listed += "[" + std::to_string(index) + "]";
  listed += std::string(" = ") + number;
}

GSErrCode UnmappableValues::Refuse(const char* operation, const std::string& subject, GSErrCode code) const {
  if (count == 0) return NoError;
  std::string detail = subject + ": " + listed;
  if (count > kListed) detail += " and " + std::to_string(count - kListed) + " more";
  detail += ", not a value a map can hold";
  RecordViolation(operation, code, detail);
  return code;
}

}  // namespace sim
