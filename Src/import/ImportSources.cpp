/*
 * Finds the side files of the chosen project below its model folder. The constructor derives that
 * folder from the first selected object's file, then accepts a path only when the file opens.
 * Raster images have no fixed name, so their folders are enumerated with a callback that returns
 * its find through a location.
 */
#include "import/ImportSources.hpp"

#include "InputOutput/File.hpp"
#include "import/ImportFolderScan.hpp"

namespace {

const char* const RasterFolders[] = {"Ortofoto", "Arealplan_raster", "Bakgrunnskart"};

// Letter case does not matter: packages spell "scale", "_x" and "_y" either way.
bool IsScaledRasterBase(const GS::UniString& base) {
  // For example, "kart_Scale2_x10_y20" passes, while a name without "_y" does not.
  GS::UniString upper = base.ToUpperCase();
  return upper.Contains(GS::UniString("SCALE")) && upper.Contains(GS::UniString("_X")) &&
         upper.Contains(GS::UniString("_Y"));
}

bool Opens(const IO::Location& file) { return IO::File(file, IO::File::Fail).GetStatus() == NoError; }

// The root with the names appended, when every step succeeds and the file is there.
bool ExistingFile(const IO::Location& root, std::initializer_list<const char*> names, IO::Location* file) {
  IO::Location location = root;
  for (const char* name : names) {
    if (location.AppendToLocal(IO::Name(name)) != NoError) return false;
  }
  if (!Opens(location)) return false;
  *file = location;
  return true;
}

}  // namespace

bool FindScaledRasterCallback(const IO::Folder& folder, const IO::Name& entryName, bool isFolder, void* userData) {
  if (isFolder) return true;
  if (entryName.GetExtension().ToUpperCase() != GS::UniString("JPG") || !IsScaledRasterBase(entryName.GetBase()))
    return true;
  IO::Location image;
  if (folder.GetLocation(&image) == NoError && image.AppendToLocal(entryName) == NoError)
    *static_cast<IO::Location*>(userData) = image;
  return true;
}

ImportSources::ImportSources(const import_folder_scan& scan) {
  if (scan.current != nullptr) projectName = GS::UniString(scan.current->name.c_str(), GS::CC_Default);
  if (scan.user_selection.empty()) return;
  // The first object's file lies two levels below the package's model folder.
  IO::Location root = scan.user_selection[0].file;
  // From "3D-modell/A/Terreng.3ds", the first step leaves "3D-modell/A" and the second
  // "3D-modell".
  if (root.DeleteLastLocalName() != NoError || root.DeleteLastLocalName() != NoError) return;

  ExistingFile(root, {"Area.json"}, &areaFile);
  ExistingFile(root, {"Lokalt nullpunkt.txt"}, &localOriginFile);
  for (const char* folderName : RasterFolders) {
    IO::Location image = root;
    // A raster folder that fails is skipped, and the others are still searched.
    if (image.AppendToLocal(IO::Name(folderName)) != NoError) continue;
    IO::Folder folder(image, IO::Folder::Fail);
    if (folder.Enumerate(FindScaledRasterCallback, &image) != NoError) continue;
    IO::Name last;
    // `image` went in as the folder's own path and still holds it when no entry matched, so the
    // name is tested again before the file is opened.
    if (image.GetLastLocalName(&last) == NoError && IsScaledRasterBase(last.GetBase()) && Opens(image))
      rasterImages.Push(image);
  }
  ExistingFile(root, {"Vegetasjon", "Vegetasjon.csv"}, &treeCsvFile);
}
