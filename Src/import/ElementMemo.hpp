// An element memo whose handles go back to the host however the making of one element ends.
#pragma once
#include "ACAPI/Elements.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "shell/Guard.hpp"

class ElementMemoHandles {
public:
  ElementMemoHandles() { BNZeroMemory(&memo, sizeof(memo)); }
  // The host's call may throw; a destructor must not.
  ~ElementMemoHandles() {
    GuardHostCallback("~ElementMemoHandles", GSErrCode(NoError), [&] { return ACAPI_DisposeElemMemoHdls(&memo); });
  }
  // Gives the parameter list that the defaults filled back to the host, so that another list
  // can take its place.
  GSErrCode ReleaseParams() {
    API_ElementMemo defaults;
    BNZeroMemory(&defaults, sizeof(defaults));
    defaults.params = memo.params;
    memo.params = nullptr;
    return ACAPI_DisposeElemMemoHdls(&defaults);
  }
  ElementMemoHandles(const ElementMemoHandles&) = delete;
  ElementMemoHandles& operator=(const ElementMemoHandles&) = delete;

  API_ElementMemo memo;
};
