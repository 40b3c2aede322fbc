// One line in the host's report window.
#pragma once
#include <string>

#include "InputOutput/Location.hpp"

// printf-style; the format is taken in the system character code. The host's result is ignored:
// there is nowhere better to report a failure of the report window.
void ReportMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A file's place as reports name it: its display text in the host's default character code.
std::string ReportPath(const IO::Location& location);
