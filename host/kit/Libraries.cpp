#include "ACAPI/Libraries.hpp"

#include "ACAPI/Environment.hpp"

GSErrCode ACAPI_GetLibraries(GS::Array<API_LibraryInfo>* libraries, Int32* embeddedLibraryIndex) {
  return ACAPI_Environment('GLIB', libraries, embeddedLibraryIndex);
}

GSErrCode ACAPI_AddLibraries(const IO::Location* folder) {
  return ACAPI_Environment('ALIB', const_cast<IO::Location*>(folder));
}

GSErrCode ACAPI_SetLibraries(const GS::Array<API_LibraryInfo>* libraries) {
  return ACAPI_Environment('SLIB', const_cast<GS::Array<API_LibraryInfo>*>(libraries));
}

GSErrCode ACAPI_CopyFilesIntoLibrary(const IO::Location* folder, const GS::Array<IO::Location>* files,
                                     bool overwrite) {
  return ACAPI_Environment('CFIL', const_cast<IO::Location*>(folder), const_cast<GS::Array<IO::Location>*>(files),
                           &overwrite);
}
