/*
 * Finds library folders by location in the host's list of active libraries. One path builds the
 * folder beside the add-on and adds it if the list lacks it; the other derives a subfolder of the
 * embedded library and hands it to the caller on the host's heap.
 */
#include "import/ProviderLibrary.hpp"

#include "ACAPI/Environment.hpp"
#include "ACAPI/Libraries.hpp"
#include "InputOutput/FileSystem.hpp"
#include "shell/Report.hpp"

int LoadProviderLibrary() {
  IO::Location folder;
  GSErrCode err = ACAPI_GetOwnLocation(&folder);
  // Dropping the add-on's own file name leaves its folder. Each step runs only if the one before
  // succeeded, so `err` keeps the first failure.
  if (err == NoError) err = folder.DeleteLastLocalName();
  if (err == NoError) err = folder.AppendToLocal(IO::Name("TundrelLib"));
  if (err != NoError) {
    ReportMessage("Tundrel GDL library could not be loaded");
    return err;
  }
  return LoadLibraryIfMissing(folder);
}

int LoadLibraryIfMissing(const IO::Location& folder) {
  GS::Array<API_LibraryInfo> libraries;
  if (GSErrCode err = ACAPI_GetLibraries(&libraries); err != NoError) {
    ReportMessage("Tundrel GDL library could not be loaded");
    return err;
  }
  for (const API_LibraryInfo& library : libraries) {
    if (library.location == folder) return NoError;
  }
  GSErrCode err = ACAPI_AddLibraries(&folder);
  if (err != NoError) ReportMessage("Tundrel GDL library could not be loaded");
  return err;
}

int GetGeneratedLibraryFolder(HostHeapPtr<IO::Location>& out) {
  out.reset();
  GS::Array<API_LibraryInfo> libraries;
  Int32 embedded = -1;
  // Having no embedded library also answers NoError, so callers must test `out` for null as well
  // as the result.
  if (ACAPI_GetLibraries(&libraries, &embedded) != NoError) return NoError;
  if (embedded < 0 || UInt32(embedded) >= libraries.GetSize()) return NoError;
  out = NewOnHostHeap<IO::Location>();
  if (out == nullptr) return APIERR_MEMFULL;
  *out = libraries[UIndex(embedded)].location;
  out->AppendToLocal(IO::Name("TUNDREL Library"));
  // A folder that is there already is simply used.
  IO::fileSystem.CreateFolder(*out, IO::FileSystem::Allow);
  return NoError;
}
