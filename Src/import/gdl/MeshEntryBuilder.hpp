// Builds the per-material entries of one scaled 3DS mesh. Faces are bucketed by material once,
// vertex numbers kept in an index array and edge records found through a hash of the vertex
// pair, so a mesh costs a few passes over its faces whatever its number of materials.
#pragma once
#include <vector>

#include "import/gdl/GdlMeshData.hpp"
#include "readers/Model3ds.hpp"

namespace kimro {

class MeshEntryBuilder {
public:
  explicit MeshEntryBuilder(Int32 smoothingAngle) : smoothingAngle(smoothingAngle) {}

  // The entries for -1, 0 .. materialCount-1; faces whose material names none of the model go
  // into the -1 entry. Adds the faces dropped as invalid to `invalidFaces`.
  GS::Array<GdlMeshMaterialData> Build(const Mesh3ds& mesh, UInt32 materialCount, UInt32& invalidFaces);

private:
  // The records stored under one vertex pair, chained in insertion order.
  struct KeySlot {
    UInt32 key;
    Int32 head;
    Int32 tail;
    Int32 count;
  };

  void BuildEntry(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount, GdlMeshMaterialData& entry);
  void Vertices(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount, GdlMeshMaterialData& entry);
  void FirstPairing(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount);
  void Repair(const KeySlot& slot);
  void FaceReferences(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount, GdlMeshMaterialData& entry);
  KeySlot& Slot(UInt32 key);
  const KeySlot* FindSlot(UInt32 key) const;
  void ResetSlots(size_t sides);
  bool Soft(Int32 p, Int32 q) const;

  Int32 smoothingAngle;
  std::vector<Geometry::Vector3<double>> normals;  // by the mesh's face index
  // Vertex numbers of the entry being built, valid where the stamp is the entry's.
  std::vector<UInt32> vertexStamp;
  std::vector<Int32> vertexNumber;
  UInt32 stamp = 0;
  std::vector<AcEdgeData> records;  // in creation order
  std::vector<Int32> nextUnderKey;  // the next record under the same key, -1 at the end
  std::vector<KeySlot> slots;       // open addressing, a power of two long
  std::vector<Int32> usedSlots;
  // Scratch of the re-pairing.
  std::vector<Int32> chain, positive, negative, pairFace1, pairFace2;
};

}  // namespace kimro
