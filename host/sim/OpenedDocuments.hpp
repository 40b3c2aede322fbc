// Documents and addresses the add-on asked the system to open. The add-on opens them with the
// system's "xdg-open"; the host puts a recording stand-in of that program first on PATH, so no
// real program ever opens, and reads what it recorded into project.json "opened".
#pragma once
#include <string>
#include <vector>

namespace sim {

// Writes the recorder into `folder`/bin and puts that folder first on PATH; false when it cannot.
bool InstallOpenRecorder(const std::string& folder, std::string* error);
// What the recorder received, one text per call (its arguments joined by blanks).
std::vector<std::string> OpenedDocuments();

}  // namespace sim
