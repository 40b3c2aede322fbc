#include "sim/Attributes.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "sim/Host.hpp"

namespace sim {

Attributes& TheAttributes() {
  static Attributes attributes;
  return attributes;
}

std::string MaterialName(const Material& material) {
  return std::string(material.record.head.name, strnlen(material.record.head.name, sizeof(material.record.head.name)));
}

namespace {

// Pen 1 is black; the others are spread over the colour cube so that neighbours differ.
API_RGBColor PenColour(int index) {
  if (index == 1) return {0, 0, 0};
  return {(index * 53 % 256) / 255.0, (index * 97 % 256) / 255.0, (index * 151 % 256) / 255.0};
}

Material DefaultSurface() {
  Material material;
  std::memset(&material.record, 0, sizeof(material.record));
  material.record.head.typeID = API_MaterialID;
  material.record.head.index = API_AttributeIndex(1);
  std::strcpy(material.record.head.name, "Default Surface");
  material.record.ambientPc = 50;
  material.record.diffusePc = 50;
  material.record.surfaceRGB = {0.8, 0.8, 0.8};
  return material;
}

Attributes FreshAttributes() {
  Attributes attributes;
  attributes.layers[1] = "Default Layer";
  attributes.materials[1] = DefaultSurface();
  for (int i = 0; i < int(attributes.pens.size()); ++i) attributes.pens[size_t(i)] = {Int16(i), PenColour(i), 0.1 + 0.05 * (i % 8)};
  return attributes;
}

std::string Hex(const API_RGBColor& rgb) {
  char text[8];
  auto byte = [](double c) { return int(std::lround(std::fmin(1, std::fmax(0, c)) * 255)); };
  std::snprintf(text, sizeof(text), "#%02x%02x%02x", byte(rgb.f_red), byte(rgb.f_green), byte(rgb.f_blue));
  return text;
}

nlohmann::json MaterialJson(const Material& material) {
  const API_MaterialType& m = material.record;
  const API_Texture& t = m.texture;
  return {{"index", m.head.index.ToInt32()},
          {"name", MaterialName(material)},
          {"type", m.mtype},
          {"ambient", m.ambientPc},
          {"diffuse", m.diffusePc},
          {"specular", m.specularPc},
          {"transparency", m.transpPc},
          {"surface_rgb", Hex(m.surfaceRGB)},
          {"fill", m.ifill.ToInt32()},
          {"fill_pen", m.fillCol},
          {"texture",
           {{"name", GS::UniString(t.texName).ToUtf8()},
            {"file", material.textureFile.empty() ? nlohmann::json(nullptr) : nlohmann::json(material.textureFile)},
            {"status", t.status},
            {"x_size", t.xSize},
            {"y_size", t.ySize},
            {"rotation", t.rotAng},
            {"file_flags", t.fileFlags}}}};
}

nlohmann::json AttributesJson() {
  nlohmann::json layers = nlohmann::json::array();
  for (const auto& [index, name] : TheAttributes().layers) layers.push_back({{"index", index}, {"name", name}});
  nlohmann::json materials = nlohmann::json::array();
  for (const auto& [index, material] : TheAttributes().materials) materials.push_back(MaterialJson(material));
  nlohmann::json pens = nlohmann::json::array();
  for (size_t i = 1; i < TheAttributes().pens.size(); ++i) pens.push_back(Hex(TheAttributes().pens[i].rgb));
  return {{"layers", layers}, {"materials", materials}, {"pens", pens}};
}

}  // namespace

static ResetHook freshAttributes([] { TheAttributes() = FreshAttributes(); });
static ProjectSection attributesSection("attributes", AttributesJson);

}  // namespace sim
