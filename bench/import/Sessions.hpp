// The sessions that take the import apart: the host started alone, the package unpacked, and the
// placement run on the unpacked project with a chosen set of categories.
#pragma once
#include <string>

enum class Categories { None, Models, BaseMap };

// A session script that opens Import offline Map, imports the package and cancels the list.
bool WriteUnpackSession(const std::string& path, const std::string& package, std::string* error);
// A session script that opens Import offline Map and cancels the list.
bool WriteStartSession(const std::string& path, std::string* error);
// A session script that confirms the project, already unpacked, with the categories the settings give.
bool WritePlacementSession(const std::string& path, const std::string& project, std::string* error);
// The user's import settings in `home`: the seven model categories, or the base map's drawing, or neither.
bool WriteUserSettings(const std::string& home, Categories categories, std::string* error);
