/*
 * Each reader parses into a local and copies it out last, so a caller's default survives text that
 * fails the parse or the finiteness check.
 */
#include "import/TextNumbers.hpp"

#include <cmath>

bool StringToDouble(const GS::UniString& text, double& out, GS::ToValueMode mode, GS::TrimWSMode wsMode) {
  double value = 0;
  if (!GS::strtovalue(text.ToUStr(), value, mode, wsMode) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool StringToInt(const GS::UniString& text, int& out, GS::ToValueMode mode, GS::TrimWSMode wsMode) {
  Int32 value = 0;
  if (!GS::strtovalue(text.ToUStr(), value, mode, wsMode)) return false;
  out = value;
  return true;
}
