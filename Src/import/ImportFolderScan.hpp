// The projects of the import folder, which files each holds, and the import objects of the one
// the user chose.
#pragma once
#include <string>
#include <vector>

#include "import/ImportObject.hpp"
#include "shell/TerrainImportIni.hpp"

// The folder of a project that holds every file the import reads.
constexpr const char* ModelFolderName = "3D-modell";

class import_project {
public:
  std::string name;  // the folder's name in the system's code page
  bool found[CategoryCount] = {};
  bool foundDxf = false;
  bool foundSkp = false;
  bool include[CategoryCount] = {};
  bool include2d = false;
  bool includeSkp = false;
  bool deleteMark = false;
  bool selected = false;
};

constexpr int ScanMessageChars = 8192;

class import_folder_scan {
public:
  import_folder_scan() = default;
  ~import_folder_scan() { clear(); }
  import_folder_scan(const import_folder_scan&) = delete;
  import_folder_scan& operator=(const import_folder_scan&) = delete;

  // Lists the import folder's projects, in ascending name order, and the files each holds.
  void scan();
  // The objects of the first selected project: its included models in category order, the base
  // map whenever it is there, then the surroundings. False after a failed path step, with
  // `message` saying which; the caller reports it and places nothing.
  bool filter_user_selection();
  void clear();

  terrain_import_ini* config = nullptr;  // not owned
  std::vector<import_project> projects;
  import_project* current = nullptr;  // after filter_user_selection, the chosen project
  char message[ScanMessageChars] = {};
  std::vector<import_object> user_selection;
  UInt32 count = 0;

private:
  void ScanProject(import_project& project) const;
  // The import folder, the project and the names below it; false, with `message` set, when a step fails.
  bool ProjectFile(const import_project& project, std::initializer_list<const char*> names, IO::Location* file);
};
