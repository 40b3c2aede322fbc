// What the host takes as a value of the map: a coordinate, length or height that is finite and
// within 10^8 m of zero. No map comes near the bound; a value past it, a NaN or an infinity in a
// record is the add-on's fault.
#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include "ACAPI/APIdefs.hpp"

namespace sim {

inline constexpr double kMapValueBound = 1e8;  // metres

inline bool IsMapValue(double value) { return std::isfinite(value) && std::fabs(value) <= kMapValueBound; }

// The values of one record that break the rule, each named by its field; names are made only
// for the values found.
class UnmappableValues {
public:
  // A coordinate, length or height; `index` >= 0 names an entry of an array.
  void Length(std::string_view field, double value, Int64 index = -1) {
    if (!IsMapValue(value)) Found(field, value, index);
  }
  // An angle or another number that has no bound of its own but must be a number.
  void Finite(std::string_view field, double value, Int64 index = -1) {
    if (!std::isfinite(value)) Found(field, value, index);
  }
  bool Any() const { return count > 0; }
  // NoError when none was found; otherwise records a contract violation of `operation` naming
  // `subject` and the values, and answers `code`.
  GSErrCode Refuse(const char* operation, const std::string& subject, GSErrCode code = APIERR_BADPARS) const;

private:
  void Found(std::string_view field, double value, Int64 index);
  std::string listed;  // the first few, "pos.x = 1e+300"
  Int64 count = 0;
};

}  // namespace sim
