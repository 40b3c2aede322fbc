/*
 * Answers the LOAD command by adding a library part named after the model and placing objects of
 * it. Answer checks command and version, then Load checks the file, adds the part and runs
 * PlaceObjects inside one undoable command. The model's content is not parsed: its size and
 * whether it opens are what count. The number of objects comes from shared settings that a reset
 * hook puts back to their defaults.
 */
#include "sim/SketchUpImporter.hpp"

#include <filesystem>
#include <fstream>

#include "ACAPI/Elements.hpp"
#include "ACAPI/UndoableCommands.hpp"
#include "sim/AddOnCommands.hpp"
#include "sim/Host.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

// A model is read whole, as the real importer does; the stand-in keeps no more than this of it.
constexpr std::uintmax_t MaxModelBytes = std::uintmax_t(2) << 30;

// Stops at the first error and returns it, leaving elements already created for the enclosing
// command to deal with.
GSErrCode PlaceObjects(Int32 libInd, int count) {
  for (int i = 0; i < count; ++i) {
    API_Element element = {};
    element.header.typeID = API_ObjectID;
    if (GSErrCode err = CallHost<ACAPI_Element_GetDefaults_Slot>(&element, nullptr); err != NoError) return err;
    element.object.libInd = libInd;
    if (GSErrCode err = CallHost<ACAPI_Element_Create_Slot>(&element, nullptr); err != NoError) return err;
  }
  return NoError;
}

GSErrCode Load(CommandParameterList& params) {
  const CommandParameter* path = params.Find("path");
  if (path == nullptr || path->type != MDCLPar_string) return APIERR_BADPARS;
  std::error_code ec;
  const std::filesystem::path file(path->text);
  // The error_code overload reports a missing file in ec instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > MaxModelBytes || !std::ifstream(file, std::ios::binary)) return APIERR_BADPARS;

  const CommandParameter* original = params.Find("originalFileName");
  LibPart part;
  // Without an original name, "/tmp/house.skp" gives "house"; an original name is used whole,
  // extension included.
  const std::string name = original != nullptr && original->type == MDCLPar_string && !original->text.empty()
                               ? original->text
                               : file.stem().string();
  part.name = GS::UniString(name.c_str(), GS::CC_UTF8);
  part.library = TheLibraries().EmbeddedPath();
  // Added before the command runs, because each placed object refers to the part by this index.
  const Int32 libInd = TheLibraryParts().Add(std::move(part));

  const int count = TheSketchUpImporter().objectsToMake;
  const std::function<GSErrCode()> place = [&] { return PlaceObjects(libInd, count); };
  if (GSErrCode err = CallHost<ACAPI_CallUndoableCommand_Slot>(GS::UniString("SketchUp Import"), place);
      err != NoError)
    return err;
  // The index goes back only through an integer parameter the caller has already put in the list.
  if (CommandParameter* index = params.Find("LibIndex"); index != nullptr && index->type == MDCLPar_int)
    index->intValue = libInd;
  return NoError;
}

GSErrCode Answer(GSType command, Int32 version, CommandParameterList& params, GSPtr, bool) {
  if (command != API_FourCC("LOAD")) return APIERR_MODULCMDNOTSUPPORTED;
  if (version != 1) return APIERR_MODULCMDVERSNOTSUPPORTED;
  return Load(params);
}

}  // namespace

SketchUpImporter& TheSketchUpImporter() {
  static SketchUpImporter importer;
  return importer;
}

static ResetHook clearSketchUpImporter([] { TheSketchUpImporter() = SketchUpImporter{}; });
static OtherAddOnRegistrar sketchUpImporter(SketchUpImporterId, "SketchUp Import", Answer);

}  // namespace sim
