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
  ElementMemoHandles(const ElementMemoHandles&) = delete;
  ElementMemoHandles& operator=(const ElementMemoHandles&) = delete;

  API_ElementMemo memo;
};
