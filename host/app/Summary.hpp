// What a person wants to see of the project after a session.
#pragma once
#include <string>

void PrintSummary(const std::string& out);
