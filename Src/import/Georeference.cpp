/*
 * Writes the project's origin and coordinate-system texts into a library part, then places one
 * object that shows them. Importer::PlaceGeolocalTag leads: it has CreateGeoreferenceMacro write
 * the part and places the object only once that has succeeded. The script lines are complete
 * before the host is asked for anything, and an open part is closed by a guard object on every way
 * out. PlacementOrigin ties the two halves together: it is subtracted from the written coordinates
 * and is the spot where the object stands.
 */
#include "import/Georeference.hpp"

#include <charconv>
#include <cstring>

#include "ACAPI/Elements.hpp"
#include "import/ElementMemo.hpp"
#include "import/Importer.hpp"
#include "import/ObjectPlacement.hpp"
#include "import/ParameterSetters.hpp"
#include "import/PlacementPreparation.hpp"
#include "import/ProviderLibrary.hpp"
#include "import/UndoableStep.hpp"
#include "import/gdl/SectionWriter.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"
#include "shell/TextConversion.hpp"

namespace {

constexpr GSType MasterScript = API_FourCC("1DSC");

// The record is zeroed first, so that nothing but the name is set; the callers add what else they
// need before or after their search.
API_LibPart PartNamed(const char* name) {
  API_LibPart part;
  BNZeroMemory(&part, sizeof(part));
  CopyWholeUnits(GS::UniString(name), part.docu_UName, 255);
  return part;
}

// "NAME = " and the number with six decimals, as printf's "%f" gives it in any locale.
bool NumberLine(const char* name, double value, const std::string& eol, std::string* line) {
  // For 12.5 the digits are "12.500000". A number such as 1e300 needs 301 digits before the point,
  // more than the buffer holds; to_chars then answers an error and the line is refused, not cut.
  char digits[MacroLineBytes];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, 6);
  if (written.ec != std::errc()) return false;
  *line = std::string(name) + " = " + std::string(digits, written.ptr) + eol;
  // The limit counts the terminator, so 255 bytes with the end of line pass and 256 do not.
  return line->size() < MacroLineBytes;
}

// The text between double quotes, kept one GDL string as the generated parts keep their names.
bool TextLine(const char* name, const GS::UniString& text, const std::string& eol, std::string* line) {
  // Converted before measuring, because the limit is in bytes and not in characters. With a
  // one-byte end of line, Map_Zone spends 8 bytes on its name, 3 on the equals sign and quotes and
  // 1 on the end, which leaves 243 for the text.
  const std::string bytes = text.ToCStr(0, GS::MaxUSize, GS::CC_Default).Get();
  *line = std::string(name) + "=\"" + SanitizedName(bytes) + "\"" + eol;
  return line->size() < MacroLineBytes;
}

GSErrCode ReportRefused(const char* operation, GSErrCode err) {
  ReportMessage("Error point: TUNDREL / CreateGeoreferenceMacro() / %s *%d:%s:%s*", operation, err, ErrorName(err),
                ErrorDescription(err));
  return err;
}

// A part the host has opened for writing is closed by its save, whatever happens while it is
// written: the host takes no other part while one is open.
class PartInWriting {
public:
  explicit PartInWriting(API_LibPart& part) : part(part) {}
  ~PartInWriting() {
    if (!open) return;
    GuardHostCallback("CreateGeoreferenceMacro", GSErrCode(NoError), [&] { return ACAPI_LibPart_Save(&part); });
  }
  PartInWriting(const PartInWriting&) = delete;
  PartInWriting& operator=(const PartInWriting&) = delete;

  // The flag falls before the host is called, so the destructor does not save a second time, even
  // when this save is refused.
  GSErrCode Save() {
    open = false;
    return ACAPI_LibPart_Save(&part);
  }

private:
  API_LibPart& part;
  bool open = true;
};

// Needs a part that is open for writing, and leaves its section closed when a line is refused.
GSErrCode WriteMasterScript(const GS::Array<std::string>& lines) {
  API_LibPartSection section;
  BNZeroMemory(&section, sizeof(section));
  section.sectType = MasterScript;
  if (ACAPI_LibPart_NewSection(&section) != NoError) {
    ReportMessage("Error creating section in libpart");
    return APIERR_BADPARS;
  }
  for (const std::string& line : lines) {
    if (GSErrCode err = ACAPI_LibPart_WriteSection(Int32(line.size()), line.data()); err != NoError) {
      // The section is ended before the caller's guard saves the part. Its result is dropped,
      // since the refused line is the error to report.
      ACAPI_LibPart_EndSection();
      return ReportRefused("ACAPI_LibPart_WriteSection", err);
    }
  }
  if (GSErrCode err = ACAPI_LibPart_EndSection(); err != NoError) return ReportRefused("ACAPI_LibPart_EndSection", err);
  return NoError;
}

}  // namespace

bool GeoreferenceMacroLines(double x, double y, double z, const GS::UniString& heightSystem,
                            const GS::UniString& projection, const GS::UniString& zone,
                            GS::Array<std::string>* lines, const char** tooLong) {
  const std::string eol = GS::EOL.ToCStr(0, GS::MaxUSize, GS::CC_Default).Get();
  // Each entry has either a number or a text; the pointer that is not null chooses how its line is
  // made.
  const struct {
    const char* name;
    const double* number;
    const GS::UniString* text;
  } values[] = {{"Tundrel_X", &x, nullptr},
                {"Tundrel_Y", &y, nullptr},
                {"Tundrel_Z", &z, nullptr},
                {"Vertical_Datum", nullptr, &heightSystem},
                {"Map_Projection", nullptr, &projection},
                {"Map_Zone", nullptr, &zone}};
  lines->Clear();
  for (const auto& value : values) {
    std::string line;
    const bool fits = value.number != nullptr ? NumberLine(value.name, *value.number, eol, &line)
                                              : TextLine(value.name, *value.text, eol, &line);
    if (!fits) {
      *tooLong = value.name;
      return false;
    }
    lines->Push(line);
  }
  // GDL's end statement hands these values back to the calling script by position, so a change of
  // their order changes what that script receives.
  lines->Push("end Tundrel_X, Tundrel_Y, Tundrel_Z, Vertical_Datum, Map_Projection, Map_Zone" + eol);
  return true;
}

int CreateGeoreferenceMacro(double x, double y, double z, const GS::UniString& heightSystem,
                            const GS::UniString& projection, const GS::UniString& zone) {
  // Every line is made before the part: a value that does not fit leaves the last macro as it was.
  GS::Array<std::string> lines;
  const char* tooLong = nullptr;
  if (!GeoreferenceMacroLines(x, y, z, heightSystem, projection, zone, &lines, &tooLong)) {
    ReportMessage("Error point: TUNDREL / CreateGeoreferenceMacro() / the line of %s does not fit its %d bytes: the "
                  "macro is not written",
                  tooLong, int(MacroLineBytes));
    return APIERR_BADPARS;
  }
  API_LibPart macro = PartNamed("Tundrel_XYZ");
  macro.typeID = APILib_ObjectID;
  // The result is not looked at: on the first run there is no such part yet, and that is no error.
  ACAPI_LibPart_Search(&macro, false, false);
  // The host does not take a part without a folder.
  HostHeapPtr<IO::Location> folder;
  if (GetGeneratedLibraryFolder(folder) != NoError || folder == nullptr) {
    ReportMessage("Error in finding GSM location");
    return APIERR_GENERAL;
  }
  // Only borrowed: the folder's owner must live until the part is saved.
  macro.location = folder.get();
  macro.isPlaceable = false;
  macro.isTemplate = false;

  // Overwriting is on for this one call, so that the macro of an earlier import can be replaced,
  // and is off again before the result is judged, on failure too.
  ACAPI_OverwriteLibPart(true);
  const GSErrCode created = ACAPI_LibPart_Create(&macro);
  ACAPI_OverwriteLibPart(false);
  if (created != NoError) {
    ReportMessage("Error creating libpart");
    return APIERR_BADPARS;
  }
  // Declared after the record and the folder and so destroyed before them: both still exist if the
  // destructor has to save.
  PartInWriting writing(macro);
  if (GSErrCode err = WriteMasterScript(lines); err != NoError) return err;
  if (GSErrCode err = writing.Save(); err != NoError) return ReportRefused("ACAPI_LibPart_Save", err);
  return NoError;
}

GSErrCode PlaceGeocoordinateObject(const API_LibPart& geocoordinate, const import_object& first) {
  API_Element element;
  ElementMemoHandles handles;
  API_ElementMemo& memo = handles.memo;
  Int32 count = 0;
  GSErrCode err = ObjectWithPartParameters(geocoordinate.index, "TUNDREL Geocoordinate", element, handles, &count);
  if (err != NoError) return err;
  if (memo.params != nullptr) {
    // The loop stops at the smaller of the reported count and the number of entries the handle
    // really holds, so it cannot read past the list.
    const GSSize held = BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(memo.params)) / GSSize(sizeof(API_AddParType));
    const GS::UniString wanted("bGeodeticData");
    for (GSSize i = 0; i < count && i < held; ++i) {
      API_AddParType& par = (*memo.params)[i];
      // A name that fills its whole array has no terminator; strnlen stops at the array's end.
      const GS::UniString name(par.name, USize(strnlen(par.name, sizeof(par.name))), GS::CC_Default);
      if (name.IsEqual(wanted, true)) SetAddParReal(par, 1.0);
    }
  }
  API_ObjectType& o = element.object;
  o.pos.x = PlacementOrigin.x;
  o.pos.y = PlacementOrigin.y;
  o.level = first.min_z;
  o.libInd = geocoordinate.index;
  // Layer 0 stands for no choice here and becomes layer 1.
  element.header.layer = ACAPI_CreateAttributeIndex(first.layer == 0 ? 1 : first.layer);
  o.useObjPens = false;
  o.useObjMaterials = false;
  err = ACAPI_Element_Create(&element, &memo);
  if (err != NoError) ReportMessage("Error while placing TUNDREL Geocoordinate: %d", err);
  return NoError;
}

int Importer::PlaceGeolocalTag(const import_object* first, double x, double y, const GS::UniString& heightSystem,
                               const GS::UniString& projection, const GS::UniString& zone) {
  if (first == nullptr) return APIERR_BADPARS;
  // Asked for here as well, so that the folder's own error is returned; CreateGeoreferenceMacro
  // would answer APIERR_GENERAL for it.
  HostHeapPtr<IO::Location> folder;
  if (GSErrCode err = GetGeneratedLibraryFolder(folder); err != NoError) {
    ReportMessage("Error in finding GSM location");
    return err;
  }
  // The macro holds the distance from the placement origin: with x 1500 and an origin at 1000,
  // Tundrel_X is 500.000000. The height is always written as 0.
  if (GSErrCode err = CreateGeoreferenceMacro(x - PlacementOrigin.x, y - PlacementOrigin.y, 0, heightSystem,
                                              projection, zone);
      err != NoError) {
    ReportMessage("Error while setting global geolocation object");
    return err;
  }
  API_LibPart geocoordinate = PartNamed("Tundrel_Geocoordinate");
  ACAPI_LibPart_Search(&geocoordinate, false, false);
  RunUndoableStep("Importer::PlaceGeolocalTag()", "Placing TUNDREL Geocoordinate", [&] {
    return GuardHostCallback("PlaceGeocoordinateObject", APIERR_GENERAL,
                             [&] { return PlaceGeocoordinateObject(geocoordinate, *first); });
  });
  return NoError;
}
