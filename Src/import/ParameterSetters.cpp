/*
 * Writes a number, a text or an array of either into one parameter record of a library part. Each
 * setter first checks that the record is of its kind, and the array setters also that the rows
 * form a rectangle. They then fill a new handle completely and let ReplaceArray swap it in
 * together with its dimensions, so value and dimensions change as one.
 */
#include "import/ParameterSetters.hpp"

#include <cstdint>
#include <cstring>

#include "GSRoot/MemoryManager.hpp"

namespace {

constexpr USize MaxTextUnits = 255;  // and the terminator

bool IsHighSurrogate(GS::UniChar unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Rows and columns of an array that the record can hold: at least one row, all rows alike.
template <class T>
bool ArrayShape(const GS::Array<GS::Array<T>>& rows, Int32* rowCount, Int32* columnCount) {
  // The first row sets the column count, so there must be one before rows[0] is read. Rows of 3, 3
  // and 2 values are refused; rows that are all empty pass with 0 columns.
  if (rows.IsEmpty() || rows.GetSize() > INT32_MAX || rows[0].GetSize() > INT32_MAX) return false;
  USize columns = rows[0].GetSize();
  for (const GS::Array<T>& row : rows) {
    if (row.GetSize() != columns) return false;
  }
  *rowCount = static_cast<Int32>(rows.GetSize());
  *columnCount = static_cast<Int32>(columns);
  return true;
}

// The new value is complete before the old one goes, so a failed allocation changes nothing.
void ReplaceArray(API_AddParType& par, GSHandle array, Int32 rows, Int32 columns) {
  // The record owns its array handle: the old one is freed here and the new one belongs to the
  // record from now on.
  BMKillHandle(&par.value.array);
  par.value.array = array;
  par.dim1 = rows;
  par.dim2 = columns;
}

}  // namespace

bool SetAddParReal(API_AddParType& par, double value) {
  // Numeric types share the real field, so a pen number of 5 is stored as 5.0.
  if (par.typeMod != API_ParSimple || par.typeID == APIParT_CString) return false;
  par.value.real = value;
  return true;
}

bool SetAddParString(API_AddParType& par, const GS::UniString& value) {
  if (par.typeMod != API_ParSimple || par.typeID != APIParT_CString) return false;
  USize length = value.GetLength() < MaxTextUnits ? value.GetLength() : MaxTextUnits;
  // A cut never leaves half of a surrogate pair behind.
  if (length < value.GetLength() && IsHighSurrogate(value[length - 1])) --length;
  // Clearing the whole field supplies the terminator and leaves nothing of a longer earlier text.
  std::memset(par.value.uStr, 0, sizeof(par.value.uStr));
  std::memcpy(par.value.uStr, value.ToUStr(), length * sizeof(GS::UniChar));
  return true;
}

bool SetAddParNumArray(API_AddParType& par, const GS::Array<GS::Array<double>>& rows) {
  Int32 rowCount = 0;
  Int32 columnCount = 0;
  if (par.typeMod != API_ParArray || par.typeID == APIParT_CString || !ArrayShape(rows, &rowCount, &columnCount))
    return false;
  GSHandle array = BMAllocateHandle(GSSize(rowCount) * columnCount * GSSize(sizeof(double)), ALLCLEAR, 0);
  if (array == nullptr) return false;
  // Rows lie one after the other without gaps: with 2 rows of 3 columns, the second row starts at
  // value 3.
  auto* values = reinterpret_cast<double*>(*array);
  for (const GS::Array<double>& row : rows) {
    if (!row.IsEmpty()) std::memcpy(values, row.GetContent(), row.GetSize() * sizeof(double));
    values += row.GetSize();
  }
  ReplaceArray(par, array, rowCount, columnCount);
  return true;
}

bool SetAddParStringArray(API_AddParType& par, const GS::Array<GS::Array<GS::UniString>>& rows) {
  Int32 rowCount = 0;
  Int32 columnCount = 0;
  if (par.typeMod != API_ParArray || par.typeID != APIParT_CString || !ArrayShape(rows, &rowCount, &columnCount))
    return false;
  // The size is computed by the same rule as the copy below, length plus one for each string, so
  // the copy ends exactly at the handle's end.
  int units = StringTableSize(rows);
  if (units < 0) return false;
  GSHandle array = BMAllocateHandle(GSSize(units) * GSSize(sizeof(GS::UniChar)), ALLCLEAR, 0);
  if (array == nullptr) return false;
  auto* out = reinterpret_cast<GS::UniChar*>(*array);
  for (const GS::Array<GS::UniString>& row : rows) {
    for (const GS::UniString& text : row) {
      std::memcpy(out, text.ToUStr(), text.GetLength() * sizeof(GS::UniChar));
      out += text.GetLength() + 1;  // the zero unit is already there
    }
  }
  ReplaceArray(par, array, rowCount, columnCount);
  return true;
}

int StringTableSize(const GS::Array<GS::Array<GS::UniString>>& rows) {
  UInt64 units = 0;
  for (const GS::Array<GS::UniString>& row : rows) {
    for (const GS::UniString& text : row) {
      // The strings "ab" and "" take 3 + 1 = 4 units. The sum is 64 bits wide and checked after
      // each string, so it passes the int limit without wrapping and is caught there.
      units += UInt64(text.GetLength()) + 1;
      if (units > INT32_MAX) return -1;
    }
  }
  return static_cast<int>(units);
}
