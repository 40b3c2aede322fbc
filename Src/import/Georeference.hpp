// The project's georeference: the macro "Tundrel_XYZ" that hands the package's local origin and
// coordinate-system texts to the provider's parts, and one object of "Tundrel_Geocoordinate".
#pragma once
#include <string>

#include "ACAPI/LibraryParts.hpp"
#include "GSRoot/Array.hpp"
#include "GSRoot/UniString.hpp"
#include "import/ImportObject.hpp"

// Bytes of one line of the macro's master script, with its terminator.
constexpr size_t MacroLineBytes = 256;

// The seven lines of the master script, each ended by the host's end of line; false with the
// name of the value whose line would not fit MacroLineBytes. In the texts a double quote becomes
// a single one and control characters go, so that each stays one GDL string.
bool GeoreferenceMacroLines(double x, double y, double z, const GS::UniString& heightSystem,
                            const GS::UniString& projection, const GS::UniString& zone,
                            GS::Array<std::string>* lines, const char** tooLong);

// Writes "Tundrel_XYZ" anew into the generated library folder. The result of saving it, or
// APIERR_GENERAL without the folder, APIERR_BADPARS when a line does not fit or the part or its
// section is not made, or the host's refusal of a line or of the section's end; each reported.
int CreateGeoreferenceMacro(double x, double y, double z, const GS::UniString& heightSystem,
                            const GS::UniString& projection, const GS::UniString& zone);

// The body of "Placing TUNDREL Geocoordinate": one object of the part at the placement origin
// with "bGeodeticData" on. The failure of the defaults or of the parameters, else 0; a refused
// object is reported.
GSErrCode PlaceGeocoordinateObject(const API_LibPart& geocoordinate, const import_object& first);
