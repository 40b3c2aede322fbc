// A parameter list handle of the host's, with the array handles of its records, released
// however the writing of the part ends.
#pragma once
#include "ACAPI/LibraryParts.hpp"
#include "GSRoot/MemoryManager.hpp"

class ParameterList {
public:
  ParameterList() = default;
  ~ParameterList() { Release(); }
  ParameterList(const ParameterList&) = delete;
  ParameterList& operator=(const ParameterList&) = delete;

  // A zero-filled list of `count` records; false when the host has no handle for it.
  bool Allocate(int count) {
    Release();
    records = reinterpret_cast<API_AddParType**>(BMAllocateHandle(GSSize(count) * GSSize(sizeof(API_AddParType)),
                                                                  ALLCLEAR, 0));
    size = records != nullptr ? count : 0;
    return records != nullptr;
  }
  API_AddParType& operator[](int at) const { return (*records)[at]; }
  API_AddParType** Handle() const { return records; }
  int Size() const { return size; }

private:
  void Release() {
    for (int i = 0; i < size; ++i) {
      if ((*records)[i].typeMod == API_ParArray) BMKillHandle(&(*records)[i].value.array);
    }
    BMKillHandle(reinterpret_cast<GSHandle*>(&records));
    size = 0;
  }

  API_AddParType** records = nullptr;
  int size = 0;
};

// A host handle of the caller's, released when it goes.
class HandleHolder {
public:
  HandleHolder() = default;
  explicit HandleHolder(GSHandle handle) : handle(handle) {}
  ~HandleHolder() { BMKillHandle(&handle); }
  HandleHolder(const HandleHolder&) = delete;
  HandleHolder& operator=(const HandleHolder&) = delete;
  GSHandle& Get() { return handle; }

private:
  GSHandle handle = nullptr;
};
