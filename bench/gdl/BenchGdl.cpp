// The generated-part writer in one run: the fast mesh conversion against the plain one of the
// tests, the number formatting against snprintf "%f", and whole parts written into the stand-in
// host from 1x to 8x the terrain, whose time per face should stay flat. Standard output carries
// the 3DS reader's trace: run with >/dev/null. Results go to standard error.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ACAPI/Exports.hpp"
#include "import/ReferenceGdlConverter.hpp"
#include "import/gdl/GdlMeshConverter.hpp"
#include "import/gdl/GdlObjectGenerator.hpp"
#include "import/gdl/SectionWriter.hpp"
#include "readers/FileBuffer.hpp"
#include "readers/Load3ds.hpp"
#include "sim/AddOn.hpp"
#include "sim/Host.hpp"
#include "writer3ds/Writer3ds.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int Repeats = 3;

// Setup placed inside `run` is timed too, so callers keep what should not count outside it.
double Best(const std::function<void()>& run) {
  double best = 1e30;
  for (int r = 0; r < Repeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

IO::Location Write(const fs::path& path, const writer3ds::ModelSpec& model) {
  const std::vector<char> bytes = writer3ds::WriteModel(model);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before its location is handed on.
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return IO::Location(GS::UniString(path.string().c_str(), GS::CC_UTF8));
}

// Reads the file again, apart from the timed runs, with the trace off.
size_t Faces(const IO::Location& file) {
  FileBytes bytes;
  ReadFileToBuffer(bytes, file);
  Model3ds model;
  Load3ds(model, bytes, nullptr);
  size_t faces = 0;
  for (const Mesh3ds& mesh : model.meshes) faces += mesh.faces.size();
  return faces;
}

void Formatting() {
  // A fixed seed, so that runs format the same values and their times can be compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-1e4, 1e4);
  std::vector<double> values(2'000'000);
  for (double& v : values) v = value(random);
  size_t ours = 0, theirs = 0;
  const double fast = Best([&] {
    SectionWriter writer;  // no section open: its blocks go nowhere
    for (size_t i = 0; i < values.size(); ++i) {
      writer.Fixed(values[i]).Text(",");
      // Ends a line after every fifth number, at i = 4, 9, 14; the snprintf loop below does the
      // same, so both produce lines of equal length.
      if (i % 5 == 4) writer.EndLine();
    }
    ours = values.size();
  });
  const double plain = Best([&] {
    std::string text;
    // Room for the longest "%f" of a double, which has over 300 digits before the point.
    char digits[400];
    for (size_t i = 0; i < values.size(); ++i) {
      // The arguments are evaluated before append runs, so `digits` is already filled when it is
      // copied, and the length returned includes the comma.
      text.append(digits, size_t(std::snprintf(digits, sizeof(digits), "%f,", values[i])));
      if (i % 5 == 4) {
        text.push_back('\n');
        // Clearing keeps the capacity, so the plain loop soon stops allocating and its memory
        // stays small.
        if (text.size() >= 64 * 1024) text.clear();
      }
    }
    theirs = values.size();
  });
  std::fprintf(stderr, "number formatting, %zu values: %.3f s, snprintf \"%%f\" %.3f s: %.2fx faster\n", ours, fast,
               plain, plain / fast);
  (void)theirs;
}

// Both include reading and parsing the file; what is left without it is the conversion itself.
void AgainstThePlainConverter(const char* name, const IO::Location& file) {
  FileBytes bytes;
  ReadFileToBuffer(bytes, file);
  Model3ds model;
  Load3ds(model, bytes, nullptr);
  // Measures the part that the converter run also contains, so that it can be subtracted. The
  // trace argument is left out here, unlike in the load above, so the default applies.
  const double reading = Best([&] {
    FileBytes read;
    ReadFileToBuffer(read, file);
    Model3ds parsed;
    Load3ds(parsed, read);
  });
  const double fast = Best([&] {
    // Built anew for each repeat from the file's location, so reading falls within every run.
    GdlMeshConverter converter(file);
    converter.Convert();
  });
  // Works on the model parsed beforehand, so nothing is subtracted from this time. With reading at
  // 0.2 s, the converter at 0.3 s and the plain one at 0.5 s, the conversion takes 0.1 s and the
  // print says 5.00x.
  const double plain = Best([&] { ConvertLiterally(model); });
  std::fprintf(stderr,
               "%s, %zu faces: reading %.3f s; converter with reading %.3f s, so converting %.3f s; plain "
               "converting %.3f s: %.2fx faster\n",
               name, Faces(file), reading, fast, fast - reading, plain, plain / (fast - reading));
}

// The whole part, as the placement run writes it; answers seconds per face.
double WholePart(const char* name, const IO::Location& file) {
  // Counted before the timing starts, since it reads and parses the file once more.
  const size_t faces = Faces(file);
  const double seconds = Best([&] {
    API_LibPart part;
    BNZeroMemory(&part, sizeof(part));
    // sizeof includes the terminating zero, so the name is copied complete.
    std::memcpy(part.docu_UName, u"Bench", sizeof(u"Bench"));
    BoundingBox3D box;
    GdlObjectGenerator generator(file, 1, 1, 1, 1, 1, true, -0.1);
    if (generator.CreateLibPart(part, box) != 0) std::fprintf(stderr, "%s: the part was not written\n", name);
  });
  // 0.5 s for 500,000 faces prints as 1000.0 ns a face.
  std::fprintf(stderr, "%s, %zu faces: whole part %.3f s, %.1f ns a face\n", name, faces, seconds,
               seconds / double(faces) * 1e9);
  return seconds / double(faces);
}

}  // namespace

// The folder named by the first argument is deleted with all its contents at the start and again
// at the end, so it must be one that holds nothing else.
int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "bench_gdl";
  fs::remove_all(folder);
  fs::create_directories(folder);
  sim::Reset();
  // Set after the reset and before the add-on is connected, so that the host's home lies in the
  // bench's own folder.
  sim::Settings().home = (folder / "home").string();
  std::string error;
  // The parts are written through the host, so without a connected add-on the run stops here with
  // exit code 1.
  if (!sim::ConnectAddOn(GetExportedFuncAddrs, SetImportedFuncAddrs, std::string(TUNDREL_ADDON_DIR) + "/Tundrel.so",
                         &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Formatting();
  const IO::Location city = Write(folder / "city.3ds", writer3ds::CityScene(20000));
  std::vector<IO::Location> terrains;
  for (int meshes : {4, 8, 16, 32})
    terrains.push_back(Write(folder / ("terrain" + std::to_string(meshes) + ".3ds"), writer3ds::TerrainScene(meshes, 255)));
  AgainstThePlainConverter("city", city);
  AgainstThePlainConverter("terrain 1x", terrains[0]);
  WholePart("city", city);
  const char* names[] = {"terrain 1x", "terrain 2x", "terrain 4x", "terrain 8x"};
  std::vector<double> perFace;
  for (size_t k = 0; k < terrains.size(); ++k) perFace.push_back(WholePart(names[k], terrains[k]));
  // Compares each size with the one before, starting at 2x against 1x; 1.00 means that the time
  // per face did not change.
  for (size_t k = 1; k < perFace.size(); ++k)
    std::fprintf(stderr, "growth of the time per face, %s against %s: %.2f\n", names[k], names[k - 1],
                 perFace[k] / perFace[k - 1]);
  fs::remove_all(folder);
  return 0;
}
