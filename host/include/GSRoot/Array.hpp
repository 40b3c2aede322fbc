// The host's growable array; indexing out of range throws as the host's does.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "GSRoot/Definitions.hpp"
#include "GSRoot/Exceptions.hpp"

namespace GS {

template <class T>
class Array {
public:
  Array() = default;
  Array(std::initializer_list<T> items) : items(items) {}

  USize GetSize() const { return static_cast<USize>(items.size()); }
  bool IsEmpty() const { return items.empty(); }
  void Push(const T& item) { items.push_back(item); }
  void Push(T&& item) { items.push_back(std::move(item)); }
  T Pop() {
    CheckIndex(0);
    T last = std::move(items.back());
    items.pop_back();
    return last;
  }
  void Insert(UIndex at, const T& item) {
    if (at > items.size()) throw IndexOutOfRangeException();
    items.insert(items.begin() + at, item);
  }
  void Delete(UIndex at) {
    CheckIndex(at);
    items.erase(items.begin() + at);
  }
  void Clear() { items.clear(); }
  void SetSize(USize size) { items.resize(size); }
  void SetCapacity(USize capacity) { items.reserve(capacity); }

  T& operator[](UIndex at) {
    CheckIndex(at);
    return items[at];
  }
  const T& operator[](UIndex at) const {
    CheckIndex(at);
    return items[at];
  }
  T& GetFirst() { return (*this)[0]; }
  T& GetLast() { return (*this)[GetSize() - 1]; }
  const T& GetLast() const { return (*this)[GetSize() - 1]; }

  UIndex FindFirst(const T& item) const {
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? MaxUIndex : static_cast<UIndex>(it - items.begin());
  }
  bool Contains(const T& item) const { return FindFirst(item) != MaxUIndex; }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  T* GetContent() { return items.data(); }
  const T* GetContent() const { return items.data(); }

  bool operator==(const Array& other) const { return items == other.items; }

private:
  void CheckIndex(UIndex at) const {
    if (at >= items.size()) throw IndexOutOfRangeException();
  }
  std::vector<T> items;
};

}  // namespace GS
