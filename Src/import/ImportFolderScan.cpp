/*
 * Finds out which importable files each project folder holds, and turns the chosen project into
 * the list of files to import. scan fills the projects from disk and presets their choices from
 * the saved settings; filter_user_selection later reads those choices, as they stand by then, and
 * builds user_selection without listing the folders again. Both work on the shared projects list,
 * so a scan has to come first.
 */
#include "import/ImportFolderScan.hpp"

#include <cstdio>

#include "import/FolderListing.hpp"
#include "shell/ErrorTexts.hpp"

namespace {

const char* const ModelsFolder = "3ds";
const char* const BaseMapFolder = "Basiskart";
const char* const BaseMapName = "Alle data.dxf";
const char* const SurroundingsFolder = "Visualiseringsterreng";
const char* const SurroundingsName = "Visualiseringsterreng_med_bygg.skp";

GS::UniString FolderText(const GS::UniString& importFolder, const std::string& project, const char* folder) {
  IO::Location location(importFolder);
  for (const char* name : {project.c_str(), ModelFolderName, folder}) {
    // A path that cannot be built lists nothing.
    if (location.AppendToLocal(IO::Name(name)) != NoError) return GS::UniString();
  }
  return location.ToDisplayText();
}

}  // namespace

// current points into projects, so it must not outlive the entries.
void import_folder_scan::clear() {
  projects.clear();
  current = nullptr;
  user_selection.clear();
  count = 0;
}

void import_folder_scan::scan() {
  clear();
  if (config == nullptr) return;
  folder_listing listing;
  listing.list_folders(config->user_import_folder);
  for (const auto& entry : listing.names) projects.push_back(import_project{entry.second});
  for (import_project& project : projects) ScanProject(project);
}

// One listing serves all three folders, since each list_files call drops the names of the one
// before. A saved choice is copied only for a file that is present.
void import_folder_scan::ScanProject(import_project& project) const {
  folder_listing listing;
  listing.list_files(FolderText(config->user_import_folder, project.name, ModelsFolder));
  for (int k = 0; k < CategoryCount; ++k) {
    bool present = listing.contains(ModelFileNames[k]) || (k == VegetationCategory && listing.contains(VegetationStandInName));
    if (!present) continue;
    project.found[k] = true;
    project.include[k] = config->ini_import[k];
  }
  listing.list_files(FolderText(config->user_import_folder, project.name, BaseMapFolder));
  if (listing.contains(BaseMapName)) {
    project.foundDxf = true;
    project.include2d = config->include_customs_2d;
  }
  listing.list_files(FolderText(config->user_import_folder, project.name, SurroundingsFolder));
  if (listing.contains(SurroundingsName)) {
    project.foundSkp = true;
    project.includeSkp = config->include_customs_surroundings;
  }
}

// After the first failed append the remaining names are skipped, so the message tells of that
// error, and the caller's location stays as it was.
bool import_folder_scan::ProjectFile(const import_project& project, std::initializer_list<const char*> names,
                                     IO::Location* file) {
  IO::Location location(config->user_import_folder);
  GSErrCode err = location.AppendToLocal(IO::Name(project.name.c_str()));
  for (const char* name : names) {
    if (err == NoError) err = location.AppendToLocal(IO::Name(name));
  }
  if (err == NoError) {
    *file = location;
    return true;
  }
  std::snprintf(message, sizeof message, "import_folder_scan::filter_user_selection() AppendToLocal *%d:%s:%s*", err,
                ErrorName(err), ErrorDescription(err));
  return false;
}

bool import_folder_scan::filter_user_selection() {
  message[0] = '\0';
  user_selection.clear();
  count = 0;
  current = nullptr;
  // The first selected project wins; further selected ones are ignored.
  for (import_project& project : projects) {
    if (project.selected) {
      current = &project;
      break;
    }
  }
  // Nothing selected is no failure: the answer is true with a count of 0 and an empty message.
  if (current == nullptr || config == nullptr) return true;

  const import_project& project = *current;
  UInt32 wanted = 0;
  for (int k = 0; k < CategoryCount; ++k) wanted += project.found[k] && project.include[k];
  // The base map counts whenever it exists, even if it is not wanted; it then gets an entry that
  // is not enabled. Two included models and an unwanted base map give 3 entries, the last one
  // disabled.
  wanted += project.foundDxf;
  wanted += project.foundSkp && project.includeSkp;
  if (wanted == 0) return true;
  // Sized once from the count above. The conditions below must match those of the count, or next
  // would run past the end or leave blank entries.
  user_selection.resize(wanted);
  count = wanted;

  UInt32 next = 0;
  for (int k = 0; k < CategoryCount; ++k) {
    if (!project.found[k] || !project.include[k]) continue;
    import_object& object = user_selection[next++];
    if (!ProjectFile(project, {ModelFolderName, ModelsFolder, ModelFileNames[k]}, &object.file)) return false;
    object.type = k;
    object.file = ModelFileToRead(object.file);
    object.enabled = true;
  }
  if (project.foundDxf) {
    import_object& object = user_selection[next++];
    if (!ProjectFile(project, {ModelFolderName, BaseMapFolder, BaseMapName}, &object.file)) return false;
    object.type = BaseMapCategory;
    object.enabled = project.include2d;
  }
  if (project.foundSkp && project.includeSkp) {
    import_object& object = user_selection[next++];
    if (!ProjectFile(project, {ModelFolderName, SurroundingsFolder, SurroundingsName}, &object.file)) return false;
    object.type = SurroundingsCategory;
    object.enabled = true;
  }
  return true;
}
