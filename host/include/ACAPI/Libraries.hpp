// The project's active libraries: listing, adding, replacing the list, and copying files in.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "GSRoot/Array.hpp"
#include "InputOutput/Location.hpp"

enum API_LibraryTypeID : Int32 {
  API_UndefinedLibrary = 0,
  API_LocalLibrary = 1,
  API_EmbeddedLibrary = 4  // the library kept inside the project file
};

// One active library.
struct API_LibraryInfo {
  IO::Location location;
  GS::UniString name;
  API_LibraryTypeID libraryType = API_UndefinedLibrary;
};

// 'GLIB': the active libraries in the host's order; with embeddedLibraryIndex, also the index of
// the embedded library in that list (-1 when it has none).
GSErrCode ACAPI_GetLibraries(GS::Array<API_LibraryInfo>* libraries, Int32* embeddedLibraryIndex = nullptr);
// 'ALIB': makes one more folder an active library.
GSErrCode ACAPI_AddLibraries(const IO::Location* folder);
// 'SLIB': the active libraries become exactly these.
GSErrCode ACAPI_SetLibraries(const GS::Array<API_LibraryInfo>* libraries);
// 'CFIL': copies the files into a folder of an active library, replacing files of the same name
// when `overwrite` is set.
GSErrCode ACAPI_CopyFilesIntoLibrary(const IO::Location* folder, const GS::Array<IO::Location>* files,
                                     bool overwrite);
