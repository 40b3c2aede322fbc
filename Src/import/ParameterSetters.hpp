// Writing one override into a library part's parameter record. Each setter answers whether
// it wrote the value; a refused value leaves the record as it was.
#pragma once
#include "ACAPI/LibraryParts.hpp"
#include "GSRoot/Array.hpp"
#include "GSRoot/UniString.hpp"

// A scalar that is not text.
bool SetAddParReal(API_AddParType& par, double value);
// A scalar text, cut to 255 units.
bool SetAddParString(API_AddParType& par, const GS::UniString& value);
// An array that is not text; every row as long as the first.
bool SetAddParNumArray(API_AddParType& par, const GS::Array<GS::Array<double>>& rows);
// A text array; every row as long as the first.
bool SetAddParStringArray(API_AddParType& par, const GS::Array<GS::Array<GS::UniString>>& rows);

// UTF-16 units of the strings laid out one after the other, each with a zero unit;
// -1 when that is more than an int holds.
int StringTableSize(const GS::Array<GS::Array<GS::UniString>>& rows);
