// Our 3DS reader against assimp and lib3ds on the same generated files, in one run.
// Standard output carries our reader's trace: run with >/dev/null. Results go to standard error.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HeapPeak.hpp"
#include "readers/Load3ds.hpp"
#include "writer3ds/Writer3ds.hpp"

namespace {

constexpr int Repeats = 5;

struct Measure {
  double seconds = 1e30;  // best of the repeats
  size_t peakBytes = 0;
  size_t faces = 0;  // what the reader found, to see that all read the same
};

// Times and heap figures come from the same runs: the shortest time is kept, since other work on
// the machine can just lengthen a run, and the highest peak. With 10 MB in use before a run and a
// peak of 60 MB during it, the reader is charged 50 MB.
Measure Run(const std::function<size_t()>& read) {
  Measure m;
  for (int r = 0; r < Repeats; ++r) {
    // Taken just before the reset, so that the peak restarts at or above `base` and the difference
    // cannot wrap below zero.
    const size_t base = HeapInUse();
    HeapPeakReset();
    const auto start = std::chrono::steady_clock::now();
    // The readers free their document before they return, so the time includes tearing it down and
    // the next repeat starts from a similar heap.
    m.faces = read();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.seconds = std::min(m.seconds, seconds);
    m.peakBytes = std::max(m.peakBytes, HeapPeakSinceReset(base));
  }
  return m;
}

size_t Ours(const FileBytes& bytes, std::FILE* trace) {
  Model3ds model;
  Load3ds(model, bytes, trace);
  size_t faces = 0;
  for (const Mesh3ds& mesh : model.meshes) faces += mesh.faces.size();
  return faces;
}

size_t Assimp(const FileBytes& bytes) {
  Assimp::Importer importer;
  // Flag 0 asks for no post-processing, which keeps the work to parsing. The hint "3ds" stands in
  // for the file extension that a memory block lacks. The importer owns the scene and frees it on
  // return; a failed read gives null and counts 0 faces.
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "3ds");
  size_t faces = 0;
  for (unsigned i = 0; scene != nullptr && i < scene->mNumMeshes; ++i) faces += scene->mMeshes[i]->mNumFaces;
  return faces;
}

// The state behind lib3ds's I/O callbacks. The seek keeps 0 <= at <= size, and the read relies on
// that.
struct MemoryFile {
  const FileBytes* bytes;
  long at = 0;
};

Lib3dsBool MemoryError(void*) { return LIB3DS_FALSE; }
// A target outside the bytes is refused and the position stays. With 100 bytes and `at` 90, moving
// 20 on from the current position gives 110, so the answer is -1 and `at` remains 90; moving to
// exactly 100 is allowed.
long MemorySeek(void* self, long offset, Lib3dsIoSeek origin) {
  auto* f = static_cast<MemoryFile*>(self);
  const long size = static_cast<long>(f->bytes->size());
  const long to = origin == LIB3DS_SEEK_SET ? offset : origin == LIB3DS_SEEK_CUR ? f->at + offset : size + offset;
  if (to < 0 || to > size) return -1;
  f->at = to;
  return 0;
}
long MemoryTell(void* self) { return static_cast<MemoryFile*>(self)->at; }
size_t MemoryRead(void* self, void* buffer, size_t size) {
  auto* f = static_cast<MemoryFile*>(self);
  // Cut to what is left: at 96 of 100 bytes, a request for 6 copies 4 and returns 4. The
  // subtraction is unsigned, so it needs `at` to be no larger than the size.
  const size_t n = std::min(size, f->bytes->size() - static_cast<size_t>(f->at));
  std::memcpy(buffer, f->bytes->data() + f->at, n);
  f->at += static_cast<long>(n);
  return n;
}
size_t MemoryWrite(void*, const void*, size_t) { return 0; }

// `memory` must outlive `io`, which holds a pointer to it for the callbacks. The faces are summed
// from the mesh list before the file is freed, because that frees the meshes too.
size_t Lib3ds(const FileBytes& bytes) {
  MemoryFile memory{&bytes};
  Lib3dsIo* io = lib3ds_io_new(&memory, MemoryError, MemorySeek, MemoryTell, MemoryRead, MemoryWrite);
  Lib3dsFile* file = lib3ds_file_new();
  size_t faces = 0;
  if (lib3ds_file_read(file, io)) {
    for (Lib3dsMesh* mesh = file->meshes; mesh != nullptr; mesh = mesh->next) faces += mesh->faces;
  }
  lib3ds_file_free(file);
  lib3ds_io_free(io);
  return faces;
}

void Report(const char* scene, const FileBytes& bytes) {
  // Filled with ones so that its pages are already touched before the timed copy; the memcpy run
  // then measures copying and not the first page faults.
  std::vector<char> copy(bytes.size(), 1);
  const Measure memcpyRun = Run([&] {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    // Reading one byte of the copy gives the memcpy a visible use, so the optimizer has no ground
    // to drop it. `bytes` must not be empty here.
    return size_t(copy[bytes.size() / 2] != 0);
  });
  const Measure ours = Run([&] { return Ours(bytes, stdout); });
  // The same read without the trace. Its gap to `ours` is the trace share printed below: 50 ms
  // with and 40 ms without make 20%.
  const Measure quiet = Run([&] { return Ours(bytes, nullptr); });
  const Measure assimp = Run([&] { return Assimp(bytes); });
  const Measure lib3ds = Run([&] { return Lib3ds(bytes); });

  std::fprintf(stderr, "%s: %.1f MB, faces ours %zu, assimp %zu, lib3ds %zu\n", scene, bytes.size() / 1e6,
               ours.faces, assimp.faces, lib3ds.faces);
  std::fprintf(stderr, "  time ms: memcpy %.2f, ours %.2f (no trace %.2f), assimp %.2f, lib3ds %.2f\n",
               memcpyRun.seconds * 1e3, ours.seconds * 1e3, quiet.seconds * 1e3, assimp.seconds * 1e3,
               lib3ds.seconds * 1e3);
  std::fprintf(stderr, "  time ratios: assimp/ours %.2f, lib3ds/ours %.2f, ours/memcpy %.2f, trace share %.0f%%\n",
               assimp.seconds / ours.seconds, lib3ds.seconds / ours.seconds, ours.seconds / memcpyRun.seconds,
               100 * (ours.seconds - quiet.seconds) / ours.seconds);
  std::fprintf(stderr, "  peak heap MB: ours %.1f, assimp %.1f, lib3ds %.1f; ratios assimp/ours %.2f, lib3ds/ours %.2f\n",
               ours.peakBytes / 1e6, assimp.peakBytes / 1e6, lib3ds.peakBytes / 1e6,
               double(assimp.peakBytes) / ours.peakBytes, double(lib3ds.peakBytes) / ours.peakBytes);
}

// Material groups naming `materials` materials, one group each: the look-up of a group's
// material must not grow with the materials already read.
FileBytes MaterialGroups(int materials) {
  writer3ds::ModelSpec model;
  writer3ds::MeshSpec mesh;
  mesh.name = "Groups";
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // A single triangle, so the file's size and reading time grow with the materials and their
  // groups, not with geometry.
  mesh.faces = {{0, 1, 2, 0}};
  for (int i = 0; i < materials; ++i) {
    const std::string name = "Material " + std::to_string(i);
    model.materials.push_back({name});
    mesh.groups.push_back({name, {0}});
  }
  // The mesh is copied into the model, so its groups have to be complete by now.
  model.meshes.push_back(mesh);
  return writer3ds::WriteModel(model);
}

// Four times the materials should take about four times as long: 3 ms and 12 ms print 4.00. A
// look-up that searched through all earlier materials would drift towards 16.
void ReportGrowth() {
  const FileBytes small = MaterialGroups(40000);
  const FileBytes large = MaterialGroups(160000);
  const Measure one = Run([&] { return Ours(small, nullptr); });
  const Measure four = Run([&] { return Ours(large, nullptr); });
  std::fprintf(stderr, "material groups: 40,000 in %.2f ms, 160,000 in %.2f ms; growth for 4x %.2f (linear 4)\n",
               one.seconds * 1e3, four.seconds * 1e3, four.seconds / one.seconds);
}

}  // namespace

int main() {
  // 32 grids of 255 x 255 vertices: 65,025 vertices and 65,534 faces each, about 2 million triangles.
  Report("terrain", writer3ds::WriteModel(writer3ds::TerrainScene(32, 255)));
  Report("city", writer3ds::WriteModel(writer3ds::CityScene(20000)));
  ReportGrowth();
  return 0;
}
