/*
 * Reads one material chunk into a local Material3ds and appends it to the model. ReadMaterial
 * sends each child id it knows to the reader of one field. Colours and percentages are one level
 * deeper: their chunk holds further children, each giving the value in its own encoding, and
 * ReadColor and ReadPercentage choose among them. Strings, colours and integer percentages are
 * read into a local first, so a failed read leaves the field as it was.
 */
#include "readers/ChunkReader.hpp"

namespace {

constexpr UInt16 MaterialNameChunk = 0xA000;
constexpr UInt16 AmbientChunk = 0xA010;
constexpr UInt16 DiffuseChunk = 0xA020;
constexpr UInt16 SpecularChunk = 0xA030;
constexpr UInt16 ShininessStrengthChunk = 0xA041;
constexpr UInt16 TransparencyChunk = 0xA050;
constexpr UInt16 TransparencyFalloffChunk = 0xA052;
constexpr UInt16 SelfIllumChunk = 0xA080;
constexpr UInt16 TextureMapChunk = 0xA200;
constexpr UInt16 MapNameChunk = 0xA300;
constexpr UInt16 MapUScaleChunk = 0xA354;
constexpr UInt16 MapVScaleChunk = 0xA356;
constexpr UInt16 MapAngleChunk = 0xA35C;

constexpr UInt16 ColorFChunk = 0x0010;
constexpr UInt16 Color24Chunk = 0x0011;
constexpr UInt16 LinearColor24Chunk = 0x0012;
constexpr UInt16 LinearColorFChunk = 0x0013;
constexpr UInt16 IntPercentChunk = 0x0030;
constexpr UInt16 FloatPercentChunk = 0x0031;

// An integer percentage, as a fraction.
bool ReadIntPercent(ChunkReader& chunks, float& value, const Chunk3ds& chunk) {
  UInt16 percent = 0;
  if (!chunks.ReadChunkU16(&percent, chunk)) return false;
  // 35 becomes 0.35. The value is not clamped: 150 becomes 1.5.
  value = percent / 100.0f;
  return true;
}

}  // namespace

bool ChunkReader::ReadMaterial(Model3ds& model, const Chunk3ds& chunk) {
  Material3ds material;
  const bool whole = ReadChildren(chunk, chunk.dataStart, [&](const Chunk3ds& child) {
    switch (child.id) {
      case MaterialNameChunk: return ReadMaterialName(material, child);
      case AmbientChunk: return ReadAmbientColor(material, child);
      case DiffuseChunk: return ReadDiffuseColor(material, child);
      case SpecularChunk: return ReadSpecularColor(material, child);
      case ShininessStrengthChunk: return ReadShininessStrength(material, child);
      case TransparencyChunk: return ReadTransparency(material, child);
      case TransparencyFalloffChunk: return ReadTransparencyFalloff(material, child);
      // The presence of the chunk is the value; its content is not read.
      case SelfIllumChunk: material.selfIllum = true; return true;
      case TextureMapChunk: return ReadTextureMap(material.textureMap, child);
      default: return true;
    }
  });
  // A material cut short keeps the fields it read whole.
  model.materials.push_back(std::move(material));
  // The name is taken from the model because `material` has been moved from. The index is that of
  // the entry just appended, by which face groups read later refer to it.
  NoteMaterialName(model.materials.back().name, model.materials.size() - 1);
  return whole;
}

bool ChunkReader::ReadMaterialName(Material3ds& material, const Chunk3ds& chunk) {
  std::string name;
  if (!reader->ReadString(&name, chunk.dataStart)) return false;
  material.name = std::move(name);
  Put("Material name:  ").Put(material.name).EndLine();
  return true;
}

bool ChunkReader::ReadNamedColor(const char* label, Vec3f& color, const Chunk3ds& chunk) {
  if (!ReadColor(color, chunk)) return false;
  // Traced after the whole colour chunk is read, so the line shows the colour that won. A chunk
  // without a known colour child leaves the field alone and traces its present value.
  Put(label).Put(" color: ").Put(color.x).Put(", ").Put(color.y).Put(", ").Put(color.z).EndLine();
  return true;
}

bool ChunkReader::ReadAmbientColor(Material3ds& material, const Chunk3ds& chunk) {
  return ReadNamedColor("Ambient", material.ambient, chunk);
}

bool ChunkReader::ReadDiffuseColor(Material3ds& material, const Chunk3ds& chunk) {
  return ReadNamedColor("Diffuse", material.diffuse, chunk);
}

bool ChunkReader::ReadSpecularColor(Material3ds& material, const Chunk3ds& chunk) {
  return ReadNamedColor("Specular", material.specular, chunk);
}

bool ChunkReader::ReadShininessStrength(Material3ds& material, const Chunk3ds& chunk) {
  return ReadPercentage(material.shininessStrength, chunk);
}

bool ChunkReader::ReadTransparency(Material3ds& material, const Chunk3ds& chunk) {
  return ReadPercentage(material.transparency, chunk);
}

bool ChunkReader::ReadTransparencyFalloff(Material3ds& material, const Chunk3ds& chunk) {
  return ReadPercentage(material.transparencyFalloff, chunk);
}

// A linear (gamma-free) colour wins over the plain one, whatever their order.
bool ChunkReader::ReadColor(Vec3f& color, const Chunk3ds& chunk) {
  // Set by the first linear child; from then on plain children answer true without being read. A
  // plain 255 0 0 followed by a linear 51 0 0 is overwritten, and in the reverse order the plain
  // one is skipped, so red ends as 0.2 both ways. Among children of the same kind the last one
  // wins.
  bool linear = false;
  return ReadChildren(chunk, chunk.dataStart, [&](const Chunk3ds& child) {
    switch (child.id) {
      case ColorFChunk: return linear || ReadColorF(color, child);
      case Color24Chunk: return linear || ReadColor24(color, child);
      case LinearColor24Chunk: linear = true; return ReadColor24(color, child);
      case LinearColorFChunk: linear = true; return ReadColorF(color, child);
      default: return true;
    }
  });
}

bool ChunkReader::ReadColor24(Vec3f& color, const Chunk3ds& chunk) {
  UInt8 rgb[3];
  for (UInt64 i = 0; i < 3; ++i) {
    if (!reader->ReadU8(&rgb[i], chunk.dataStart + i)) return false;
  }
  // Divided by 255, so that a byte of 255 gives exactly 1.
  color = Vec3f{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f};
  return true;
}

bool ChunkReader::ReadColorF(Vec3f& color, const Chunk3ds& chunk) {
  // Filled completely before it is assigned: a chunk that ends after two components does not leave
  // a mixture of old and new colour.
  Vec3f read;
  if (!reader->ReadFloat(&read.x, chunk.dataStart) || !reader->ReadFloat(&read.y, chunk.dataStart + 4) ||
      !reader->ReadFloat(&read.z, chunk.dataStart + 8))
    return false;
  color = read;
  return true;
}

bool ChunkReader::ReadPercentage(float& value, const Chunk3ds& chunk) {
  // When both forms are present, the later one wins; with neither, `value` keeps what it had. Only
  // the integer form is divided by 100 here.
  return ReadChildren(chunk, chunk.dataStart, [&](const Chunk3ds& child) {
    if (child.id == IntPercentChunk) return ReadIntPercent(*this, value, child);
    if (child.id == FloatPercentChunk) return ReadChunkFloat(&value, child);
    return true;
  });
}

bool ChunkReader::ReadTextureMap(TextureMap3ds& map, const Chunk3ds& chunk) {
  // The map is filled in place inside the material, so fields read before a failing child are
  // kept. The percentage is a direct child here, without the enclosing chunk that ReadPercentage
  // expects, and only its integer form is taken up.
  return ReadChildren(chunk, chunk.dataStart, [&](const Chunk3ds& child) {
    switch (child.id) {
      case IntPercentChunk: return ReadIntPercent(*this, map.percent, child);
      case MapNameChunk: {
        std::string name;
        if (!reader->ReadString(&name, child.dataStart)) return false;
        map.fileName = std::move(name);
        return true;
      }
      case MapUScaleChunk: return ReadChunkFloat(&map.uScale, child);
      case MapVScaleChunk: return ReadChunkFloat(&map.vScale, child);
      case MapAngleChunk: return ReadChunkFloat(&map.angle, child);
      default: return true;
    }
  });
}
