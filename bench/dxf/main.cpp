// Times our DXF reader against dxflib on the same generated drawings, each read in a process of
// its own so that peak memory is its own; prints time and memory as ratios, and the growth of
// time from the smallest to the largest drawing.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDrawing.hpp"
#include "PeerReader.hpp"
#include "readers/DxfReader.hpp"

namespace {

constexpr int Repeats = 3;

long ReadWithOurs(const std::string& path) {
  FileBytes bytes;
  if (ReadFileToBuffer(bytes, IO::Location(GS::UniString(path.c_str()))) != NoError) return -1;
  SimpleDxf::Reader reader;
  if (!reader.Read(std::move(bytes))) return -1;
  long count = long(reader.entities.size());
  for (const auto& [name, block] : reader.blocks) count += long(block.entities.size());
  return count;
}

int RunChild(const std::string& which, const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  long count = which == "ours" ? ReadWithOurs(path) : ReadWithDxflib(path);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.6f %ld %ld\n", seconds, usage.ru_maxrss, count);
  return count < 0 ? 1 : 0;
}

struct Measure {
  double seconds = 1e30;
  long peakKb = 0;
  long entities = 0;
};

bool MeasureChild(const std::string& self, const std::string& which, const std::string& path, Measure& m) {
  for (int r = 0; r < Repeats; ++r) {
    std::string command = "'" + self + "' --child " + which + " '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    double seconds = 0;
    long peak = 0, entities = 0;
    int fields = std::fscanf(pipe, "%lf %ld %ld", &seconds, &peak, &entities);
    if (pclose(pipe) != 0 || fields != 3) return false;
    m.seconds = std::min(m.seconds, seconds);
    m.peakKb = std::max(m.peakKb, peak);
    m.entities = entities;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2], argv[3]);

  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  const int scales[] = {1, 2, 4};
  Measure ours[3], peer[3];
  std::printf("%-6s %10s %12s %12s %10s %12s %12s %10s\n", "scale", "MB", "ours s", "dxflib s", "speed-up",
              "ours MB", "dxflib MB", "mem ratio");
  for (int i = 0; i < 3; ++i) {
    std::string path = folder + "/bench_dxf_" + std::to_string(scales[i]) + "x.dxf";
    if (!WriteBenchDrawing(path, scales[i])) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    double megabytes = double(std::filesystem::file_size(path)) / 1e6;
    bool measured = MeasureChild(self, "ours", path, ours[i]) && MeasureChild(self, "dxflib", path, peer[i]);
    std::filesystem::remove(path);
    if (!measured) {
      std::fprintf(stderr, "a reader failed on %s\n", path.c_str());
      return 1;
    }
    std::printf("%-6d %10.1f %12.3f %12.3f %10.2f %12.1f %12.1f %10.2f\n", scales[i], megabytes, ours[i].seconds,
                peer[i].seconds, peer[i].seconds / ours[i].seconds, ours[i].peakKb / 1024.0, peer[i].peakKb / 1024.0,
                double(ours[i].peakKb) / double(peer[i].peakKb));
    std::printf("       entities kept: ours %ld, dxflib %ld\n", ours[i].entities, peer[i].entities);
  }
  // 1.00 is linear: time per byte the same at 4x as at 1x.
  std::printf("growth 1x->4x (time ratio / 4): ours %.2f, dxflib %.2f\n", ours[2].seconds / ours[0].seconds / 4,
              peer[2].seconds / peer[0].seconds / 4);
  return 0;
}
