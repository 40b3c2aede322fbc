#include "support/ProjectFixtures.hpp"

#include "ACAPI/UndoableCommands.hpp"

Int32 SeedObjectPart(const char* name, std::vector<sim::Parameter> params) {
  sim::LibPart part;
  part.name = GS::UniString(name, GS::CC_UTF8);
  part.params = std::move(params);
  return sim::TheLibraryParts().Add(std::move(part));
}

namespace {

template <class T>
T** Handle(std::initializer_list<T> items) {
  auto handle = reinterpret_cast<T**>(BMAllocateHandle(GSSize(items.size() * sizeof(T)), ALLCLEAR, 0));
  std::copy(items.begin(), items.end(), *handle);
  return handle;
}

API_Guid CreateInStep(API_Element& element, API_ElementMemo& memo) {
  GSErrCode err = ACAPI_CallUndoableCommand("fixture", [&] { return ACAPI_Element_Create(&element, &memo); });
  ACAPI_DisposeElemMemoHdls(&memo);
  return err == NoError ? element.header.guid : APINULLGuid;
}

}  // namespace

API_Guid MakeSquareMesh() {
  API_Element mesh;
  BNZeroMemory(&mesh, sizeof(mesh));
  mesh.header.typeID = API_MeshID;
  API_ElementMemo memo;
  BNZeroMemory(&memo, sizeof(memo));
  ACAPI_Element_GetDefaults(&mesh, &memo);
  mesh.mesh.poly = {5, 1, 0};
  memo.coords = Handle<API_Coord>({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  memo.pends = Handle<Int32>({0, 5});
  memo.meshPolyZ = Handle<double>({0, 1, 2, 3, 4, 1});
  return CreateInStep(mesh, memo);
}

API_Guid MakeObject(Int32 libInd) {
  API_Element object;
  BNZeroMemory(&object, sizeof(object));
  object.header.typeID = API_ObjectID;
  API_ElementMemo memo;
  BNZeroMemory(&memo, sizeof(memo));
  ACAPI_Element_GetDefaults(&object, &memo);
  object.object.libInd = libInd;
  return CreateInStep(object, memo);
}
