// Times our DXF reader against dxflib on the same generated drawings, each read in a process of
// its own from the file's bytes already in memory, so that peak memory is its own; prints parse
// time and peak memory as ratios (memory also against the file's size), the time our whole-file
// reading takes, and the growth of parse time from the smallest to the largest drawing.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchDrawing.hpp"
#include "PeerReader.hpp"
#include "readers/DxfReader.hpp"

namespace {

constexpr int Repeats = 3;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What the process holds before it reads, so that the peak is the read's own.
long ResidentKb() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Measure {
  double loadSeconds = 1e30;   // the file into memory
  double parseSeconds = 1e30;  // the bytes into a document
  long peakKb = 0;
  long entities = 0;
};

long ReadWithOurs(const std::string& path, Measure& m) {
  auto start = Clock::now();
  FileBytes bytes;
  if (ReadFileToBuffer(bytes, IO::Location(GS::UniString(path.c_str()))) != NoError) return -1;
  m.loadSeconds = Since(start);
  start = Clock::now();
  SimpleDxf::Reader reader;
  if (!reader.Read(std::move(bytes))) return -1;
  m.parseSeconds = Since(start);
  long count = long(reader.entities.size());
  for (const auto& [name, block] : reader.blocks) count += long(block.entities.size());
  return count;
}

long ReadWithPeer(const std::string& path, Measure& m) {
  auto start = Clock::now();
  std::ifstream file(path, std::ios::binary);
  std::string bytes;
  bytes.reserve(std::filesystem::file_size(path));
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  m.loadSeconds = Since(start);
  start = Clock::now();
  long count = ReadWithDxflib(bytes);
  m.parseSeconds = Since(start);
  return count;
}

int RunChild(const std::string& which, const std::string& path) {
  const long baseKb = ResidentKb();
  Measure m;
  long count = which == "ours" ? ReadWithOurs(path, m) : ReadWithPeer(path, m);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.6f %.6f %ld %ld\n", m.loadSeconds, m.parseSeconds, usage.ru_maxrss - baseKb, count);
  return count < 0 ? 1 : 0;
}

bool MeasureChild(const std::string& self, const std::string& which, const std::string& path, Measure& m) {
  for (int r = 0; r < Repeats; ++r) {
    std::string command = "'" + self + "' --child " + which + " '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    double load = 0, parse = 0;
    long peak = 0, entities = 0;
    int fields = std::fscanf(pipe, "%lf %lf %ld %ld", &load, &parse, &peak, &entities);
    if (pclose(pipe) != 0 || fields != 4) return false;
    m.loadSeconds = std::min(m.loadSeconds, load);
    m.parseSeconds = std::min(m.parseSeconds, parse);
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
  std::printf("%-6s %8s %9s %9s %9s %9s %9s %9s %9s %9s\n", "scale", "file MB", "ours s", "dxflib s", "speed-up",
              "ours MB", "x file", "dxflib MB", "x file", "load s");
  for (int i = 0; i < 3; ++i) {
    std::string path = folder + "/bench_dxf_" + std::to_string(scales[i]) + "x.dxf";
    if (!WriteBenchDrawing(path, scales[i])) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    const double fileKb = double(std::filesystem::file_size(path)) / 1024.0;
    bool measured = MeasureChild(self, "ours", path, ours[i]) && MeasureChild(self, "dxflib", path, peer[i]);
    std::filesystem::remove(path);
    if (!measured) {
      std::fprintf(stderr, "a reader failed on %s\n", path.c_str());
      return 1;
    }
    std::printf("%-6d %8.1f %9.3f %9.3f %9.2f %9.1f %9.2f %9.1f %9.2f %9.3f\n", scales[i], fileKb / 1024.0,
                ours[i].parseSeconds, peer[i].parseSeconds, peer[i].parseSeconds / ours[i].parseSeconds,
                ours[i].peakKb / 1024.0, ours[i].peakKb / fileKb, peer[i].peakKb / 1024.0, peer[i].peakKb / fileKb,
                ours[i].loadSeconds);
    std::printf("       entities kept: ours %ld, dxflib %ld\n", ours[i].entities, peer[i].entities);
  }
  // 1.00 is linear: time per byte the same at 4x as at 1x.
  std::printf("growth 1x->4x (parse time ratio / 4): ours %.2f, dxflib %.2f\n",
              ours[2].parseSeconds / ours[0].parseSeconds / 4, peer[2].parseSeconds / peer[0].parseSeconds / 4);
  return 0;
}
