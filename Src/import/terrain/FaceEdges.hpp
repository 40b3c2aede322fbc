// The edges of a model's faces: (a, b), (b, c), (c, a) of every face in order; a face that
// names no vertex is passed over, and so is an edge with an end that no map can hold.
#pragma once
#include "import/MapVertex.hpp"
#include "readers/Model3ds.hpp"

template <class F>
void ForEachFaceEdge(const Model3ds& model, F&& f) {
  for (const Mesh3ds& mesh : model.meshes) {
    const size_t n = mesh.vertices.size();
    auto edge = [&](UInt16 from, UInt16 to) {
      const Vec3f &a = mesh.vertices[from], &b = mesh.vertices[to];
      if (IsMapVertex(a) && IsMapVertex(b)) f(a, b);
    };
    for (const Face3ds& face : mesh.faces) {
      if (face.a >= n || face.b >= n || face.c >= n) continue;
      edge(face.a, face.b);
      edge(face.b, face.c);
      edge(face.c, face.a);
    }
  }
}
