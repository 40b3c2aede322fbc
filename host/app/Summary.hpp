// What a person wants to see of the project after a session.
#pragma once
#include <string>

void PrintSummary(const std::string& out);
// One line: the folder, the files written there, the elements, the report's lines, and the
// contract violations and GDL errors, if any.
std::string ImportOutcomeLine(const std::string& out);
// The text followed by spaces up to `columns` characters (not bytes) of UTF-8.
std::string PaddedToColumns(const std::string& text, size_t columns);
