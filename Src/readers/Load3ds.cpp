/*
 * Walks the nested chunks of a 3DS buffer and appends the materials and meshes it finds to the
 * model. LoadModel enters the tree at a main chunk or directly at an editor chunk; below that, a
 * reader hands ReadChildren a callback that picks out the child ids it knows, and a false answer
 * travels back up as the result of the load. Face groups name their material, so a material has to
 * be in the model before the mesh that uses it is read. Measuring takes the same path with
 * `verticesOnly` set, keeping one number per face in `faceCorners` instead of the face.
 */
#include "readers/Load3ds.hpp"

#include <algorithm>
#include <exception>

#include "readers/ChunkReader.hpp"
#include "readers/LittleEndian.hpp"

namespace {

constexpr UInt16 MainChunk = 0x4D4D;
constexpr UInt16 EditorChunk = 0x3D3D;
constexpr UInt16 NamedObjectChunk = 0x4000;
constexpr UInt16 TriMeshChunk = 0x4100;
constexpr UInt16 VerticesChunk = 0x4110;
constexpr UInt16 FacesChunk = 0x4120;
constexpr UInt16 FaceMaterialChunk = 0x4130;
constexpr UInt16 TexCoordsChunk = 0x4140;
constexpr UInt16 MaterialChunk = 0xAFFF;

// Only the first records of each array go to the trace. Space is reserved for the first chunk of
// an array only; later chunks grow it geometrically, so many small chunks stay linear.
constexpr UInt64 TracedRecords = 20;

bool LoadModel(Model3ds& model, const FileBytes& bytes, std::FILE* trace, bool verticesOnly);

}  // namespace

bool Load3ds(Model3ds& model, const FileBytes& bytes) { return Load3ds(model, bytes, stdout); }

bool Load3ds(Model3ds& model, const FileBytes& bytes, std::FILE* trace) {
  const bool read = LoadModel(model, bytes, trace, false);
  // Flushed after a failed load too, so that the trace shows how far the walk came; `trace` may be
  // null.
  if (trace != nullptr) std::fflush(trace);
  return read;
}

bool Load3dsVertices(Model3ds& model, const FileBytes& bytes) { return Load3dsVertices(model, bytes, stdout); }

bool Load3dsVertices(Model3ds& model, const FileBytes& bytes, std::FILE* trace) {
  const bool read = LoadModel(model, bytes, trace, true);
  if (trace != nullptr) std::fflush(trace);
  return read;
}

namespace {

bool LoadModel(Model3ds& model, const FileBytes& bytes, std::FILE* trace, bool verticesOnly) {
  try {
    ChunkReader chunks(bytes, trace);
    chunks.verticesOnly = verticesOnly;
    // The load appends, so the model may already hold materials. They are noted under their
    // present indices before new ones are added behind them.
    for (size_t i = 0; i < model.materials.size(); ++i) chunks.NoteMaterialName(model.materials[i].name, i);
    Chunk3ds first;
    if (!chunks.ReadHeader(first, 0)) return false;
    ReadLimit bound(*chunks.reader, first.end);
    // A file cut short, also at a chunk boundary, reads as far as it goes but is not whole.
    const bool whole = first.end <= bytes.size();
    // The walk stands before `whole` in the condition: a truncated file still fills the model, and
    // only then is the answer false.
    if (first.id == MainChunk) return chunks.ReadMainChunk(model, first) && whole;
    if (first.id == EditorChunk) return chunks.ReadEditorChunk(model, first) && whole;
    return false;
  } catch (const std::exception& e) {
    // Materials and meshes appended before the exception stay in the model; the one being built is
    // lost.
    if (trace != nullptr) std::fprintf(trace, "Exception!\n%s\n", e.what());
    return false;
  }
}

}  // namespace

bool ChunkReader::ReadMainChunk(Model3ds& model, const Chunk3ds& chunk) {
  return ReadChildren(chunk, chunk.dataStart, [&](const Chunk3ds& child) {
    // A child with another id answers true and so counts as read: unknown chunks do not fail the
    // load.
    return child.id != EditorChunk || ReadEditorChunk(model, child);
  });
}

bool ChunkReader::ReadEditorChunk(Model3ds& model, const Chunk3ds& chunk) {
  return ReadChildren(chunk, chunk.dataStart, [&](const Chunk3ds& child) {
    if (child.id == NamedObjectChunk) return ReadNamedObject(model, child);
    if (child.id == MaterialChunk) return ReadMaterial(model, child);
    return true;
  });
}

bool ChunkReader::ReadNamedObject(Model3ds& model, const Chunk3ds& chunk) {
  std::string name;
  if (!reader->ReadString(&name, chunk.dataStart)) return false;
  // The name goes to the trace only; the mesh does not keep it.
  Put("Named object name: ").Put(name).EndLine();
  // The children begin after the name and its terminating 0: for "Box" that is dataStart + 4.
  return ReadChildren(chunk, chunk.dataStart + name.size() + 1, [&](const Chunk3ds& child) {
    return child.id != TriMeshChunk || ReadTriMesh(model, child);
  });
}

bool ChunkReader::ReadTriMesh(Model3ds& model, const Chunk3ds& chunk) {
  Mesh3ds mesh;
  // Shared by successive meshes. Left uncleared, the faces of the previous mesh would enter this
  // one's face count and the range check of its material groups.
  faceCorners.clear();
  const bool whole = ReadChildren(chunk, chunk.dataStart, [&](const Chunk3ds& child) {
    if (child.id == VerticesChunk) return ReadVertices(mesh, child);
    if (child.id == FacesChunk) return ReadFaces(model, mesh, child);
    if (child.id == TexCoordsChunk) return ReadTexCoords(mesh, child);
    return true;
  });
  // A mesh cut short keeps the arrays it read whole.
  DropUnusableParts(mesh);
  // Both counts are taken before the mesh is moved into the model.
  const UInt64 vertexCount = mesh.vertices.size();
  // Counts the faces that DropUnusableParts would have kept, so both modes trace the same number.
  // With 4 vertices, a face 0 1 3 has highest corner 3 and counts; 0 1 4 does not.
  const UInt64 faceCount = verticesOnly ? UInt64(std::count_if(faceCorners.begin(), faceCorners.end(),
                                                               [&](UInt16 highest) { return highest < vertexCount; }))
                                        : UInt64(mesh.faces.size());
  model.meshes.push_back(std::move(mesh));
  Put("Mesh[").Put(UInt64(model.meshes.size() - 1)).Put("]:").EndLine();
  Put("- nVertices: ").Put(vertexCount).EndLine();
  Put("- nFaces: ").Put(faceCount).EndLine();
  return whole;
}

void DropUnusableParts(Mesh3ds& mesh) {
  const size_t vertexCount = mesh.vertices.size();
  const size_t before = mesh.faces.size();
  // Runs once the mesh's children are read, for two reasons: faces may come before the vertices
  // they refer to, and material groups address faces by their position in the unfiltered list,
  // which erasing would shift.
  std::erase_if(mesh.faces, [vertexCount](const Face3ds& face) {
    return face.a >= vertexCount || face.b >= vertexCount || face.c >= vertexCount;
  });
  mesh.droppedFaces += before - mesh.faces.size();
  // Texture coordinates pair with vertices by index, so a set shorter than the vertices is dropped
  // whole; extra ones are left in place.
  if (mesh.texCoords.size() < vertexCount) mesh.texCoords.clear();
}

bool ChunkReader::ReadVertices(Mesh3ds& mesh, const Chunk3ds& chunk) {
  UInt16 count = 0;
  if (!ReadChunkU16(&count, chunk)) return false;
  // Tested before the reserve, so that a count the chunk cannot hold costs no allocation. The
  // records start after the 2-byte count; 3 vertices take 36 bytes.
  if (!RecordsFit(chunk.dataStart + 2, count, 12)) return false;
  if (mesh.vertices.empty()) mesh.vertices.reserve(count);
  return ReadRecords(chunk.dataStart + 2, count, 12, [&](const char* record, UInt64 i) {
    const Vec3f& v = mesh.vertices.emplace_back(Vec3f{LoadFloat(record), LoadFloat(record + 4), LoadFloat(record + 8)});
    if (i < TracedRecords && trace != nullptr) Put(v.x).Put(" ").Put(v.y).Put(" ").Put(v.z).EndLine();
  });
}

bool ChunkReader::ReadTexCoords(Mesh3ds& mesh, const Chunk3ds& chunk) {
  UInt16 count = 0;
  if (!ReadChunkU16(&count, chunk)) return false;
  if (!RecordsFit(chunk.dataStart + 2, count, 8)) return false;
  auto traced = [&](const TexCoord3ds& t, UInt64 i) {
    if (i < TracedRecords && trace != nullptr) Put(t.u).Put(" ").Put(t.v).EndLine();
  };
  // Nothing is stored in this mode, so reading stops with the last traced record: of 500
  // coordinates, 20 are read. The full count has passed RecordsFit above, as in a full load.
  if (verticesOnly) {
    return ReadRecords(chunk.dataStart + 2, std::min<UInt64>(count, TracedRecords), 8, [&](const char* record, UInt64 i) {
      traced(TexCoord3ds{LoadFloat(record), LoadFloat(record + 4)}, i);
    });
  }
  if (mesh.texCoords.empty()) mesh.texCoords.reserve(count);
  return ReadRecords(chunk.dataStart + 2, count, 8, [&](const char* record, UInt64 i) {
    traced(mesh.texCoords.emplace_back(TexCoord3ds{LoadFloat(record), LoadFloat(record + 4)}), i);
  });
}

bool ChunkReader::ReadFaces(const Model3ds& model, Mesh3ds& mesh, const Chunk3ds& chunk) {
  UInt16 count = 0;
  if (!ReadChunkU16(&count, chunk)) return false;
  if (!RecordsFit(chunk.dataStart + 2, count, 8)) return false;
  if (verticesOnly) {
    faceCorners.reserve(faceCorners.size() + count);
  } else if (mesh.faces.empty()) {
    mesh.faces.reserve(count);
  }
  const bool read = ReadRecords(chunk.dataStart + 2, count, 8, [&](const char* record, UInt64 i) {
    const Face3ds f{LoadU16(record), LoadU16(record + 2), LoadU16(record + 4), LoadU16(record + 6), 0};
    // Measuring keeps of a face only its highest corner: whether the mesh's vertices reach it.
    if (verticesOnly) {
      faceCorners.push_back(std::max({f.a, f.b, f.c}));
    } else {
      mesh.faces.push_back(f);
    }
    if (i < TracedRecords && trace != nullptr) {
      Put(UInt64(f.a)).Put(" ").Put(UInt64(f.b)).Put(" ").Put(UInt64(f.c)).Put(" ").Put(UInt64(f.flags)).EndLine();
    }
  });
  if (!read) return false;
  // Material groups follow the face records: with 12 faces they start at dataStart + 2 + 96.
  return ReadChildren(chunk, chunk.dataStart + 2 + 8 * UInt64(count), [&](const Chunk3ds& child) {
    return child.id != FaceMaterialChunk || ReadFaceMaterialGroup(model, mesh, child);
  });
}

bool ChunkReader::ReadFaceMaterialGroup(const Model3ds& model, Mesh3ds& mesh, const Chunk3ds& chunk) {
  std::string name;
  if (!reader->ReadString(&name, chunk.dataStart)) return false;
  // An index equal to the number of materials means that the name was not found, which fails the
  // chunk.
  const size_t found = LastMaterialNamed(model, name);
  if (found == model.materials.size()) return false;
  const UInt64 countAt = chunk.dataStart + name.size() + 1;
  UInt16 count = 0;
  if (!reader->ReadU16(&count, countAt)) return false;
  // A material past what a face can name leaves the faces as they are.
  const bool nameable = found <= 0xFFFF && !verticesOnly;
  // `faceCorners` has one entry for each face read, so the range check gives the same answer when
  // no faces are stored.
  const size_t faceCount = verticesOnly ? faceCorners.size() : mesh.faces.size();
  bool inRange = true;
  const bool read = ReadRecords(countAt + 2, count, 2, [&](const char* record, UInt64) {
    const UInt16 face = LoadU16(record);
    // Once an index is out of range the flag stays false. With 10 faces and the list 3, 10, 4,
    // face 3 gets the material, 10 fails the group and face 4 is left alone.
    if (face >= faceCount) inRange = false;
    // `nameable` guards both the cast, which would turn material 65536 into 0, and the access to
    // `mesh.faces`, which is empty when only vertices are kept.
    if (inRange && nameable) mesh.faces[face].material = static_cast<UInt16>(found);
  });
  return read && inRange;
}
