// The mesh data from which GDL bodies are written: per mesh and material, the vertices, one
// normal per face, the edges with their faces, and the faces as signed edge numbers. Numbers
// that refer to the lists count from 1.
#pragma once
#include "GSRoot/Array.hpp"
#include "Geometry/Vector3.hpp"

namespace kimro {

struct Coord3DUV {
  Coord3DUV(float x, float y, float z) : x(x), y(y), z(z), u(0), v(0), hasUV(false) {}
  Coord3DUV(float x, float y, float z, float u, float v) : x(x), y(y), z(z), u(u), v(v), hasUV(true) {}

  double x;
  double y;
  double z;
  double u;
  double v;
  bool hasUV;
};

struct GdlEdge {
  GdlEdge(Int32 id, Int32 vertex1, Int32 vertex2, Int32 face1, Int32 face2, Int32 status)
      : id(id), vertex1(vertex1), vertex2(vertex2), face1(face1), face2(face2), status(status) {}

  // Fills the first free face slot; a third face is not kept.
  void AddFace(Int32 face) {
    if (face1 <= 0)
      face1 = face;
    else if (face2 <= 0)
      face2 = face;
  }
  void ClampFaces() {
    if (face1 < 0) face1 = 0;
    if (face2 < 0) face2 = 0;
  }
  bool HasTwoFaces() const { return face1 > 0 && face2 > 0; }

  Int32 id;
  Int32 vertex1;  // the end with the lower index in the 3DS mesh
  Int32 vertex2;
  Int32 face1;
  Int32 face2;
  Int32 status;  // 2 soft, 0 hard
};

struct GdlFace {
  GdlFace(Int32 normal, const GS::Array<int>& edges) : normal(normal), edges(edges) {}

  Int32 normal;
  // One per side, a-b, b-c, c-a: +k along edge k from vertex1 to vertex2, -k the other way.
  GS::Array<int> edges;
};

struct GdlMeshMaterialData {
  Int32 material = -1;  // -1, or a material index of the model
  GS::Array<Coord3DUV> vertices;
  GS::Array<Geometry::Vector3<double>> normals;
  GS::Array<GdlEdge> edges;
  GS::Array<GdlFace> faces;
};

// The converter's working record of one edge while an entry is built.
struct AcEdgeData {
  Int32 vMin = 0;  // vertex indices of the 3DS mesh, vMin < vMax
  Int32 vMax = 0;
  Int32 face1 = 0;  // index in the mesh's face list
  Int32 dir1 = 0;   // +1 when face1 runs from vMin to vMax
  Int32 face2 = 0;  // -1 while there is none
  Int32 dir2 = 0;
  Int32 status = 0;
  Int32 id = 0;  // creation number within the entry, from 1
};

}  // namespace kimro
