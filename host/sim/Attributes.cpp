#include "sim/Attributes.hpp"

#include "sim/Host.hpp"

namespace sim {

Attributes& TheAttributes() {
  static Attributes attributes;
  return attributes;
}

namespace {

Attributes FreshAttributes() {
  Attributes attributes;
  attributes.layers[1] = "Default Layer";
  return attributes;
}

nlohmann::json AttributesJson() {
  nlohmann::json layers = nlohmann::json::array();
  for (const auto& [index, name] : TheAttributes().layers) layers.push_back({{"index", index}, {"name", name}});
  return {{"layers", layers}, {"materials", nlohmann::json::array()}};
}

}  // namespace

static ResetHook freshAttributes([] { TheAttributes() = FreshAttributes(); });
static ProjectSection attributesSection("attributes", AttributesJson);

}  // namespace sim
