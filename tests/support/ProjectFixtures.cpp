/*
 * Registers library parts and creates elements for tests. An element starts from its tool's
 * defaults, gets its own fields and memo arrays, and is then created by CreateInStep inside an
 * undoable command.
 */
#include "support/ProjectFixtures.hpp"

#include <filesystem>

#include "ACAPI/UndoableCommands.hpp"
#include "support/Files.hpp"

Int32 SeedObjectPart(const char* name, std::vector<sim::Parameter> params) {
  sim::LibPart part;
  part.name = GS::UniString(name, GS::CC_UTF8);
  part.params = std::move(params);
  return sim::TheLibraryParts().Add(std::move(part));
}

Int32 SeedPartWithScript(const std::string& parent, const char* name, const std::string& script,
                         std::vector<sim::Parameter> params) {
  sim::LibPart part;
  part.name = GS::UniString(name, GS::CC_UTF8);
  part.params = std::move(params);
  part.folder = parent + "/" + name;
  std::filesystem::create_directories(part.folder);
  // WriteFile makes no folders, so the part's folder has to exist by now.
  WriteFile(part.folder + "/3DSC.gdl", script);
  return sim::TheLibraryParts().Add(std::move(part));
}

API_LibPart LibPartNamed(const char* name) {
  API_LibPart part = {};
  const GS::UniString text(name);
  // The name must be shorter than docu_UName: the zeros behind it end the string.
  std::copy(text.ToUStr(), text.ToUStr() + text.GetLength(), part.docu_UName);
  return part;
}

namespace {

// Frees the memo's handles whether or not the element was created, so callers must not use them
// afterwards.
API_Guid CreateInStep(API_Element& element, API_ElementMemo& memo) {
  GSErrCode err = ACAPI_CallUndoableCommand("fixture", [&] { return ACAPI_Element_Create(&element, &memo); });
  ACAPI_DisposeElemMemoHdls(&memo);
  return err == NoError ? element.header.guid : APINULLGuid;
}

}  // namespace

API_Element DefaultElement(API_ElemTypeID type) {
  API_Element element;
  BNZeroMemory(&element, sizeof(element));
  // Set after the zeroing, which would wipe it, and before the call that picks the tool by it.
  element.header.typeID = type;
  ACAPI_Element_GetDefaults(&element, nullptr);
  return element;
}

API_Guid MakeSquareMesh() {
  API_Element mesh = DefaultElement(API_MeshID);
  API_ElementMemo memo = {};
  // Five coordinates, one contour, no arcs: the four corners and the first again to close the
  // square.
  mesh.mesh.poly = {5, 1, 0};
  // Memo arrays count from 1, so item 0 is a filler. The contour ends at index 5, and the heights
  // run alongside: corner (10, 10) at index 3 has height 3, and the closing point repeats height
  // 1.
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  memo.pends = MemoHandle<Int32>({0, 5});
  memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
  return CreateInStep(mesh, memo);
}

API_Guid MakeObject(Int32 libInd) {
  API_Element object = DefaultElement(API_ObjectID);
  API_ElementMemo memo = {};
  object.object.libInd = libInd;
  return CreateInStep(object, memo);
}
