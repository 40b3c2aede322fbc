/*
 * Passes a parameter's number, or each cell of its array, to the collector's length or finite
 * check according to its type.
 */
#include "sim/ParameterValues.hpp"

#include <cstring>

namespace sim {

void CheckParameterValues(const Parameter& parameter, UnmappableValues* values) {
  const bool length = parameter.typeID == APIParT_Length || parameter.typeID == APIParT_RealNum;
  if (!length && parameter.typeID != APIParT_Angle) return;
  const std::string_view name(parameter.name.Bytes());
  auto check = [&](double value, Int64 index) {
    if (length)
      values->Length(name, value, index);
    else
      values->Finite(name, value, index);
  };
  if (!parameter.IsArray()) {
    // Index -1 marks a single value, as array cells count from 0.
    check(parameter.real, -1);
    return;
  }
  // An array's cells as its handle held them, row by row.
  const std::string& bytes = parameter.arrayBytes;
  // Bytes short of a whole double at the end are skipped: 20 bytes give two cells.
  for (size_t i = 0; (i + 1) * sizeof(double) <= bytes.size(); ++i) {
    double cell;
    std::memcpy(&cell, bytes.data() + i * sizeof(double), sizeof cell);
    check(cell, Int64(i));
  }
}

void CheckParameterValues(const std::vector<Parameter>& parameters, UnmappableValues* values) {
  for (const Parameter& parameter : parameters) CheckParameterValues(parameter, values);
}

}  // namespace sim
