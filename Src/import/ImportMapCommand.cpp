// Import offline Map: the project list again and again until the user cancels or confirms a
// project; from it a package can be unpacked or projects deleted.
#include "import/ImportMapCommand.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "ACAPI/Environment.hpp"
#include "InputOutput/FileSystem.hpp"
#include "InputOutput/Folder.hpp"
#include "Tundrel/Commands.hpp"
#include "import/FolderListing.hpp"
#include "import/ImportDialogs.hpp"
#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "import/PlacementPreparation.hpp"
#include "import/Unpacking.hpp"
#include "shell/FileChooser.hpp"
#include "shell/HostHeap.hpp"
#include "shell/Language.hpp"
#include "shell/Report.hpp"

namespace {

// The English dialog id is turned into the id for the language in use, and the resources come from
// the module's own file. The dialog is modal, so the data that `userData` points to may live on
// the caller's stack.
short ShowDialog(short englishId, DGDialCallBack callback, DGUserData userData) {
  GSResModule module = ACAPI_GetOwnResModule();
  return DGModalDialog(module, LanguageDialogId(englishId), module, callback, userData);
}

// Compares with the list as last scanned, not with the disk; ImportPackage asks the disk as well.
bool IsListed(const import_folder_scan& scan, const GS::UniString& name) {
  for (const import_project& project : scan.projects) {
    if (GS::UniString(project.name.c_str()) == name) return true;
  }
  return false;
}

// A chosen package becomes a new project folder; the next showing of the list has it.
void ImportPackage(const import_folder_scan& scan) {
  IO::Location package;
  ChooseZipFile(package);
  // No package was chosen: nothing is reported, and the command shows the project list again.
  if (package.IsEmpty()) return;
  GS::UniString name = ProjectNameOfPackage(package);
  // The name is tested before it becomes part of a path. An empty text means that no problem was
  // found.
  GS::UniString problem = ProjectNameProblem(name);
  if (!problem.IsEmpty()) {
    ReportMessage("Error point: TUNDREL / MenuImportMap() / %s", problem.ToCStr().Get());
    return;
  }
  // `project` starts as a copy of the import folder and gets the name appended in the test below;
  // `importFolder` stays the parent that the unpacking needs.
  IO::Location importFolder(scan.config->user_import_folder), project = importFolder;
  // The disk is asked too, because the list holds the state of the last scan: a folder made since
  // then, or a plain file of that name, also stops the import.
  if (IsListed(scan, name) || (project.AppendToLocal(IO::Name(name)) == NoError && IO::fileSystem.Exists(project))) {
    ShowDialog(ImportDialogId::ImportError, ImportErrorDialogCallback, 0);
    return;
  }
  GS::UniString failure;
  if (!UnpackPackage(package, importFolder, name, UnpackLimits{}, &failure))
    ReportMessage("Error point: TUNDREL / MenuImportMap() / unpacking \"%s\" / %s",
                  ReportPath(package).c_str(), failure.ToCStr().Get());
}

void DeleteMarkedProjects(import_folder_scan& scan) {
  short dialogId = LanguageDialogId(ImportDialogId::DeleteProjects);
  Int32 result = 0;
  // `data` holds the addresses of `dialogId` and `result`, so the values assigned to them further
  // down reach the error dialog through the same record.
  ImportDialogData data{&scan, &dialogId, &result};
  ShowDialog(ImportDialogId::DeleteProjects, DeleteProjectsDialogCallback, reinterpret_cast<DGUserData>(&data));
  // Anything but 1 leaves every folder in place.
  if (result != 1) return;
  result = 0;  // from here the number of folders that could not be deleted
  const IO::Location importLocation(scan.config->user_import_folder);
  IO::Folder importFolder(importLocation, IO::Folder::Fail);
  for (const import_project& project : scan.projects) {
    if (!project.deleteMark) continue;
    // A folder that became a link since the list was shown is not deleted: that would reach
    // whatever it points to.
    const IO::Name name(project.name.c_str());
    // The link test comes first, so a link never reaches Delete. A link and a failed deletion both
    // count, and the loop goes on: with three marked projects, one a link and one that fails, the
    // third is deleted and `result` is 2.
    if (IsLinkEntry(importLocation, name) ||
        importFolder.Delete(name, IO::Folder::DefaultSafety, IO::Folder::Allow) != NoError)
      ++result;
  }
  if (result == 0) return;
  dialogId = LanguageDialogId(ImportDialogId::DeleteError);
  ShowDialog(ImportDialogId::DeleteError, DeleteErrorDialogCallback, reinterpret_cast<DGUserData>(&data));
}

// Looks at what was found, not at what is included, so a project whose files the user has all
// switched off does not count as empty.
bool HoldsAnyFile(const import_project& project) {
  return std::find(std::begin(project.found), std::end(project.found), true) != std::end(project.found) ||
         project.foundDxf || project.foundSkp;
}

// The names at the top of the project's folder, folders with a '/' after them; a long list ends
// with the count of the rest.
std::string TopOfFolder(const GS::UniString& folder) {
  // With 12 names the text lists the first ten and ends with " and 2 more". Folders come before
  // files, so files are the first to be cut off.
  constexpr size_t ListedNames = 10;
  std::vector<std::string> names;
  folder_listing listing;
  listing.list_folders(folder);
  for (const auto& entry : listing.names) names.push_back("\"" + entry.second + "/\"");
  listing.list_files(folder);
  for (const auto& entry : listing.names) names.push_back("\"" + entry.second + "\"");
  if (names.empty()) return "nothing";
  std::string text;
  for (size_t k = 0; k < names.size() && k < ListedNames; ++k) text += (k == 0 ? "" : ", ") + names[k];
  if (names.size() > ListedNames) text += " and " + std::to_string(names.size() - ListedNames) + " more";
  return text;
}

// A package zipped a folder too high, or not a map package at all, would import nothing in silence.
void ReportNothingToImport(const import_folder_scan& scan, const import_project& project) {
  IO::Location folder(scan.config->user_import_folder);
  if (folder.AppendToLocal(IO::Name(project.name.c_str())) != NoError) return;
  const GS::UniString path = folder.ToDisplayText();
  ReportMessage("Error: the project \"%s\" has no file to import: its files are expected in the folder \"%s\" "
                "inside %s, which holds at its top: %s",
                project.name.c_str(), ModelFolderName, ReportPath(folder).c_str(), TopOfFolder(path).c_str());
}

// The package's georeference into the project, asking first when it replaces the project's place.
void WriteGeoLocation(Importer& importer) {
  // ReadGeoLocation must run first: it fills the importer's `geoLocation` and `hasGeoLocation`,
  // which ApplyGeoLocation then uses.
  bool alreadyLocated = false;
  if (importer.ReadGeoLocation(&alreadyLocated) != NoError) return;
  if (alreadyLocated) {
    Int32 answer = 0;
    ShowDialog(ImportDialogId::OverwriteConfirmation, OverwriteConfirmationDialogCallback,
               reinterpret_cast<DGUserData>(&answer));
    // `answer` starts at 0, so the project's place is replaced only when the dialog sets 1.
    if (answer != 1) return;
  }
  importer.ApplyGeoLocation();
}

// The confirmed project, through its import settings, into the open project.
void ImportProject(import_folder_scan& scan, terrain_import_ini& settings, short selectedRow) {
  // List rows count from 1; 0 means that no row was selected.
  if (selectedRow <= 0) return;
  for (import_project& project : scan.projects) project.deleteMark = false;
  // This call sets `current`, `user_selection` and `count`, so none of them is read before it.
  if (!scan.filter_user_selection()) {
    ReportMessage("Error point: TUNDREL / MenuImportMap() / %s", scan.message);
    return;
  }
  // Must precede the next test, which returns without a message when there are no objects.
  if (scan.current != nullptr && !HoldsAnyFile(*scan.current)) ReportNothingToImport(scan, *scan.current);
  if (scan.count == 0 || scan.current == nullptr) return;
  // ImportSources finds its root from the first selected object's file, so it is built only after
  // the count is known not to be 0.
  Importer importer{ImportSources(scan)};
  // Has to come before MapInsert, which takes position and angle for the whole run from the first
  // object.
  PrepareObjectPlacement(importer, scan.user_selection);

  const import_project& chosen = *scan.current;
  // The settings start from the include flags of the list, so ApplyProjectSettings finds
  // `ini_import` set for each selected model unless the settings change afterwards.
  for (short k = 0; k < CategoryCount; ++k) settings.ini_import[k] = chosen.include[k];
  settings.include_customs_2d = chosen.include2d;
  settings.include_customs_surroundings = chosen.includeSkp;
  short dialogId = LanguageDialogId(ImportDialogId::ProjectImportSettings);
  Int32 result = 0;
  ImportDialogData data{&scan, &dialogId, &result, nullptr, &settings};
  ShowDialog(ImportDialogId::ProjectImportSettings, ProjectImportSettingsDialogCallback,
             reinterpret_cast<DGUserData>(&data));
  // Up to here nothing has been placed in the open project, so leaving the dialog without 1 needs
  // no undoing.
  if (result != 1) return;

  // Runs after the dialog, to use the settings as confirmed, and before MapInsert, which reads
  // pens, fills, surfaces and layers from the objects.
  ApplyProjectSettings(settings, scan.user_selection);
  importer.MapInsert(scan.user_selection);
  // MapInsert's result is not consulted: the georeference is handled even after a step that
  // failed.
  WriteGeoLocation(importer);
}

}  // namespace

// The object's type picks the source of its attributes. For a model it is also the array index:
// type 6 takes `pen[6]`, `layer[6]` and so on. An object whose type fits no branch keeps its
// attributes.
void ApplyProjectSettings(const terrain_import_ini& settings, std::span<import_object> objects) {
  for (import_object& object : objects) {
    // The base map (100) and the surroundings (101) are no indexes into the per-category arrays,
    // so they have settings fields of their own.
    if (object.type == BaseMapCategory) {
      object.pen = settings.customs_2d_pen;
      object.layer = settings.customs_2d_layer;
    } else if (object.type == SurroundingsCategory) {
      object.pen = settings.customs_surroundings_pen;
      object.layer = settings.customs_surroundings_layer;
    } else if (object.type >= 0 && object.type < CategoryCount) {
      Int32 k = object.type;
      // A mismatch between selection and settings is only reported; the object still gets its
      // attributes.
      if (!settings.ini_import[k])
        ReportMessage("Internal error warning: MenuImportMap() / "
                      "t_scan->user_selection[] fill from invalid t_config_minor->ini_import[]");
      object.pen = settings.pen[k];
      object.fill = settings.fill[k];
      object.fillpen = settings.fillpen[k];
      object.bckgrnd = settings.bckgrnd[k];
      object.surface = settings.surface[k];
      object.surface_2 = settings.surface_2[k];
      object.layer = settings.layer[k];
    }
  }
}

void TundrelCommands::MenuImportMap() {
  HostHeapPtr<terrain_import_ini> t_config = NewOnHostHeap<terrain_import_ini>();
  // The second copy takes the choices made for one project, while `t_config` stays as loaded for
  // the scan to read.
  HostHeapPtr<terrain_import_ini> t_config_minor = NewOnHostHeap<terrain_import_ini>();
  if (t_config == nullptr || t_config_minor == nullptr) {
    ReportMessage("Error point: TUNDREL / MenuImportMap() / t_config / out of memory");
    return;
  }
  if (!t_config->init()) {
    ReportMessage("Error point: TUNDREL / MenuImportMap() / t_config->init() / %s", t_config->error_text);
    return;
  }
  // Copies loaded values, so it must follow a successful init().
  t_config_minor->copy_from(*t_config, true);
  import_folder_scan t_scan;
  // Set before the first scan. The scan does not own the settings; being declared later, it is
  // destroyed before them.
  t_scan.config = t_config.get();
  for (;;) {
    // A new scan each round shows projects just unpacked and drops those just deleted.
    t_scan.scan();
    short dialogId = LanguageDialogId(ImportDialogId::ImportMap);
    // Cancel is the starting value, so a dialog that closes without setting a result ends the
    // command.
    Int32 result = ImportMapCancel;
    short selectedRow = 0;
    ImportDialogData data{&t_scan, &dialogId, &result, &selectedRow};
    ShowDialog(ImportDialogId::ImportMap, ImportMapDialogCallback, reinterpret_cast<DGUserData>(&data));
    switch (result) {
      case ImportMapCancel: return;
      // Confirming a project ends the command whatever follows, even when its settings dialog is
      // cancelled.
      case ImportMapOK: ImportProject(t_scan, *t_config_minor, selectedRow); return;
      case ImportMapImport: ImportPackage(t_scan); break;
      case ImportMapDelete: DeleteMarkedProjects(t_scan); break;
      default: break;
    }
  }
}
