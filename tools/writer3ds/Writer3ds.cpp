/*
 * Serialises a ModelSpec into a 3DS file held in memory. The format is a tree of chunks, each with
 * a 2-byte id, a 4-byte length and its content, which may be further chunks. Begin opens a chunk
 * with a length of zero and End fills it in once the content is known, so the two must pair up and
 * nest. WriteModel drives WriteMaterial and WriteObject through one Writer, and the two scene
 * functions build ready-made specs for it.
 */
#include "writer3ds/Writer3ds.hpp"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace writer3ds {

// Remembers the chunk's start as an offset, since a pointer would dangle when the buffer grows.
void Writer::Begin(uint16_t id) {
  open.push_back(bytes.size());
  U16(id);
  U32(0);
}

// Closes the innermost open chunk. The length counts from the id, so it includes the 6 bytes of
// header: a chunk with three colour bytes is 9 long.
void Writer::End() {
  if (open.empty()) throw std::logic_error("3DS writer: End without Begin");
  End(static_cast<uint32_t>(bytes.size() - open.back()));
}

// Writes the size it is given without comparing it with the bytes present, so a caller can state a
// length of its own choosing.
void Writer::End(uint32_t size) {
  if (open.empty()) throw std::logic_error("3DS writer: End without Begin");
  // Skips the 2-byte id to reach the length, which is stored low byte first: 9 becomes 09 00 00
  // 00.
  const size_t at = open.back() + 2;
  open.pop_back();
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
}

void Writer::U8(uint8_t value) { bytes.push_back(static_cast<char>(value)); }

// Low byte first whatever the host's byte order, so 0xAFFF is written as FF AF. U32 and Float
// build on this.
void Writer::U16(uint16_t value) {
  U8(value & 0xFF);
  U8(value >> 8);
}

void Writer::U32(uint32_t value) {
  U16(value & 0xFFFF);
  U16(value >> 16);
}

// Copies the bit pattern, as a cast would convert the number instead: 1.0 is 0x3F800000 and is
// written as 00 00 80 3F.
void Writer::Float(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  U32(bits);
}

// The extra byte is the terminating zero that c_str guarantees, so "Hus0" takes 5 bytes. A zero
// inside the text would end it early for a reader.
void Writer::String(const std::string& text) { Raw(text.c_str(), text.size() + 1); }

void Writer::Raw(const void* data, size_t count) {
  const char* from = static_cast<const char*>(data);
  bytes.insert(bytes.end(), from, from + count);
}

void Writer::ChunkU16(uint16_t id, uint16_t value) {
  Begin(id);
  U16(value);
  End();
}

void Writer::ChunkFloat(uint16_t id, float value) {
  Begin(id);
  Float(value);
  End();
}

void Writer::ChunkString(uint16_t id, const std::string& text) {
  Begin(id);
  String(text);
  End();
}

void Writer::ChunkRgb24(uint16_t id, std::array<uint8_t, 3> rgb) {
  Begin(id);
  for (uint8_t c : rgb) U8(c);
  End();
}

void Writer::ChunkRgbF(uint16_t id, std::array<float, 3> rgb) {
  Begin(id);
  for (float c : rgb) Float(c);
  End();
}

// Values that are not set get no chunk at all, rather than a zero, so a reader can tell the two
// apart.
void WriteMaterial(Writer& writer, const MaterialSpec& material) {
  writer.Begin(0xAFFF);
  writer.ChunkString(0xA000, material.name);
  // A colour is a chunk inside a chunk: 9 bytes for the inner one and 6 for the outer header give
  // a length of 15.
  writer.Begin(0xA020);
  writer.ChunkRgb24(0x0011, material.diffuse);
  writer.End();
  // Pairs each id with a pointer to its optional value, so one loop serves them all. The pointers
  // are good only while the material lives.
  const std::pair<uint16_t, const std::optional<std::array<float, 3>>*> colours[] = {{0xA010, &material.ambient},
                                                                                    {0xA030, &material.specular}};
  for (const auto& [id, colour] : colours) {
    if (!colour->has_value()) continue;
    writer.Begin(id);
    // The first star follows the pointer, the second opens the optional, which is allowed only
    // after the has_value check above.
    writer.ChunkRgbF(0x0010, **colour);
    writer.End();
  }
  const std::pair<uint16_t, const std::optional<float>*> fractions[] = {
      {0xA041, &material.shininessStrength}, {0xA050, &material.transparency}, {0xA052, &material.transparencyFalloff}};
  for (const auto& [id, fraction] : fractions) {
    if (!fraction->has_value()) continue;
    writer.Begin(id);
    writer.ChunkFloat(0x0031, **fraction);
    writer.End();
  }
  // The chunk has no content; its presence is the flag, and its length is just the 6 bytes of
  // header.
  if (material.selfIllum) {
    writer.Begin(0xA080);
    writer.End();
  }
  // Without a texture name the scales are left out too, as they sit inside the texture's chunk.
  if (!material.texture.empty()) {
    writer.Begin(0xA200);
    writer.ChunkU16(0x0030, 100);
    writer.ChunkString(0xA300, material.texture);
    writer.ChunkFloat(0xA354, material.uScale);
    writer.ChunkFloat(0xA356, material.vScale);
    writer.End();
  }
  writer.End();
}

// Counts are stored in 16 bits, so a mesh may have at most 65535 vertices and as many faces. With
// 65536 the count would wrap to 0 while all the data still followed, so callers must split larger
// meshes.
void WriteObject(Writer& writer, const MeshSpec& mesh) {
  writer.Begin(0x4000);
  writer.String(mesh.name);
  writer.Begin(0x4100);
  writer.Begin(0x4110);
  writer.U16(static_cast<uint16_t>(mesh.vertices.size()));
  for (const auto& v : mesh.vertices)
    for (float c : v) writer.Float(c);
  writer.End();
  writer.Begin(0x4120);
  writer.U16(static_cast<uint16_t>(mesh.faces.size()));
  // Each face has four numbers: three vertex indices, then its flags.
  for (const auto& f : mesh.faces)
    for (uint16_t c : f) writer.U16(c);
  // The groups are written before the face chunk is closed, which nests them in it after the face
  // list. Their numbers are positions in that list, and the material is matched by name.
  for (const GroupSpec& group : mesh.groups) {
    writer.Begin(0x4130);
    writer.String(group.material);
    writer.U16(static_cast<uint16_t>(group.faces.size()));
    for (uint16_t face : group.faces) writer.U16(face);
    writer.End();
  }
  writer.End();
  if (!mesh.texCoords.empty()) {
    writer.Begin(0x4140);
    writer.U16(static_cast<uint16_t>(mesh.texCoords.size()));
    for (const auto& t : mesh.texCoords)
      for (float c : t) writer.Float(c);
    writer.End();
  }
  // Closes the mesh chunk 0x4100, then the object chunk 0x4000 that also holds the name.
  writer.End();
  writer.End();
}

std::vector<char> WriteModel(const ModelSpec& model) {
  Writer writer;
  writer.Begin(0x4D4D);
  writer.Begin(0x0002);
  writer.U32(3);
  writer.End();
  writer.Begin(0x3D3D);
  // Materials go before the meshes, so a reader going front to back already knows the names that
  // the face groups use.
  for (const MaterialSpec& material : model.materials) WriteMaterial(writer, material);
  for (const MeshSpec& mesh : model.meshes) WriteObject(writer, mesh);
  writer.End();
  writer.End();
  // bytes is a member, not a local variable, so without the move it would be copied. By now every
  // chunk is closed and its length filled in.
  return std::move(writer.bytes);
}

// Makes a wavy ground of square tiles, each with side x side vertices. The side must be at least
// 2, as the texture coordinates divide by side - 1, and at most 255, as 256 x 256 vertices
// overflow the 16-bit count.
ModelSpec TerrainScene(int meshes, int side) {
  ModelSpec model;
  model.materials.push_back({"Terrain", {120, 140, 90}, "ORTOFOTO.JPG"});
  for (int m = 0; m < meshes; ++m) {
    MeshSpec mesh;
    mesh.name = "Terrain" + std::to_string(m);
    // Eight tiles a row, spaced by side - 1 so that neighbours meet along their edges. With a side
    // of 11, tile 9 starts at (10, 10).
    const float x0 = static_cast<float>(m % 8) * (side - 1);
    const float y0 = static_cast<float>(m / 8) * (side - 1);
    for (int j = 0; j < side; ++j) {
      for (int i = 0; i < side; ++i) {
        const float x = x0 + i, y = y0 + j;
        mesh.vertices.push_back({x, y, 10.0f * std::sin(x * 0.05f) * std::cos(y * 0.03f)});
        mesh.texCoords.push_back({static_cast<float>(i) / (side - 1), static_cast<float>(j) / (side - 1)});
      }
    }
    GroupSpec group{"Terrain", {}};
    // Stops before the face count passes 16 bits. A side of 182 gives 65522 faces and fits; 183
    // would give 66248, so the last cells get no triangles.
    for (int j = 0; j + 1 < side && mesh.faces.size() + 2 <= 0xFFFF; ++j) {
      for (int i = 0; i + 1 < side && mesh.faces.size() + 2 <= 0xFFFF; ++i) {
        const auto v = static_cast<uint16_t>(j * side + i);
        const auto s = static_cast<uint16_t>(side);
        // Splits the cell along the diagonal from v. With a side of 3, the cell at v = 3 gives the
        // triangles 3, 4, 7 and 3, 7, 6, both counter-clockwise from above.
        mesh.faces.push_back({v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + s + 1), 7});
        mesh.faces.push_back({v, static_cast<uint16_t>(v + s + 1), static_cast<uint16_t>(v + s), 7});
      }
    }
    for (size_t f = 0; f < mesh.faces.size(); ++f) group.faces.push_back(static_cast<uint16_t>(f));
    mesh.groups.push_back(std::move(group));
    model.meshes.push_back(std::move(mesh));
  }
  return model;
}

// Makes a grid of box-shaped houses, one mesh each, that take turns with four textured materials.
ModelSpec CityScene(int objects) {
  ModelSpec model;
  const char* textures[] = {"FASADE1.JPG", "FASADE2.JPG", "TAK.JPG", "MUR.JPG"};
  for (int t = 0; t < 4; ++t)
    model.materials.push_back({"Building " + std::to_string(t), {uint8_t(60 * t), 90, 120}, textures[t], 2, 3});
  // A box: 8 corners, 12 triangles.
  const float corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // The corners of each triangle run counter-clockwise seen from outside the box. Swapping two of
  // them would turn that face inwards.
  const uint16_t box[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                               {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  for (int o = 0; o < objects; ++o) {
    MeshSpec mesh;
    mesh.name = "Hus" + std::to_string(o);
    // Rows of 150 houses at 20 m spacing: house 151 stands at (20, 20).
    const float x = static_cast<float>(o % 150) * 20, y = static_cast<float>(o / 150) * 20;
    // Widths run from 8 to 12, depths from 6 to 12 and heights from 4 to 14, so boxes 20 m apart
    // do not touch. The cycles of 5, 7 and 11 repeat a shape only after 385 houses.
    const float w = 8.0f + o % 5, d = 6.0f + o % 7, h = 4.0f + o % 11;
    for (const auto& c : corner) {
      mesh.vertices.push_back({x + c[0] * w, y + c[1] * d, c[2] * h});
      // The faces share the eight corners, so each corner has one texture coordinate: x plus y
      // along the walls, and the height upwards.
      mesh.texCoords.push_back({c[0] + c[1], c[2]});
    }
    // Must spell the name exactly as in the materials above: house 5 uses "Building 1".
    GroupSpec group{"Building " + std::to_string(o % 4), {}};
    for (uint16_t f = 0; f < 12; ++f) {
      mesh.faces.push_back({box[f][0], box[f][1], box[f][2], 3});
      group.faces.push_back(f);
    }
    mesh.groups.push_back(std::move(group));
    model.meshes.push_back(std::move(mesh));
  }
  return model;
}

}  // namespace writer3ds
