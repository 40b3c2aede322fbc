// An element memo whose handles go back to the host however the making of one element ends.
#pragma once
#include "ACAPI/Elements.hpp"
#include "GSRoot/MemoryManager.hpp"

class ElementMemoHandles {
public:
  ElementMemoHandles() { BNZeroMemory(&memo, sizeof(memo)); }
  ~ElementMemoHandles() { ACAPI_DisposeElemMemoHdls(&memo); }
  ElementMemoHandles(const ElementMemoHandles&) = delete;
  ElementMemoHandles& operator=(const ElementMemoHandles&) = delete;

  API_ElementMemo memo;
};
