// Numbers in cells of outside text, read by the host's rules.
#pragma once
#include "GSRoot/TextValues.hpp"
#include "GSRoot/UniString.hpp"

// False, with `out` untouched, when the host does not read the text as a number, or reads one
// that is not finite (an overflow).
bool StringToDouble(const GS::UniString& text, double& out, GS::ToValueMode mode, GS::TrimWSMode wsMode);
// False, with `out` untouched, when the host does not read the text as a whole number.
bool StringToInt(const GS::UniString& text, int& out, GS::ToValueMode mode, GS::TrimWSMode wsMode);
