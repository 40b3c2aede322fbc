// The host's conversion cache of CHANSI2Unicode.
#pragma once
#include <string>

#include "GSRoot/Definitions.hpp"

namespace sim {

struct ConversionCache {
  bool held = false;
  std::string source;
  GS::CharacterCode code = GS::CC_Default;
  std::u16string units;
  int conversions = 0;  // texts converted since the cache was last released
};
ConversionCache& TheConversionCache();

}  // namespace sim
