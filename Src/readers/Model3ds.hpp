// The materials and triangle meshes of one 3DS file, in file order.
#pragma once
#include <string>
#include <vector>

#include "GSRoot/Definitions.hpp"

struct Vec3f {
  float x = 0;
  float y = 0;
  float z = 0;

  // Component-wise float comparison: 0 equals -0, and a NaN component is unequal to everything.
  bool operator==(const Vec3f& other) const { return x == other.x && y == other.y && z == other.z; }
};

struct TexCoord3ds {
  float u = 0;
  float v = 0;
};

struct Face3ds {
  UInt16 a = 0;
  UInt16 b = 0;
  UInt16 c = 0;
  UInt16 flags = 0;
  UInt16 material = 0;  // index into Model3ds::materials
};

struct Mesh3ds {
  std::vector<Vec3f> vertices;
  std::vector<Face3ds> faces;
  // Either one per vertex (or more), or none: a shorter list is dropped when the mesh is complete.
  std::vector<TexCoord3ds> texCoords;
  // Faces dropped because a corner named no vertex.
  UInt64 droppedFaces = 0;
};

struct TextureMap3ds {
  std::string fileName;
  float percent = 1;
  float uScale = 1;
  float vScale = 1;
  float angle = 0;
};

struct Material3ds {
  std::string name;
  Vec3f ambient;
  Vec3f diffuse;
  Vec3f specular;
  float shininessStrength = 0;
  float transparency = 0;
  bool selfIllum = false;
  float transparencyFalloff = 0;
  TextureMap3ds textureMap;
};

struct Model3ds {
  std::vector<Material3ds> materials;
  std::vector<Mesh3ds> meshes;
};
