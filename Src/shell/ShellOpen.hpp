// Opening documents and web addresses with the user's default program (xdg-open).
#pragma once
#include "InputOutput/Location.hpp"

// False when the file does not exist or the system did not accept the request.
bool OpenLocationWithShell(const IO::Location& location);
// A file path or a web address; the outcome is not looked at.
void ShellOpen(const GS::UniString& target);
bool FileExists(const IO::Location& location);
