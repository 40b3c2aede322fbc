// Writes 3DS files for fixtures and generated samples: nested chunks whose sizes are filled in
// when they end, or given on purpose to make a broken file.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace writer3ds {

class Writer {
public:
  std::vector<char> bytes;

  void Begin(uint16_t id);
  // Ends the innermost open chunk with its real size.
  void End();
  // Ends it storing `size` instead, whatever it holds.
  void End(uint32_t size);

  void U8(uint8_t value);
  void U16(uint16_t value);
  void U32(uint32_t value);
  void Float(float value);
  // The text and its terminating 0.
  void String(const std::string& text);
  void Raw(const void* data, size_t count);

  // A chunk holding just one value.
  void ChunkU16(uint16_t id, uint16_t value);
  void ChunkFloat(uint16_t id, float value);
  void ChunkString(uint16_t id, const std::string& text);
  void ChunkRgb24(uint16_t id, std::array<uint8_t, 3> rgb);
  void ChunkRgbF(uint16_t id, std::array<float, 3> rgb);

private:
  std::vector<size_t> open;
};

struct MaterialSpec {
  std::string name;
  std::array<uint8_t, 3> diffuse = {200, 200, 200};
  std::string texture;  // no texture map when empty
  float uScale = 1;
  float vScale = 1;
  // Written only when set: colours as floats, fractions as float percentages.
  std::optional<std::array<float, 3>> ambient;
  std::optional<std::array<float, 3>> specular;
  std::optional<float> shininessStrength;
  std::optional<float> transparency;
  std::optional<float> transparencyFalloff;
  bool selfIllum = false;
};

struct GroupSpec {
  std::string material;
  std::vector<uint16_t> faces;
};

struct MeshSpec {
  std::string name;
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<uint16_t, 4>> faces;  // a, b, c, flags
  std::vector<std::array<float, 2>> texCoords;
  std::vector<GroupSpec> groups;
};

struct ModelSpec {
  std::vector<MaterialSpec> materials;
  std::vector<MeshSpec> meshes;
};

void WriteMaterial(Writer& writer, const MaterialSpec& material);
// A named object with one triangle mesh.
void WriteObject(Writer& writer, const MeshSpec& mesh);
// A main chunk with a version and an editor chunk holding the materials, then the objects.
std::vector<char> WriteModel(const ModelSpec& model);

// A height field of `meshes` square grids of `side` x `side` vertices (two triangles a cell).
ModelSpec TerrainScene(int meshes, int side);
// `objects` textured boxes on a street grid, sharing a few materials.
ModelSpec CityScene(int objects);

}  // namespace writer3ds
