// Reads the wanted columns of a comma-separated file whose first line names them.
#pragma once
#include "GSRoot/Array.hpp"
#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"

using CsvRows = GS::Array<GS::Array<GS::UniString>>;

// Appends one row per data line, the cells in the order of `wanted`; a line without the cell of
// a wanted column gives a shorter row. False, with a report written, when the file is not
// readable, its header is not UTF-8, or a wanted column is missing; then nothing is appended.
bool ReadCsv(const IO::Location& file, const GS::Array<GS::UniString>& wanted, CsvRows& rows);
