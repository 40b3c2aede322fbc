// The project's attribute tables, by index, and its pen table.
#pragma once
#include <array>
#include <map>
#include <string>

#include "ACAPI/Attributes.hpp"

namespace sim {

// A material as the host keeps it: the add-on's record without its location, and the texture
// file as a path (empty for none).
struct Material {
  API_MaterialType record;
  std::string textureFile;
};

struct Attributes {
  std::map<Int32, std::string> layers;  // UTF-8 names; a fresh project has layer 1
  // Creating a layer of one of these names fails with its code; tests set them.
  std::map<std::string, GSErrCode> refusedLayers;
  std::map<Int32, Material> materials;  // a fresh project has material 1
  std::array<API_PenType, 256> pens;    // pens[i] is pen i; pen 0 is not one
};
Attributes& TheAttributes();

// The attribute's name as UTF-8.
std::string MaterialName(const Material& material);

}  // namespace sim
