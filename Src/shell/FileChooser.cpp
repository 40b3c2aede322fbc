/*
 * Runs the host's modal file dialog for a folder or a zip file and hands the choice back through
 * the caller's location.
 */
#include "shell/FileChooser.hpp"

#include "DG/DGFileDialog.hpp"

void ChooseFolder(IO::Location& location) {
  // Cleared before the dialog runs, so a cancelled choice does not leave the caller's earlier path
  // behind.
  location.Set(GS::UniString());
  DG::FileDialog dialog(DG::FileDialog::OpenFolder);
  if (!dialog.Invoke()) return;
  location = dialog.GetSelectedFolder();
  // The user may end up choosing a file: its folder is meant.
  if (location.IsEmpty()) {
    location = dialog.GetSelectedFile(0);
    location.DeleteLastLocalName();
  }
}

void ChooseZipFile(IO::Location& location) {
  location.Set(GS::UniString());
  FTM::FileTypeManager manager("tundrel_file_manager");
  FTM::FileType zipType(nullptr, "zip", 0, 0, 0, nullptr, nullptr, true);
  FTM::TypeID zipId = manager.SearchForType(zipType, FTM::RootGroup);
  // A zip type found in the root group is reused; one is added only when the search fails.
  if (zipId == FTM::UnknownType) zipId = manager.AddType(zipType, FTM::RootGroup);

  DG::FileDialog dialog(DG::FileDialog::OpenFile);
  UIndex filter = dialog.AddFilter(zipId, DG::FileDialog::DisplayExtensions);
  dialog.SetFilterText(filter, "*.zip");
  if (dialog.Invoke()) location = dialog.GetSelectedFile(0);
}
