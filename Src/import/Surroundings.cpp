/*
 * Finds what an import added by comparing the object lists taken before and after it. The importer
 * does the loading and the restyling; this step picks the element between the two. Failing to list
 * or restyle objects is only reported, since the model itself is already in the project.
 */
#include "import/Surroundings.hpp"

#include "ACAPI/Elements.hpp"
#include "GSRoot/HashTable.hpp"
#include "import/SkpImporter.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Language.hpp"
#include "shell/Report.hpp"
#include "shell/ResourceStrings.hpp"

namespace {

constexpr Int16 PromptListEnglish = 132;
constexpr Int16 PromptListNorwegian = 133;

GSErrCode ListObjects(GS::Array<API_Guid>* objects) {
  return ACAPI_Element_GetElemList(API_ObjectID, objects, APIFilt_None, APIVarId_Generic, APINULLGuid);
}

}  // namespace

int ImportSurroundings(const IO::Location& skpFile, short pen, short layer) {
  const GS::UniString prompt = GetResUniString(IsNorwegianLanguage() ? PromptListNorwegian : PromptListEnglish, 1);
  ReportMessage("%s", prompt.ToCStr().Get());

  SkpImporter importer(skpFile);
  GS::Array<API_Guid> before;
  // Without the list of what was there before, the new object cannot be told apart.
  const GSErrCode beforeErr = ListObjects(&before);
  // The import still runs without this list; only the pen and layer step is given up.
  if (beforeErr != NoError)
    ReportMessage("Error while listing the objects before the surroundings import: *%d:%s:%s*", beforeErr,
                  ErrorName(beforeErr), ErrorDescription(beforeErr));
  const int result = importer.Import();
  if (result != NoError)
    ReportMessage("Error point: TUNDREL / ImportSurroundings() / the surroundings model was not imported *%d:%s:%s*",
                  result, ErrorName(result), ErrorDescription(result));
  if (result != NoError || beforeErr != NoError) return result;

  GS::Array<API_Guid> after;
  if (GSErrCode err = ListObjects(&after); err != NoError) {
    ReportMessage("Error while listing the objects after the surroundings import: *%d:%s:%s*", err, ErrorName(err),
                  ErrorDescription(err));
    return result;
  }
  // A set makes each lookup quick, where searching `before` for every object would grow with the
  // product of both lists.
  GS::HashSet<API_Guid> existing;
  for (const API_Guid& guid : before) existing.Add(guid);
  for (const API_Guid& guid : after) {
    if (existing.Contains(guid)) continue;
    if (GSErrCode err = importer.SetAttributes(guid, pen, ACAPI_CreateAttributeIndex(layer)); err != NoError)
      ReportMessage("Error point: TUNDREL / ImportSurroundings() / the surroundings' pen and layer were not set *%d:%s:%s*",
                    err, ErrorName(err), ErrorDescription(err));
    // Only the first new object is handled, even when setting its attributes failed: with A and B
    // before and A, B, C, D after, C alone is changed.
    break;
  }
  return result;
}
