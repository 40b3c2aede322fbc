/*
 * Turns the faces of one mesh into an entry for each material, with its own vertices, edges,
 * normals and faces. Build drops the unusable faces, sorts the rest by material and hands each
 * group to BuildEntry. There the sides of the faces become edge records, first paired in face
 * order and then, where one vertex pair has several records, paired again by the angle between
 * normals. Records refer to faces and vertices by their index in the mesh, and only the finished
 * entry uses numbers that start at 1. The scratch arrays are members reused from entry to entry,
 * so one builder handles one mesh at a time.
 */
#include "import/gdl/MeshEntryBuilder.hpp"

#include <algorithm>
#include <cstdlib>

#include "import/gdl/FaceGeometry.hpp"

namespace kimro {
namespace {

constexpr UInt32 EmptyKey = 0xFFFFFFFFu;  // never a pair: the lower index is below the higher
constexpr double NoAngle = 181;

UInt32 Corner(const Face3ds& face, int k) { return k == 0 ? face.a : k == 1 ? face.b : face.c; }

// The side k of a face, from corner k to corner k+1: its key and its direction.
UInt32 SideKey(const Face3ds& face, int k, Int32* dir) {
  // Both directions of a side give one key, with the lower index in the upper half, so each index
  // must fit in 16 bits. From 5 to 3 gives direction -1 and the key 3 * 65536 + 5 = 196613, and
  // from 3 to 5 the same key with direction 1.
  const UInt32 from = Corner(face, k), to = Corner(face, (k + 1) % 3);
  *dir = from < to ? 1 : -1;
  return from < to ? (from << 16) | to : (to << 16) | from;
}

// The low bits pick the slot, and those of the product depend on the higher vertex index alone.
// The shifted key mixes in the lower index, so that sides sharing their higher vertex spread out.
UInt32 Hash(UInt32 key) { return (key * 2654435761u) ^ (key >> 15); }

}  // namespace

GS::Array<GdlMeshMaterialData> MeshEntryBuilder::Build(const Mesh3ds& mesh, UInt32 materialCount,
                                                       UInt32& invalidFaces) {
  const size_t faceCount = mesh.faces.size(), vertexCount = mesh.vertices.size();
  normals.resize(faceCount);
  // Faces bucketed by entry (0 for -1, j + 1 for material j), each bucket in face order.
  std::vector<UInt32> bucketOf(faceCount), start(size_t(materialCount) + 2, 0);
  std::vector<bool> valid(faceCount);
  for (size_t i = 0; i < faceCount; ++i) {
    const Face3ds& face = mesh.faces[i];
    valid[i] = face.a < vertexCount && face.b < vertexCount && face.c < vertexCount;
    // The indices are checked before the vertices are read. A face that fails either test gets no
    // place in `ordered`, so its normal is never used.
    if (valid[i]) {
      const Vec3f &a = mesh.vertices[face.a], &b = mesh.vertices[face.b], &c = mesh.vertices[face.c];
      normals[i] = FaceNormal(a, b, c);
      valid[i] = !IsDegenerateFace(a, b, c);
    }
    if (!valid[i]) {
      ++invalidFaces;
      continue;
    }
    bucketOf[i] = face.material < materialCount ? UInt32(face.material) + 1 : 0;
    ++start[bucketOf[i] + 1];
  }
  // The counts were stored one place up, so the running sum turns start[e] into the first position
  // of bucket e and start[e + 1] into its end. With 2 materials and buckets of 1, 3 and 2 faces,
  // start becomes 0, 1, 4, 6.
  for (size_t e = 1; e < start.size(); ++e) start[e] += start[e - 1];
  std::vector<UInt32> ordered(start.back());
  std::vector<UInt32> fill(start.begin(), start.end() - 1);
  for (size_t i = 0; i < faceCount; ++i) {
    if (valid[i]) ordered[fill[bucketOf[i]]++] = UInt32(i);
  }

  // The arrays only grow. For a smaller mesh the old stamps may stay, because `stamp` keeps
  // counting and no older value equals it.
  if (vertexStamp.size() < vertexCount) {
    vertexStamp.assign(vertexCount, 0);
    vertexNumber.assign(vertexCount, 0);
    stamp = 0;
  }
  GS::Array<GdlMeshMaterialData> entries;
  entries.SetCapacity(materialCount + 1);
  // A material without faces still gets its entry, so material j is found at index j + 1.
  for (UInt32 e = 0; e <= materialCount; ++e) {
    GdlMeshMaterialData entry;
    entry.material = Int32(e) - 1;
    BuildEntry(mesh, ordered.data() + start[e], start[e + 1] - start[e], entry);
    entries.Push(std::move(entry));
  }
  return entries;
}

// The order matters: Vertices gives the numbers the edges are written with, the pairing must be
// final before edges and references are made, and the faces of an edge are clamped only after
// FaceReferences has added them.
void MeshEntryBuilder::BuildEntry(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount,
                                  GdlMeshMaterialData& entry) {
  Vertices(mesh, faces, faceCount, entry);
  ResetSlots(faceCount * 3);
  records.clear();
  nextUnderKey.clear();
  FirstPairing(mesh, faces, faceCount);
  for (Int32 used : usedSlots) {
    if (slots[size_t(used)].count > 1) Repair(slots[size_t(used)]);
  }
  entry.edges.SetCapacity(USize(records.size()));
  // Edges go out in record order, so the edge with id n stands at index n - 1, where
  // FaceReferences looks for it.
  for (const AcEdgeData& r : records)
    entry.edges.Push(GdlEdge(r.id, vertexNumber[size_t(r.vMin)], vertexNumber[size_t(r.vMax)], -1, -1, r.status));
  entry.normals.SetCapacity(USize(faceCount));
  for (size_t f = 0; f < faceCount; ++f) entry.normals.Push(normals[faces[f]]);
  FaceReferences(mesh, faces, faceCount, entry);
  for (GdlEdge& edge : entry.edges) edge.ClampFaces();
}

void MeshEntryBuilder::Vertices(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount,
                                GdlMeshMaterialData& entry) {
  // When the counter wraps to 0, stamps left from long ago could match again, so all are cleared
  // and counting restarts at 1.
  if (++stamp == 0) {
    std::fill(vertexStamp.begin(), vertexStamp.end(), 0);
    stamp = 1;
  }
  const bool hasUV = !mesh.texCoords.empty();
  for (size_t f = 0; f < faceCount; ++f) {
    const Face3ds& face = mesh.faces[faces[f]];
    for (int k = 0; k < 3; ++k) {
      const UInt32 index = Corner(face, k);
      if (vertexStamp[index] == stamp) continue;
      vertexStamp[index] = stamp;
      const Vec3f& p = mesh.vertices[index];
      const float x = p.x / 1000.0f, y = p.y / 1000.0f, z = p.z / 1000.0f;
      if (hasUV) {
        const TexCoord3ds uv = index < mesh.texCoords.size() ? mesh.texCoords[index] : TexCoord3ds();
        entry.vertices.Push(Coord3DUV(x, y, z, uv.u, uv.v));
      } else {
        entry.vertices.Push(Coord3DUV(x, y, z));
      }
      // Taken after the push, so the first vertex is number 1.
      vertexNumber[index] = Int32(entry.vertices.GetSize());
    }
  }
}

// Pairs each side with the open records of the same key that run the other way, as two
// neighbouring faces with the same winding do. The walk does not stop at the first match: after
// two faces running 1, one running -1 completes both records. A side that completes none opens a
// record of its own.
void MeshEntryBuilder::FirstPairing(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount) {
  for (size_t f = 0; f < faceCount; ++f) {
    const Int32 i = Int32(faces[f]);
    const Face3ds& face = mesh.faces[size_t(i)];
    for (int k = 0; k < 3; ++k) {
      Int32 dir = 0;
      const UInt32 key = SideKey(face, k, &dir);
      KeySlot& slot = Slot(key);
      bool taken = false;
      for (Int32 r = slot.head; r >= 0; r = nextUnderKey[size_t(r)]) {
        AcEdgeData& record = records[size_t(r)];
        if (record.face2 != -1 || record.dir1 != -dir) continue;
        record.face2 = i;
        record.dir2 = dir;
        if (Soft(i, record.face1)) record.status = 2;
        taken = true;
      }
      if (taken) continue;
      AcEdgeData record;
      record.vMin = Int32(key >> 16);
      record.vMax = Int32(key & 0xFFFF);
      record.face1 = i;
      record.dir1 = dir;
      record.face2 = -1;
      record.id = Int32(records.size()) + 1;
      const Int32 index = Int32(records.size());
      records.push_back(record);
      nextUnderKey.push_back(-1);
      if (slot.tail >= 0)
        nextUnderKey[size_t(slot.tail)] = index;
      else
        slot.head = index;
      slot.tail = index;
      ++slot.count;
    }
  }
}

// Shares out the faces of one key again by direction, giving each face of the smaller group the
// partner with the nearest normal. Say faces 4, 9 and 7 came in that order, 9 running against the
// others: the first pairing made 4/9 and 7 alone. If 9 is at 40 degrees to 4 and at 10 to 7, the
// records become 9/7 and 4 alone.
void MeshEntryBuilder::Repair(const KeySlot& slot) {
  chain.clear();
  positive.clear();
  negative.clear();
  for (Int32 r = slot.head; r >= 0; r = nextUnderKey[size_t(r)]) {
    chain.push_back(r);
    const AcEdgeData& record = records[size_t(r)];
    (record.dir1 > 0 ? positive : negative).push_back(record.face1);
    if (record.face2 >= 0) (record.dir2 > 0 ? positive : negative).push_back(record.face2);
  }
  std::vector<Int32>& shorter = positive.size() < negative.size() ? positive : negative;
  std::vector<Int32>& longer = positive.size() < negative.size() ? negative : positive;
  pairFace1.clear();
  pairFace2.clear();
  while (!shorter.empty()) {
    const Int32 w = shorter.back();
    shorter.pop_back();
    double best = NoAngle;
    size_t bestAt = 0;
    // `longer` has at least as many faces as `shorter`, so there is a candidate here each time.
    for (size_t at = 0; at < longer.size(); ++at) {
      const double angle = NormalAngle(normals[size_t(w)], normals[size_t(longer[at])]);
      if (angle < best) {
        best = angle;
        bestAt = at;
      }
    }
    pairFace1.push_back(w);
    pairFace2.push_back(longer[bestAt]);
    longer[bestAt] = longer.back();
    longer.pop_back();
  }
  while (!longer.empty()) {
    pairFace1.push_back(longer.back());
    pairFace2.push_back(-1);
    longer.pop_back();
  }
  // A record gives at most one face to each direction, so the pairs never outnumber the records.
  // Ids and vertices stay; dir1 and dir2 are not updated, and nothing reads them after this.
  for (size_t k = 0; k < chain.size() && k < pairFace1.size(); ++k) {
    AcEdgeData& record = records[size_t(chain[k])];
    record.face1 = pairFace1[k];
    record.face2 = pairFace2[k];
    record.status = record.face2 != -1 && Soft(record.face1, record.face2) ? 2 : 0;
  }
}

// Gives each face its three signed edge ids, negative where the side runs from the higher vertex
// index to the lower. It looks faces up by record, so it needs the result of Repair.
void MeshEntryBuilder::FaceReferences(const Mesh3ds& mesh, const UInt32* faces, size_t faceCount,
                                      GdlMeshMaterialData& entry) {
  entry.faces.SetCapacity(USize(faceCount));
  for (size_t f = 0; f < faceCount; ++f) {
    const Int32 i = Int32(faces[f]);
    const Face3ds& face = mesh.faces[size_t(i)];
    GS::Array<int> sides;
    sides.SetCapacity(3);
    for (int k = 0; k < 3; ++k) {
      Int32 dir = 0;
      const KeySlot* slot = FindSlot(SideKey(face, k, &dir));
      Int32 reference = 0;
      for (Int32 r = slot != nullptr ? slot->head : -1; r >= 0; r = nextUnderKey[size_t(r)]) {
        const AcEdgeData& record = records[size_t(r)];
        if (record.face1 != i && record.face2 != i) continue;
        reference = dir > 0 ? record.id : -record.id;
        if (dir > 0) break;  // the first such record; otherwise the last
      }
      sides.Push(reference);
    }
    const Int32 number = Int32(f) + 1;
    for (int reference : sides) {
      if (reference != 0) entry.edges[UIndex(std::abs(reference) - 1)].AddFace(number);
    }
    entry.faces.Push(GdlFace(number, sides));
  }
}

// At least two slots per side keep half the table empty, which is what ends the probing in Slot
// and FindSlot: 100 faces have 300 sides and get 1024 slots. A table of fitting size is cleared
// through usedSlots alone, so a small entry does not pay for the whole table.
void MeshEntryBuilder::ResetSlots(size_t sides) {
  size_t capacity = 16;
  while (capacity < sides * 2) capacity *= 2;
  if (slots.size() < capacity || slots.size() > capacity * 8) {
    slots.assign(capacity, KeySlot{EmptyKey, -1, -1, 0});
  } else {
    for (Int32 used : usedSlots) slots[size_t(used)] = KeySlot{EmptyKey, -1, -1, 0};
  }
  usedSlots.clear();
}

// Claims an empty slot for a new key. The table does not grow while an entry is built, so the
// reference holds until the next ResetSlots.
MeshEntryBuilder::KeySlot& MeshEntryBuilder::Slot(UInt32 key) {
  const size_t mask = slots.size() - 1;
  for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
    KeySlot& slot = slots[at];
    if (slot.key == key) return slot;
    if (slot.key == EmptyKey) {
      slot.key = key;
      usedSlots.push_back(Int32(at));
      return slot;
    }
  }
}

const MeshEntryBuilder::KeySlot* MeshEntryBuilder::FindSlot(UInt32 key) const {
  const size_t mask = slots.size() - 1;
  for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
    const KeySlot& slot = slots[at];
    if (slot.key == key) return &slot;
    if (slot.key == EmptyKey) return nullptr;
  }
}

bool MeshEntryBuilder::Soft(Int32 p, Int32 q) const {
  return IsSoftEdge(normals[size_t(p)], normals[size_t(q)], smoothingAngle);
}

}  // namespace kimro
