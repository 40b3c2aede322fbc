// Reads the materials and triangle meshes of a 3DS file held in memory.
#pragma once
#include <cstdio>

#include "readers/FileBuffer.hpp"
#include "readers/Model3ds.hpp"

// Appends to `model`. False when the bytes are no 3DS file, end before the first chunk does, or
// the load stopped at a chunk that could not be read; the model then keeps what was read before
// it. The trace goes to `trace`.
bool Load3ds(Model3ds& model, const FileBytes& bytes, std::FILE* trace);
// The same, with the trace on standard output.
bool Load3ds(Model3ds& model, const FileBytes& bytes);
// The same walk, answer and trace, but the meshes keep their vertices only (no faces, no texture
// coordinates): what measuring a model needs, without storing what it does not.
bool Load3dsVertices(Model3ds& model, const FileBytes& bytes, std::FILE* trace);
bool Load3dsVertices(Model3ds& model, const FileBytes& bytes);
