/*
 * Drives the SketchUp import add-on through a named parameter list, then restyles a placed
 * element. Import fills the list, runs the command with it and reads "LibIndex" back from the same
 * list. SetAttributes is a separate, later call that takes the element's guid from the caller,
 * because Import does not learn which element was created.
 */
#include "import/SkpImporter.hpp"

#include "ACAPI/AddOnCommands.hpp"
#include "ACAPI/UndoableCommands.hpp"
#include "shell/Guard.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "shell/Guard.hpp"

namespace {

// The list goes back to the host however the import ends.
class CommandParameters {
public:
  CommandParameters() = default;
  // The host's call may throw; a destructor must not.
  ~CommandParameters() {
    if (handle != nullptr)
      GuardHostCallback("~CommandParameters", GSErrCode(NoError), [&] { return ACAPI_FreeCommandParameters(&handle); });
  }
  // A copy would hold the same handle, and both destructors would free it.
  CommandParameters(const CommandParameters&) = delete;
  CommandParameters& operator=(const CommandParameters&) = delete;

  // The parameter only borrows both pointers, so the name and text must live until the host's add
  // call returns.
  GSErrCode AddText(const char* name, const char* text) {
    API_MDCLParameter parameter = {};
    parameter.name = name;
    parameter.type = MDCLPar_string;
    parameter.string_par = text;
    return ACAPI_AddCommandParameter(handle, &parameter);
  }
  GSErrCode AddInteger(const char* name, Int32 value) {
    API_MDCLParameter parameter = {};
    parameter.name = name;
    parameter.type = MDCLPar_int;
    parameter.int_par = value;
    return ACAPI_AddCommandParameter(handle, &parameter);
  }

  GSHandle handle = nullptr;
};

}  // namespace

int SkpImporter::Import() {
  // Declared before anything can fail, so each early return below frees the list.
  CommandParameters params;
  if (GSErrCode err = ACAPI_InitCommandParameters(&params.handle); err != NoError) return err;
  {
    // The host copies the text when the parameter is added.
    const GS::UniString::CStr path = skpFile.ToDisplayText().ToCStr(0, GS::MaxUSize, GS::CC_Default);
    if (GSErrCode err = params.AddText("path", path.Get()); err != NoError) return err;
  }
  if (GSErrCode err = params.AddText("originalFileName", "SurroundingArea"); err != NoError) return err;
  if (GSErrCode err = params.AddInteger("LibIndex", 0); err != NoError) return err;

  const API_ModulID importer{SketchUpImporterDeveloperId, SketchUpImporterLocalId};
  // No separate result list is passed (nullptr); the answer is looked up in `params.handle`
  // afterwards.
  if (GSErrCode err = ACAPI_CallAddOnCommand(&importer, SketchUpLoadCommand, 1, params.handle, nullptr, silent);
      err != NoError)
    return err;
  // A "LibIndex" that cannot be read back leaves 0; the import still counts.
  API_MDCLParameter index = {};
  index.name = "LibIndex";
  // The type is checked first because `int_par` means something only for an integer parameter.
  if (ACAPI_GetCommandParameter(params.handle, &index) == NoError && index.type == MDCLPar_int)
    libIndex = index.int_par;
  return NoError;
}

// The element must be a placed object, since the pen is written to the object part of the record.
int SkpImporter::SetAttributes(API_Guid element, short pen, const API_AttributeIndex& layer) {
  if (element == APINULLGuid) return APIERR_BADID;
  API_Element record;
  BNZeroMemory(&record, sizeof(record));
  record.header.guid = element;
  // Reading the element first fills in its type and present values; the mask then limits the
  // change to pen and layer.
  if (GSErrCode err = ACAPI_Element_Get(&record, 0); err != NoError) return err;
  API_Element mask;
  ACAPI_ELEMENT_MASK_CLEAR(mask);
  ACAPI_ELEMENT_MASK_SET(mask, object, pen);
  ACAPI_ELEMENT_MASK_SET(mask, header, layer);
  record.object.pen = pen;
  record.header.layer = layer;
  return ACAPI_CallUndoableCommand("Change Surrounding elements",
                                   [&] { return ChangeSurroundingElement(record, mask); });
}

// The body of an undoable step: nothing thrown may leave it.
GSErrCode ChangeSurroundingElement(API_Element& element, const API_Element& mask) {
  // An exception is turned into APIERR_GENERAL, so the undoable step receives a failure code.
  return GuardHostCallback("ChangeSurroundingElement", GSErrCode(APIERR_GENERAL),
                           [&] { return ACAPI_Element_Change(&element, &mask, nullptr, 0, true); });
}
