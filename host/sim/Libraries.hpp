// The project's active libraries. The embedded library is a folder inside the home folder; the
// parts of every other library are read from its folder and registered when it is first added.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "ACAPI/Libraries.hpp"

namespace sim {

struct ActiveLibrary {
  std::string path;  // empty for the embedded library, whose folder follows the home folder
  API_LibraryTypeID type = API_LocalLibrary;
};

struct LibraryRefusal {
  std::string operation;
  std::string reason;
};

class Libraries {
public:
  Libraries();
  // The embedded library's folder, made when missing.
  std::string EmbeddedPath() const;
  std::string PathOf(const ActiveLibrary& library) const;
  bool IsActive(const std::string& path) const;
  // Whether `path` lies inside an active library's folder.
  bool IsInsideActive(const std::string& path) const;
  // Reads the folder's parts and registers them, once per folder; false with a reason when the
  // folder is not a library.
  bool Load(const std::string& path, std::string* error);
  // Refuses with the host's code and keeps the reason for project.json.
  GSErrCode Refuse(const char* operation, const std::string& reason, GSErrCode code);

  std::vector<ActiveLibrary> active;
  std::vector<LibraryRefusal> refusals;

private:
  std::set<std::string> loaded;
};
Libraries& TheLibraries();

}  // namespace sim
