// The state of one 3DS load: chunk framing over a byte reader, the chunk readers and the trace.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "readers/ByteReader.hpp"
#include "readers/Chunk3ds.hpp"
#include "readers/Model3ds.hpp"

class ChunkReader {
public:
  std::unique_ptr<DataReader> reader;
  // Where the trace goes; null writes none.
  std::FILE* trace;
  // The meshes keep their vertices only; of the current mesh's faces, each one's highest corner.
  bool verticesOnly = false;
  std::vector<UInt16> faceCorners;

  ChunkReader(const FileBytes& bytes, std::FILE* trace);
  ~ChunkReader();
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  bool ReadHeader(Chunk3ds& chunk, UInt64 at);
  // Refused when the header would not fit before the parent's end.
  bool ReadChildHeader(Chunk3ds& chunk, UInt64 at, UInt64 parentEnd);
  bool ReadChunkU16(UInt16* out, const Chunk3ds& chunk);
  bool ReadChunkFloat(float* out, const Chunk3ds& chunk);

  // Hands each child from `from` to the parent's end to `handle`, its reads bounded by the
  // child's own payload. A refused header ends the walk (true); a failed child ends it (false).
  // The walk, like every read, stays inside the current limit, the enclosing chunks' end: a
  // parent that claims more than its own parent holds reaches none of that one's later siblings.
  template <typename Handle>
  bool ReadChildren(const Chunk3ds& parent, UInt64 from, Handle handle) {
    const UInt64 end = parent.end < reader->limit ? parent.end : reader->limit;
    Chunk3ds child;
    for (UInt64 at = from; ReadChildHeader(child, at, end); at = child.next) {
      ReadLimit bound(*reader, child.end);
      if (!handle(child)) return false;
    }
    return true;
  }

  // Whether `count` records of `size` bytes from `at` fit the current payload.
  bool RecordsFit(UInt64 at, UInt64 count, UInt64 size) const {
    return reader->Fits(at, 0) && count <= (reader->limit - at) / size;
  }
  // The records, handed to `decode` as raw bytes in place; false, with nothing decoded, when they
  // do not fit.
  template <typename Decode>
  bool ReadRecords(UInt64 at, UInt64 count, UInt64 size, Decode decode) {
    if (!RecordsFit(at, count, size)) return false;
    reader->position = at;
    const char* records = reader->TakeBytes(count * size);
    if (records == nullptr) return false;
    for (UInt64 i = 0; i < count; ++i) decode(records + i * size, i);
    return true;
  }

  bool ReadMainChunk(Model3ds& model, const Chunk3ds& chunk);
  bool ReadEditorChunk(Model3ds& model, const Chunk3ds& chunk);
  bool ReadNamedObject(Model3ds& model, const Chunk3ds& chunk);
  bool ReadTriMesh(Model3ds& model, const Chunk3ds& chunk);
  bool ReadVertices(Mesh3ds& mesh, const Chunk3ds& chunk);
  bool ReadFaces(const Model3ds& model, Mesh3ds& mesh, const Chunk3ds& chunk);
  bool ReadFaceMaterialGroup(const Model3ds& model, Mesh3ds& mesh, const Chunk3ds& chunk);
  bool ReadTexCoords(Mesh3ds& mesh, const Chunk3ds& chunk);

  // The index of the last material of the model named `name`, or the material count when none is;
  // a look-up, so that many materials and groups stay linear.
  size_t LastMaterialNamed(const Model3ds& model, const std::string& name) const {
    const auto found = materialNames.find(name);
    return found != materialNames.end() ? found->second : model.materials.size();
  }
  // Keeps the look-up in step with the model: each material appended is noted, the later wins.
  void NoteMaterialName(const std::string& name, size_t index) { materialNames.insert_or_assign(name, index); }

  bool ReadMaterial(Model3ds& model, const Chunk3ds& chunk);
  bool ReadMaterialName(Material3ds& material, const Chunk3ds& chunk);
  bool ReadAmbientColor(Material3ds& material, const Chunk3ds& chunk);
  bool ReadDiffuseColor(Material3ds& material, const Chunk3ds& chunk);
  bool ReadSpecularColor(Material3ds& material, const Chunk3ds& chunk);
  bool ReadShininessStrength(Material3ds& material, const Chunk3ds& chunk);
  bool ReadTransparency(Material3ds& material, const Chunk3ds& chunk);
  bool ReadTransparencyFalloff(Material3ds& material, const Chunk3ds& chunk);
  bool ReadTextureMap(TextureMap3ds& map, const Chunk3ds& chunk);
  bool ReadColor(Vec3f& color, const Chunk3ds& chunk);
  bool ReadColor24(Vec3f& color, const Chunk3ds& chunk);
  bool ReadColorF(Vec3f& color, const Chunk3ds& chunk);
  bool ReadPercentage(float& value, const Chunk3ds& chunk);

  // The trace, one line at a time: Put the parts, then EndLine. Lines are written in blocks and
  // flushed when the load ends: a write per line would cost most of a large load's time.
  ChunkReader& Put(std::string_view text);
  ChunkReader& Put(UInt64 value);
  ChunkReader& Put(float value);
  ChunkReader& PutHex(UInt64 value);
  void EndLine();

private:
  void WriteTrace();
  std::string line;  // the lines not yet written
  std::unordered_map<std::string, size_t> materialNames;
  bool ReadNamedColor(const char* label, Vec3f& color, const Chunk3ds& chunk);
};

// Finishes a mesh for its consumers: faces naming no vertex and a short texture-coordinate list go.
void DropUnusableParts(Mesh3ds& mesh);
