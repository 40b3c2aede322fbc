// The ready-made session of `hostsim import`: a package imported through Import offline Map; and
// the project's stories as a session script sets them.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

struct ImportSessionOptions {
  std::string package;  // the .zip the user chooses
  std::string project;  // the project's name, the package's file name up to its last dot when empty
  bool norwegian = false;
  bool asSettings = false;  // leave the includes as the settings give them
};

// The user's steps: Import, choose the package, click the cell of every category the package has
// that the settings leave out (unless `asSettings`), select the project, OK in both dialogs.
// With a project name, the package is chosen as a copy under that name in `home`; false when
// that copy cannot be made.
bool ImportSessionSteps(const ImportSessionOptions& options, const std::string& home, nlohmann::json* steps,
                        std::string* error);

// A session's `{"stories": {"first": -1, "active": 1, "list": [{"name": "...", "level": -3}, ...]}}`:
// the project's stories replaced by the list, the first with index `first` (0 when left out), and
// story `active` (`first` when left out) made the active one. False, with the reason, for a body
// the host could not keep; the stories are then left as they were.
bool SetStoriesFromSession(const nlohmann::json& body, std::string* error);
