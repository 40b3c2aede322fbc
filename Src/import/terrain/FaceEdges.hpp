// The edges of a model's faces: (a, b), (b, c), (c, a) of every face in order; a face that
// names no vertex is passed over.
#pragma once
#include "readers/Model3ds.hpp"

template <class F>
void ForEachFaceEdge(const Model3ds& model, F&& f) {
  for (const Mesh3ds& mesh : model.meshes) {
    const size_t n = mesh.vertices.size();
    for (const Face3ds& face : mesh.faces) {
      if (face.a >= n || face.b >= n || face.c >= n) continue;
      f(mesh.vertices[face.a], mesh.vertices[face.b]);
      f(mesh.vertices[face.b], mesh.vertices[face.c]);
      f(mesh.vertices[face.c], mesh.vertices[face.a]);
    }
  }
}
