// Buildings and trees of generated packages at 1x, 2x, 4x and 8x (8x: a city of 10,000
// buildings, one mesh and two materials each, and a list of 20,000 trees) through collection
// and placement in the stand-in host, in this process. Prints per size the time of the model's
// or list's reading alone (the reference), of the collection and of the placement, the growth of
// collection and placement against the size before, and the peak heap per building and per tree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ACAPI/Exports.hpp"
#include "ACAPI/UndoableCommands.hpp"
#include "HeapPeak.hpp"
#include "import/BuildingObjects.hpp"
#include "import/ObjectPlacement.hpp"
#include "import/ProviderLibrary.hpp"
#include "import/TreeObjects.hpp"
#include "import/gdl/GdlMeshConverter.hpp"
#include "readers/CsvReader.hpp"
#include "samplepkg/Models.hpp"
#include "samplepkg/Texts.hpp"
#include "sim/AddOn.hpp"
#include "sim/Host.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int SizeCount = 4;
// Both bases are doubled per size by a shift: at 8x, 1250 << 3 is 10,000 buildings and 2500 << 3
// is 20,000 trees.
constexpr int BaseBuildings = 1250;
constexpr int BaseTrees = 2500;

// Uses the steady clock, so a change of the system time during the work cannot distort the result.
double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The times start at 1e30 so that the first repeat always replaces them. The peaks and the object
// count come from the first repeat alone.
struct Result {
  double read = 1e30, collect = 1e30, place = 1e30;  // best of the repeats
  size_t collectPeak = 0, wholePeak = 0;              // heap above the start, bytes
  unsigned objects = 0;
};

// A site of `buildings` boxes on a 20 m grid and `trees` trees of every species on a 5 m grid.
samplepkg::Site MakeSite(int buildings, int trees) {
  samplepkg::Site site(7, 1);
  site.buildings.clear();
  // Rows of 100: building 101 stands at (20, 20).
  for (int i = 0; i < buildings; ++i) site.buildings.push_back({(i % 100) * 20.0, (i / 100) * 20.0, 10, 8, 6, 0});
  site.trees.clear();
  // Rows of 400, with the last field running through 1 to 4: tree 401 stands at (5, 5) and gets 2.
  for (int i = 0; i < trees; ++i) site.trees.push_back({(i % 400) * 5.0, (i / 400) * 5.0, 0, 0.4, 12, 1 + i % 4});
  return site;
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

// A started host for the length of one repeat. The simulation's state is global, so it is reset at
// both ends and only one Host may exist at a time. Check `ok` before using it, as the constructor
// reports a failure only there and on standard error.
class Host {
public:
  explicit Host(const fs::path& home) {
    sim::Reset();
    sim::Settings().home = home.string();
    std::string error;
    // The library is loaded only after the add-on has connected; if that fails, the second call is
    // skipped.
    ok = sim::ConnectAddOn(GetExportedFuncAddrs, SetImportedFuncAddrs, TUNDREL_ADDON, &error) &&
         LoadProviderLibrary() == NoError;
    if (!ok) std::fprintf(stderr, "bench_objects: the host did not start: %s\n", error.c_str());
  }
  ~Host() { sim::Reset(); }
  bool ok = false;
};

// Collects and places, measuring the heap from before the collection to the end of the placement.
void CollectAndPlace(const std::function<void(GS::Array<ObjectGenerationInfo>&)>& collect, Result& r, bool first) {
  GS::Array<ObjectGenerationInfo> objects;
  // The peak is reset and the heap in use noted after the empty array exists, so both peaks below
  // count from the same base.
  HeapPeakReset();
  const size_t base = HeapInUse();
  r.collect = std::min(r.collect, Seconds([&] { collect(objects); }));
  // Read before the placement starts, so it covers the collection alone. The counter is not reset
  // in between, and the later reading spans both steps, with the collected objects still held.
  const size_t collectPeak = HeapPeakSinceReset(base);
  API_Guid road = APINULLGuid, water = APINULLGuid;
  r.place = std::min(r.place, Seconds([&] {
    ACAPI_CallUndoableCommand("Placing TUNDREL elements",
                              [&] { return PlaceObjectElements(objects, 0, 0, 0, 0, road, water); });
  }));
  // Later repeats can only better the times; the memory figures and the count stay those of the
  // first.
  if (first) {
    r.collectPeak = collectPeak;
    r.wholePeak = HeapPeakSinceReset(base);
    r.objects = objects.GetSize();
  }
}

// Each repeat gets its own Host, which is reset when the loop body ends. Returns false if the host
// does not start or if the simulation holds any report after the placement.
bool MeasureBuildings(const IO::Location& model, const fs::path& home, int repeats, Result& r) {
  for (int k = 0; k < repeats; ++k) {
    Host host(home);
    if (!host.ok) return false;
    // The converted model is thrown away: only the time counts, as the divisor of the coll/rd
    // column. Collection takes the same file again afterwards.
    r.read = std::min(r.read, Seconds([&] { GdlMeshConverter(model).Convert(); }));
    import_object houses;
    houses.type = HousesCategory;
    houses.file = model;
    CollectAndPlace([&](auto& objects) { CollectBuildingObjects(houses, objects, 1, 0, 1, 1, 1, 1, 1, 1); }, r, k == 0);
    if (!sim::TheOutput().report.empty()) {
      std::fprintf(stderr, "bench_objects: %s\n", sim::TheOutput().report[0].c_str());
      return false;
    }
  }
  return true;
}

// Works like MeasureBuildings, but its reference is the reading of the listed columns into rows
// that are then dropped.
bool MeasureTrees(const IO::Location& list, const fs::path& home, int repeats, Result& r) {
  for (int k = 0; k < repeats; ++k) {
    Host host(home);
    if (!host.ok) return false;
    r.read = std::min(r.read, Seconds([&] {
      CsvRows rows;
      ReadCsv(list, {"x", "y", "z", "tre_diameter", "tre_hoyde", "tre_st\u00F8rrelse", "tre_type", "tre_type_tekst"},
              rows);
    }));
    CollectAndPlace([&](auto& objects) { CollectTreeObjects(list, objects, 1, 1, 1, 1, 1); }, r, k == 0);
    // The list's one unreadable row is the only report.
    if (sim::TheOutput().report.size() != 1) {
      std::fprintf(stderr, "bench_objects: unexpected reports, the first: %s\n", sim::TheOutput().report.back().c_str());
      return false;
    }
  }
  return true;
}

// The arrays are taken by reference with their length, so only ones of exactly SizeCount entries
// compile. Goes to standard error like the rest of this program's messages.
void Print(const char* what, const char* each, const int (&counts)[SizeCount], const Result (&results)[SizeCount]) {
  std::fprintf(stderr, "\n%s: best times in seconds; growth = time / (2 x the time of the size before), 1.00 linear\n",
               what);
  std::fprintf(stderr, "%-5s %8s %8s %9s %8s %8s %12s %8s %16s %16s\n", "size", each, "read", "collect", "place",
               "coll/rd", "growth c+p", "objects", "collect B/each", "whole B/each");
  for (int s = 0; s < SizeCount; ++s) {
    const Result& r = results[s];
    // The two best times are added, and they may come from different repeats.
    const double both = r.collect + r.place;
    char growth[16] = "-";
    // Each size doubles the one before, hence the factor 2: 0.30 s followed by 0.66 s gives 0.66 /
    // 0.60 = 1.10. The first size has nothing before it and keeps the dash.
    if (s > 0) std::snprintf(growth, sizeof growth, "%.2f", both / (2 * (results[s - 1].collect + results[s - 1].place)));
    std::fprintf(stderr, "%-5s %8d %8.3f %9.3f %8.3f %8.2f %12s %8u %16.0f %16.0f\n",
                 (std::to_string(1 << s) + "x").c_str(), counts[s], r.read, r.collect, r.place, r.collect / r.read,
                 growth, r.objects, double(r.collectPeak) / counts[s], double(r.wholePeak) / counts[s]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int repeats = 3;
  fs::path folder = fs::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
      // At least one repeat, even for 0 or text that atoi turns into 0; without one the times
      // would stay at 1e30.
      repeats = std::max(1, std::atoi(argv[++i]));
    } else if (argv[i][0] != '-') {
      folder = argv[i];
    } else {
      std::fprintf(stderr, "usage: bench_objects [--repeats N] [FOLDER] >/dev/null\n");
      return 2;
    }
  }
  // A subfolder of its own, because it is deleted whole at the start and at the end; the folder
  // given by the user stays.
  const fs::path work = folder / "tundrel-bench-objects";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "home", ec);

  int buildings[SizeCount], trees[SizeCount];
  Result buildingResults[SizeCount], treeResults[SizeCount];
  for (int s = 0; s < SizeCount; ++s) {
    buildings[s] = BaseBuildings << s;
    trees[s] = BaseTrees << s;
    // The model and the tree list come from the same site, and the size's index in the file names
    // keeps the files of the four sizes apart.
    const samplepkg::Site site = MakeSite(buildings[s], trees[s]);
    const std::vector<char> model = writer3ds::WriteModel(samplepkg::BuildingModel(site));
    const fs::path modelPath = work / ("Bygning" + std::to_string(s) + ".3ds");
    const fs::path listPath = work / ("Vegetasjon" + std::to_string(s) + ".csv");
    if (!WriteBytes(modelPath, std::string(model.begin(), model.end())) ||
        !WriteBytes(listPath, samplepkg::TreeListCsv(site))) {
      std::fprintf(stderr, "bench_objects: cannot write into %s\n", work.c_str());
      return 1;
    }
    std::fprintf(stderr, "%dx: %d buildings, %d trees\n", 1 << s, buildings[s], trees[s]);
    // Buildings go first, and if they fail the trees are not measured. A failure leaves the work
    // folder behind, and the next run with the same folder clears it.
    if (!MeasureBuildings(IO::Location(GS::UniString(modelPath.c_str())), work / "home", repeats, buildingResults[s]) ||
        !MeasureTrees(IO::Location(GS::UniString(listPath.c_str())), work / "home", repeats, treeResults[s]))
      return 1;
  }
  // Printed after all sizes are done, since the growth column needs the result of the size before.
  Print("Buildings (read: the model converted alone)", "houses", buildings, buildingResults);
  Print("Trees (read: the list's columns alone)", "trees", trees, treeResults);
  fs::remove_all(work, ec);
  return 0;
}
