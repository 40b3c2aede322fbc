// The names of one folder's files, or of its subfolders: ascending, each once, and nothing
// from deeper levels.
#pragma once
#include <map>
#include <string>

#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"

// Where a package is unpacked before its folder gets the project's name: never a project, so
// folder listings pass it over.
constexpr const char* UnpackingFolderName = ".tundrel-unpacking";

// A symbolic link in `folder`: never listed nor deleted as a project, whatever it points to.
bool IsLinkEntry(const IO::Location& folder, const IO::Name& name);

class folder_listing {
public:
  void list_files(const GS::UniString& folderPath);
  void list_folders(const GS::UniString& folderPath);
  void clear();
  bool contains(const char* name) const;

  // Called by the folder walk for every entry of the listed folder.
  void on_file(const IO::Name& name);
  void on_folder(const IO::Name& name);

  bool wantFiles = false;
  bool wantFolders = false;
  // Each name as 8-bit text in the system's code page, ordered by that text read back.
  std::map<GS::UniString, std::string> names;

private:
  void enumerate(const GS::UniString& folderPath);
  void add_sorted(const IO::Name& name);
};
