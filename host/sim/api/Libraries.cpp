// The active libraries: listing, adding, replacing the list and copying files into a library.
#include "ACAPI/Libraries.hpp"

#include <filesystem>

#include "sim/Libraries.hpp"
#include "sim/Selectors.hpp"

namespace sim {
namespace {

namespace fs = std::filesystem;

// SetLibraries stores the embedded library with an empty path, so the folder is asked of PathOf
// rather than read from the entry. The name shown is the last component of that folder.
API_LibraryInfo Info(const ActiveLibrary& library) {
  API_LibraryInfo info;
  const std::string path = TheLibraries().PathOf(library);
  info.location = IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8));
  info.name = GS::UniString(fs::path(path).filename().string().c_str(), GS::CC_UTF8);
  info.libraryType = library.type;
  return info;
}

GSErrCode GetLibraries(void* par1, void* par2, void*) {
  auto* list = static_cast<GS::Array<API_LibraryInfo>*>(par1);
  if (list == nullptr) return APIERR_BADPARS;
  list->Clear();
  // Stays -1 when no embedded library is active, so the caller can tell that apart from position
  // 0.
  Int32 embedded = -1;
  for (const ActiveLibrary& library : TheLibraries().active) {
    // The size is read before the push, so it is the zero-based position of the entry about to be
    // added: with one library already listed, an embedded one gets 1.
    if (library.type == API_EmbeddedLibrary) embedded = Int32(list->GetSize());
    list->Push(Info(library));
  }
  if (par2 != nullptr) *static_cast<Int32*>(par2) = embedded;
  return NoError;
}

GSErrCode AddLibraries(void* par1, void*, void*) {
  const auto* folder = static_cast<const IO::Location*>(par1);
  if (folder == nullptr) return APIERR_BADPARS;
  Libraries& libraries = TheLibraries();
  const std::string path = folder->ToNativePath();
  // Adding a folder that is already active succeeds and changes nothing, which keeps the list free
  // of duplicates.
  if (libraries.IsActive(path)) return NoError;
  std::string error;
  // Loading comes before the push, so a folder that fails to load never enters the active list.
  if (!libraries.Load(path, &error)) return libraries.Refuse("ACAPI_AddLibraries", error, APIERR_BADPARS);
  libraries.active.push_back({path, API_LocalLibrary});
  return NoError;
}

// Replaces the whole list or leaves it as it was: the new list is built and checked in a local
// vector, and a refusal at any point returns before the active one is touched. An empty input list
// is accepted and leaves no library active.
GSErrCode SetLibraries(void* par1, void*, void*) {
  const auto* list = static_cast<const GS::Array<API_LibraryInfo>*>(par1);
  if (list == nullptr) return APIERR_BADPARS;
  Libraries& libraries = TheLibraries();
  std::vector<ActiveLibrary> next;
  for (const API_LibraryInfo& info : *list) {
    const std::string path = info.location.ToNativePath();
    // Every type other than the embedded one is stored as a local library.
    ActiveLibrary library{path, info.libraryType == API_EmbeddedLibrary ? API_EmbeddedLibrary : API_LocalLibrary};
    if (library.type == API_EmbeddedLibrary) {
      // The comparison is on the exact path text, so the caller has to give the embedded folder as
      // EmbeddedPath spells it.
      if (path != libraries.EmbeddedPath())
        return libraries.Refuse("ACAPI_SetLibraries", path + ": not the project's embedded library", APIERR_BADPARS);
      // The embedded entry keeps no path of its own; PathOf supplies the folder whenever it is
      // needed.
      library.path.clear();
    }
    bool listed = false;
    // Paths are compared through PathOf because an embedded entry's own path is empty. The first
    // mention of a folder wins and order is kept: A, B, A becomes A, B.
    for (const ActiveLibrary& taken : next) listed = listed || libraries.PathOf(taken) == path;
    if (!listed) next.push_back(library);
  }
  // Every folder is checked before the list changes.
  for (const ActiveLibrary& library : next) {
    std::string error;
    // Only local entries are loaded; the embedded one has an empty path here and was already
    // matched against EmbeddedPath above.
    if (library.type == API_LocalLibrary && !libraries.Load(library.path, &error))
      return libraries.Refuse("ACAPI_SetLibraries", error, APIERR_BADPARS);
  }
  libraries.active = std::move(next);
  return NoError;
}

GSErrCode CopyFilesIntoLibrary(void* par1, void* par2, void* par3) {
  const auto* folder = static_cast<const IO::Location*>(par1);
  const auto* files = static_cast<const GS::Array<IO::Location>*>(par2);
  if (folder == nullptr || files == nullptr || par3 == nullptr) return APIERR_BADPARS;
  const bool overwrite = *static_cast<const bool*>(par3);
  Libraries& libraries = TheLibraries();
  const fs::path target = folder->ToNativePath();
  std::error_code ec;
  // Both conditions count: the path must lie in an active library and must already exist as a
  // directory, since no folder is created here. The error_code overloads report file system
  // trouble without throwing.
  if (!libraries.IsInsideActive(target.string()) || !fs::is_directory(target, ec))
    return libraries.Refuse("ACAPI_CopyFilesIntoLibrary", target.string() + ": not a folder of an active library",
                            APIERR_BADPARS);
  // All sources are checked before the first copy, so one missing file in the list refuses the
  // call with nothing copied.
  for (const IO::Location& file : *files) {
    if (!fs::is_regular_file(file.ToNativePath(), ec))
      return libraries.Refuse("ACAPI_CopyFilesIntoLibrary", file.ToNativePath() + ": no such file", APIERR_BADPARS);
  }
  for (const IO::Location& file : *files) {
    const fs::path source = file.ToNativePath();
    const fs::path copy = target / source.filename();
    // A file that already exists is skipped silently when overwriting is off, and the call still
    // returns NoError.
    if (!overwrite && fs::exists(copy, ec)) continue;
    // overwrite_existing can be passed in both cases, because with overwriting off an existing
    // target never gets this far.
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
    // Files copied earlier in the loop stay in place when a later one fails.
    if (ec) return libraries.Refuse("ACAPI_CopyFilesIntoLibrary", copy.string() + ": " + ec.message(), APIERR_GENERAL);
  }
  return NoError;
}

}  // namespace

SIM_SELECTOR(Environment, 'GLIB', ACAPI_GetLibraries, GetLibraries)
SIM_SELECTOR(Environment, 'ALIB', ACAPI_AddLibraries, AddLibraries)
SIM_SELECTOR(Environment, 'SLIB', ACAPI_SetLibraries, SetLibraries)
SIM_SELECTOR(Environment, 'CFIL', ACAPI_CopyFilesIntoLibrary, CopyFilesIntoLibrary)

}  // namespace sim
