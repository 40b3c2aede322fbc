// The host's hash table and hash set.
#pragma once
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "GSRoot/Definitions.hpp"
#include "GSRoot/Exceptions.hpp"

namespace GS {

template <class Key, class Value, class Hash = std::hash<Key>>
class HashTable {
public:
  // Adds only a new key, as the host's table does; answers whether it was added.
  bool Add(const Key& key, const Value& value) { return table.emplace(key, value).second; }
  bool Add(const Key& key, Value&& value) { return table.try_emplace(key, std::move(value)).second; }
  void Put(const Key& key, const Value& value) { table[key] = value; }
  bool ContainsKey(const Key& key) const { return table.find(key) != table.end(); }
  Value& Get(const Key& key) {
    auto it = table.find(key);
    if (it == table.end()) throw ItemNotFoundException();
    return it->second;
  }
  const Value& Get(const Key& key) const { return const_cast<HashTable*>(this)->Get(key); }
  Value* GetPtr(const Key& key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
  }
  bool Delete(const Key& key) { return table.erase(key) > 0; }
  USize GetSize() const { return static_cast<USize>(table.size()); }
  bool IsEmpty() const { return table.empty(); }
  void Clear() { table.clear(); }
  auto begin() const { return table.begin(); }
  auto end() const { return table.end(); }

private:
  std::unordered_map<Key, Value, Hash> table;
};

template <class Key, class Hash = std::hash<Key>>
class HashSet {
public:
  bool Add(const Key& key) { return set.insert(key).second; }
  bool Contains(const Key& key) const { return set.find(key) != set.end(); }
  bool Delete(const Key& key) { return set.erase(key) > 0; }
  USize GetSize() const { return static_cast<USize>(set.size()); }
  bool IsEmpty() const { return set.empty(); }
  void Clear() { set.clear(); }
  auto begin() const { return set.begin(); }
  auto end() const { return set.end(); }

private:
  std::unordered_set<Key, Hash> set;
};

}  // namespace GS
