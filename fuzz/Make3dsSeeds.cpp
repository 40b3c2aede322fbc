// Writes the seed corpus of the 3DS fuzz target into the folder given as its argument.
#include <cstdio>
#include <string>

#include "SeedFile.hpp"
#include "writer3ds/Writer3ds.hpp"

namespace {

bool Save(const std::string& folder, const std::string& name, const std::vector<char>& bytes) {
  return SaveSeed(folder, name, std::string_view(bytes.data(), bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  using namespace writer3ds;
  const std::string folder = argv[1];
  bool ok = true;

  ok &= Save(folder, "city_small.3ds", WriteModel(CityScene(3)));
  ok &= Save(folder, "terrain_small.3ds", WriteModel(TerrainScene(2, 4)));

  Writer editorOnly;
  editorOnly.Begin(0x3D3D);
  WriteMaterial(editorOnly, {"Glass", {0, 0, 255}, "GLASS.JPG", 2, 2});
  editorOnly.End();
  ok &= Save(folder, "editor_only.3ds", editorOnly.bytes);

  // A material with every child the reader takes.
  Writer material;
  material.Begin(0x4D4D);
  material.Begin(0x3D3D);
  material.Begin(0xAFFF);
  material.ChunkString(0xA000, "All");
  for (uint16_t id : {0xA010, 0xA020, 0xA030}) {
    material.Begin(id);
    material.ChunkRgbF(0x0010, {0.1f, 0.2f, 0.3f});
    material.ChunkRgb24(0x0011, {1, 2, 3});
    material.ChunkRgb24(0x0012, {4, 5, 6});
    material.ChunkRgbF(0x0013, {0.4f, 0.5f, 0.6f});
    material.End();
  }
  for (uint16_t id : {0xA041, 0xA050, 0xA052}) {
    material.Begin(id);
    material.ChunkU16(0x0030, 40);
    material.ChunkFloat(0x0031, 0.9f);
    material.End();
  }
  material.ChunkU16(0xA080, 0);
  material.Begin(0xA200);
  material.ChunkU16(0x0030, 60);
  material.ChunkString(0xA300, "MAP.JPG");
  material.ChunkFloat(0xA354, 2);
  material.ChunkFloat(0xA356, 3);
  material.ChunkFloat(0xA35C, 45);
  material.End();
  material.End();
  MeshSpec mesh;
  mesh.name = "Tri";
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh.faces = {{0, 1, 2, 7}};
  mesh.texCoords = {{0, 0}, {1, 0}, {0, 1}};
  mesh.groups = {{"All", {0}}};
  WriteObject(material, mesh);
  material.End();
  material.End();
  ok &= Save(folder, "material_all_children.3ds", material.bytes);

  // A broken one: the vertex chunk claims more than it holds.
  Writer broken;
  broken.Begin(0x4D4D);
  broken.Begin(0x3D3D);
  broken.Begin(0x4000);
  broken.String("Broken");
  broken.Begin(0x4100);
  broken.Begin(0x4110);
  broken.U16(65535);
  broken.Float(1);
  broken.End(1000);
  broken.End();
  broken.End();
  broken.End();
  broken.End();
  ok &= Save(folder, "vertices_overrun.3ds", broken.bytes);

  // Editors whose objects claim past the editor's end, each followed by a mesh among the main
  // chunk's children: nesting that a walk bounded only by the bytes would read again and again.
  Writer nested;
  nested.Begin(0x4D4D);
  for (int k = 0; k < 40; ++k) {
    nested.Begin(0x3D3D);
    nested.Begin(0x4000);
    nested.String("Long");
    nested.Begin(0x4100);
    nested.Begin(0x4110);
    nested.U16(1);
    for (int i = 0; i < 3; ++i) nested.Float(float(k));
    nested.End();
    nested.End(0x7FFFFFFF);
    nested.End(0x7FFFFFFF);
    nested.End();
    nested.Begin(0x4100);
    nested.End();
  }
  nested.End();
  ok &= Save(folder, "nested_overlong.3ds", nested.bytes);

  return ok ? 0 : 1;
}
