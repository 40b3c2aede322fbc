// An add-on's compiled resource module: resources by type and id.
// File layout: "TRSC", a 32-bit count, then per resource a 32-bit type, a 32-bit id,
// a 32-bit byte count and the bytes; all numbers little-endian.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "GSRoot/Definitions.hpp"

namespace sim {

class ResourceModule {
public:
  bool Load(const std::string& path, std::string* error);
  const std::string* Find(GSType type, Int32 id) const;
  // Item `index` (from 1) of a string list; false when missing.
  bool StringItem(Int32 listId, Int32 index, std::string* text) const;
  const std::map<std::pair<GSType, Int32>, std::string>& All() const { return resources; }

private:
  std::map<std::pair<GSType, Int32>, std::string> resources;
};

}  // namespace sim
