// The host's reading of numbers from UTF-16 text, and its copy of UTF-16 texts.
#pragma once
#include "GSRoot/Definitions.hpp"

namespace GS {

// How much of the text must be the number.
enum ToValueMode : Int32 {
  WholeTextIsValue = 1  // the whole text, blanks aside, is the number
};

// What is done with blanks (space, tab, line ends, vertical tab, form feed) around the number.
enum TrimWSMode : Int32 {
  TrimWhiteSpace = 0  // blanks at either end are passed over
};

// Reads `text` as a decimal number: an optional sign, digits with an optional point (at least
// one digit in all), an optional exponent. A number beyond the double range reads as an
// infinity of its sign, one below it as zero. The whole-number form also needs a whole number
// within 32 bits. False, with `value` untouched, for anything else and for other modes.
GSROOT_DLL_EXPORT bool strtovalue(const uchar_t* text, double& value, ToValueMode mode, TrimWSMode wsMode);
GSROOT_DLL_EXPORT bool strtovalue(const uchar_t* text, Int32& value, ToValueMode mode, TrimWSMode wsMode);

// Copies the zero-terminated `source` with its terminator into `target`, which must hold it;
// answers `target`.
GSROOT_DLL_EXPORT uchar_t* ucscpy(uchar_t* target, const uchar_t* source);

}  // namespace GS
