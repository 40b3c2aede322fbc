// Large records of a command live on the host's heap, made and freed through its memory manager.
#pragma once
#include <memory>
#include <new>

#include "GSRoot/Exceptions.hpp"
#include "GSRoot/MemoryManager.hpp"

template <class T>
struct HostHeapDelete {
  void operator()(T* object) const {
    object->~T();
    GS::MemoryManager::Free(object);
  }
};
template <class T>
using HostHeapPtr = std::unique_ptr<T, HostHeapDelete<T>>;

// A constructed T, or null when the host has no memory for it.
template <class T>
HostHeapPtr<T> NewOnHostHeap() {
  void* block = nullptr;
  try {
    block = GS::MemoryManager::Allocate(sizeof(T));
  } catch (const GS::OutOfMemoryException&) {
    return nullptr;
  }
  try {
    return HostHeapPtr<T>(new (block) T());
  } catch (...) {
    GS::MemoryManager::Free(block);
    throw;
  }
}
