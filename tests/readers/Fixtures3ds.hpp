// Small 3DS files for the reader's tests, written with the fixture writer.
#pragma once
#include <functional>
#include <string>

#include "readers/Load3ds.hpp"
#include "writer3ds/Writer3ds.hpp"

using writer3ds::Writer;

// A main chunk holding an editor chunk whose children `body` writes.
inline FileBytes EditorFile(const std::function<void(Writer&)>& body) {
  Writer w;
  w.Begin(0x4D4D);
  w.Begin(0x3D3D);
  body(w);
  w.End();
  w.End();
  return w.bytes;
}

struct Loaded {
  bool result = false;
  Model3ds model;
  std::string trace;
};

// Loads with the trace collected.
Loaded LoadWithTrace(const FileBytes& bytes);
// Loads the vertices only, with the trace collected.
Loaded LoadVerticesWithTrace(const FileBytes& bytes);
// Loads with no trace.
Loaded Load(const FileBytes& bytes);

// A mesh of `vertices` vertices on a line and faces (i, i+1, i+2).
writer3ds::MeshSpec StripMesh(const std::string& name, int vertices);
