/*
 * Turns a 3DS model into GDL mesh data: one list per mesh, holding one entry per material with its
 * own numbered vertices, edges, normals and faces. Each mesh is first scaled and its faces judged
 * and given normals; then every entry collects its faces, numbers their corners, pairs the faces
 * along shared edges and writes signed edge references into the faces. Edge records are shared
 * between a lookup by vertex pair and a list in creation order, so a change made through one shows
 * in the other. Pairing has to be finished before edges are written out, and edges before faces.
 */
#include "import/ReferenceGdlConverter.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using Vec = Geometry::Vector3<double>;

Vec Cross(const Vec& p, const Vec& q) { return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x}; }

bool Finite(const Vec3f& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool Near(const Vec& p, const Vec& q) {
  return std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6 && std::fabs(p.z - q.z) < 1e-6;
}

// Applies to scaled coordinates. The last test drops slivers whose corners are all distinct: legs
// of 0.0005 by 0.0005 at a right angle give a cross product of 0.00000025, below the limit.
bool Invalid(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  if (!Finite(a) || !Finite(b) || !Finite(c)) return true;
  if (a == b || b == c || a == c) return true;
  const Vec pa(a.x, a.y, a.z), pb(b.x, b.y, b.z), pc(c.x, c.y, c.z);
  if (Near(pa, pb) || Near(pa, pc) || Near(pb, pc)) return true;
  const Vec n = Cross(pb - pc, pa - pc);
  return std::fabs(n.x) < 1e-6 && std::fabs(n.y) < 1e-6 && std::fabs(n.z) < 1e-6;
}

// Expects unit vectors and answers in degrees, 0 to 180. Rounding can push the dot product just
// past 1, where acos would give NaN, hence the clamp; a NaN product counts as 180.
double AngleOf(const Vec& p, const Vec& q) {
  double dot = p.x * q.x + p.y * q.y + p.z * q.z;
  if (std::isnan(dot)) dot = -1;
  if (dot < -1) dot = -1;
  if (dot > 1) dot = 1;
  return std::acos(dot) * 180 / 3.141592653589793;
}

using Key = std::pair<int, int>;
using Record = std::shared_ptr<kimro::AcEdgeData>;

UInt16 CornerOf(const Face3ds& f, int k) { return k == 0 ? f.a : k == 1 ? f.b : f.c; }

}  // namespace

ReferenceConversion ConvertLiterally(Model3ds model, Int32 smoothingAngle) {
  ReferenceConversion out;
  const int n = int(model.materials.size());
  for (Mesh3ds& mesh : model.meshes) {
    // A corner past 10^8 m, or not finite, in the file's units: its faces are invalid.
    std::vector<bool> onMap;
    for (const Vec3f& p : mesh.vertices) {
      bool on = true;
      for (const double c : {double(p.x), double(p.y), double(p.z)}) on = on && std::isfinite(c) && std::fabs(c) <= 1e8;
      onMap.push_back(on);
    }
    // Changes only the by-value copy of the model. The range test above needs the unscaled values,
    // while the validity limits and normals below use the scaled ones.
    for (Vec3f& p : mesh.vertices) {
      p.x *= 1000.0f;
      p.y *= 1000.0f;
      p.z *= 1000.0f;
    }
    out.invalidFaces += UInt32(mesh.droppedFaces);
    std::vector<Vec> normals;
    std::vector<bool> valid;
    // Both lists get an element for every face, invalid ones too, so they can be indexed by the
    // mesh's face index.
    for (const Face3ds& f : mesh.faces) {
      const Vec3f &a = mesh.vertices.at(f.a), &b = mesh.vertices.at(f.b), &c = mesh.vertices.at(f.c);
      const Vec pa(a.x, a.y, a.z), pb(b.x, b.y, b.z), pc(c.x, c.y, c.z);
      const Vec v = Cross(pc - pb, pa - pb);
      const float length = float(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
      normals.push_back(Vec(v.x / length, v.y / length, v.z / length));
      valid.push_back(onMap.at(f.a) && onMap.at(f.b) && onMap.at(f.c) && !Invalid(a, b, c));
      if (!valid.back()) ++out.invalidFaces;
    }
    // Strictly greater, so a smoothing angle of 0 makes no edge soft.
    auto soft = [&](int p, int q) { return double(smoothingAngle) > AngleOf(normals[size_t(p)], normals[size_t(q)]); };

    GS::Array<kimro::GdlMeshMaterialData> entries;
    // Entries are pushed even when empty, so material j is at index j + 1: three materials give
    // entries for -1, 0, 1 and 2.
    for (int j = -1; j < n; ++j) {
      kimro::GdlMeshMaterialData entry;
      entry.material = j;
      // Faces of a material the model does not have belong to -1.
      std::vector<int> faces;
      for (size_t i = 0; i < mesh.faces.size(); ++i) {
        const int material = mesh.faces[i].material < n ? mesh.faces[i].material : -1;
        if (valid[i] && material == j) faces.push_back(int(i));
      }
      // Maps a mesh vertex index to its 1-based number in this entry, given in order of first use.
      std::map<int, int> number;
      for (int i : faces) {
        for (int k = 0; k < 3; ++k) {
          const int index = CornerOf(mesh.faces[size_t(i)], k);
          if (number.count(index) != 0) continue;
          const Vec3f& p = mesh.vertices[size_t(index)];
          const float x = p.x / 1000.0f, y = p.y / 1000.0f, z = p.z / 1000.0f;
          if (!mesh.texCoords.empty())
            entry.vertices.Push(kimro::Coord3DUV(x, y, z, mesh.texCoords.at(size_t(index)).u, mesh.texCoords.at(size_t(index)).v));
          else
            entry.vertices.Push(kimro::Coord3DUV(x, y, z));
          number[index] = int(entry.vertices.GetSize());
        }
      }
      std::multimap<Key, Record> byKey;
      std::vector<Record> created;
      int counter = 1;
      for (int i : faces) {
        const Face3ds& f = mesh.faces[size_t(i)];
        for (int k = 0; k < 3; ++k) {
          const int from = CornerOf(f, k), to = CornerOf(f, (k + 1) % 3);
          const Key key(std::min(from, to), std::max(from, to));
          const int dir = from < to ? 1 : -1;
          bool taken = false;
          // There is no break: if two faces run 3 to 7 and a third runs 7 to 3, the third closes
          // both open records.
          for (auto [it, end] = byKey.equal_range(key); it != end; ++it) {
            kimro::AcEdgeData& r = *it->second;
            if (r.face2 == -1 && r.dir1 == -dir) {
              r.face2 = i;
              r.dir2 = dir;
              if (soft(i, r.face1)) r.status = 2;
              taken = true;
            }
          }
          if (!taken) {
            auto r = std::make_shared<kimro::AcEdgeData>();
            *r = kimro::AcEdgeData{key.first, key.second, i, dir, -1, 0, 0, counter++};
            byKey.emplace(key, r);
            created.push_back(r);
          }
        }
      }
      // An edge with several records is paired anew by angle. Say A and C run one way, B the
      // other: A and B share record 1, C opens record 2. If B is 80 degrees from A but 10 from C,
      // record 1 becomes B with C and record 2 A alone.
      for (auto it = byKey.begin(); it != byKey.end(); it = byKey.upper_bound(it->first)) {
        if (byKey.count(it->first) < 2) continue;
        std::vector<Record> records;
        std::vector<int> plus, minus;
        for (auto [r, end] = byKey.equal_range(it->first); r != end; ++r) {
          records.push_back(r->second);
          (r->second->dir1 == 1 ? plus : minus).push_back(r->second->face1);
          if (r->second->face2 >= 0) (r->second->dir2 == 1 ? plus : minus).push_back(r->second->face2);
        }
        std::vector<int>& S = plus.size() < minus.size() ? plus : minus;
        std::vector<int>& L = plus.size() < minus.size() ? minus : plus;
        std::vector<std::pair<int, int>> pairs;
        while (!S.empty()) {
          const int w = S.back();
          S.pop_back();
          // Above any possible angle, so the first candidate is always accepted; on a tie the
          // earlier one stays.
          double best = 181;
          size_t at = 0;
          for (size_t l = 0; l < L.size(); ++l) {
            const double angle = AngleOf(normals[size_t(w)], normals[size_t(L[l])]);
            if (angle < best) {
              best = angle;
              at = l;
            }
          }
          pairs.emplace_back(w, L[at]);
          L[at] = L.back();
          L.pop_back();
        }
        while (!L.empty()) {
          pairs.emplace_back(L.back(), -1);
          L.pop_back();
        }
        // The status is worked out afresh, since a record marked soft for its old pair may now
        // hold another.
        for (size_t k = 0; k < records.size() && k < pairs.size(); ++k) {
          records[k]->face1 = pairs[k].first;
          records[k]->face2 = pairs[k].second;
          records[k]->status = pairs[k].second != -1 && soft(pairs[k].first, pairs[k].second) ? 2 : 0;
        }
      }
      // Ids count from 1 in creation order, so the edge with id e lands at index e - 1, which the
      // face loop relies on.
      for (const Record& r : created)
        entry.edges.Push(kimro::GdlEdge(r->id, number[r->vMin], number[r->vMax], -1, -1, r->status));
      for (int i : faces) entry.normals.Push(normals[size_t(i)]);
      int faceNumber = 0;
      for (int i : faces) {
        ++faceNumber;
        const Face3ds& f = mesh.faces[size_t(i)];
        GS::Array<int> sides;
        for (int k = 0; k < 3; ++k) {
          const int from = CornerOf(f, k), to = CornerOf(f, (k + 1) % 3);
          const Key key(std::min(from, to), std::max(from, to));
          int reference = 0;
          // A forward side takes the first record naming the face, a backward side the last,
          // negated. Pairing keeps every face in some record, so the reference never stays 0,
          // which would break the index below.
          for (auto [r, end] = byKey.equal_range(key); r != end; ++r) {
            if (r->second->face1 != i && r->second->face2 != i) continue;
            if (from < to) {
              reference = r->second->id;
              break;
            }
            reference = -r->second->id;
          }
          sides.Push(reference);
        }
        entry.faces.Push(kimro::GdlFace(faceNumber, sides));
        for (int reference : sides) entry.edges[UIndex(std::abs(reference) - 1)].AddFace(faceNumber);
      }
      for (kimro::GdlEdge& e : entry.edges) e.ClampFaces();
      entries.Push(entry);
    }
    out.result.Push(entries);
  }
  return out;
}
