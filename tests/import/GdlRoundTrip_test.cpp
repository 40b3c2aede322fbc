// A generated part read back by the host: the triangles of its 3D script, bodies and slabs alike,
// are the model's valid triangles, each of its material, for the real 3DS samples and a city.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "import/GdlFixtures.hpp"
#include "import/gdl/FaceGeometry.hpp"
#include "import/gdl/GdlObjectGenerator.hpp"
#include "readers/Load3ds.hpp"
#include "sim/GdlChecker.hpp"
#include "sim/Libraries.hpp"
#include "support/AddOnTest.hpp"

namespace {

namespace fs = std::filesystem;
using Triangle = std::array<double, 9>;
using ByMaterial = std::map<int, std::multiset<Triangle>>;

// A coordinate as the script holds it: the single-precision value through the x1000 scaling,
// printed with six decimals.
double Written(float value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%f", double(value * 1000.0f / 1000.0f));
  return std::strtod(text, nullptr);
}

// The model's faces that are triangles, by their entry's material (-1 for none of the model's).
ByMaterial ModelTriangles(const Model3ds& model) {
  ByMaterial triangles;
  for (const Mesh3ds& mesh : model.meshes) {
    auto scaled = [&](UInt16 i) {
      const Vec3f& p = mesh.vertices[i];
      return Vec3f{p.x * 1000.0f, p.y * 1000.0f, p.z * 1000.0f};
    };
    for (const Face3ds& f : mesh.faces) {
      if (kimro::IsDegenerateFace(scaled(f.a), scaled(f.b), scaled(f.c))) continue;
      Triangle t;
      const UInt16 corners[] = {f.a, f.b, f.c};
      for (int c = 0; c < 3; ++c) {
        const Vec3f& p = mesh.vertices[corners[c]];
        t[size_t(3 * c)] = Written(p.x);
        t[size_t(3 * c + 1)] = Written(p.y);
        t[size_t(3 * c + 2)] = Written(p.z);
      }
      triangles[f.material < model.materials.size() ? int(f.material) : -1].insert(t);
    }
  }
  return triangles;
}

// "material uMat[k]" is material k - 1; any other material line is the entry of none.
ByMaterial ScriptTriangles(const std::string& script) {
  ByMaterial triangles;
  for (const sim::GdlTriangle& g : sim::ReadGdlTriangles(script)) {
    int material = -1;
    if (g.material.rfind("uMat[", 0) == 0) material = std::atoi(g.material.c_str() + 5) - 1;
    Triangle t;
    for (size_t c = 0; c < 3; ++c)
      for (size_t k = 0; k < 3; ++k) t[3 * c + k] = g.corners[c][k];
    triangles[material].insert(t);
  }
  return triangles;
}

class GdlRoundTripTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
  }

  // Writes the part from the model in both forms and compares what the host reads back.
  void RoundTrip(const IO::Location& file) {
    FileBytes bytes;
    ASSERT_EQ(ReadFileToBuffer(bytes, file), 0);
    Model3ds model;
    if (!Load3ds(model, bytes, nullptr)) {
      GTEST_LOG_(INFO) << file.ToDisplayText().ToUtf8() << " is no readable model: no part expected";
      return;
    }
    const ByMaterial expected = ModelTriangles(model);
    for (bool slab : {false, true}) {
      SCOPED_TRACE(slab ? "slab form" : "body form");
      API_LibPart part;
      BNZeroMemory(&part, sizeof(part));
      std::memcpy(part.docu_UName, u"Round", sizeof(u"Round"));
      BoundingBox3D box;
      GdlObjectGenerator generator(file, 1, 1, 1, 1, 1, slab, -0.1);
      ASSERT_EQ(generator.CreateLibPart(part, box), 0);
      const std::string script =
          ReadFile(sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library/Round/3DSC.gdl");
      EXPECT_EQ(ScriptTriangles(script), expected);
      EXPECT_TRUE(sim::TheGdlErrors().empty());
    }
  }
};

TEST_F(GdlRoundTripTest, EveryRealSample) {
  const fs::path folder = fs::path(TUNDREL_SAMPLES_DIR) / "3ds";
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no samples at " << folder;
  int samples = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".3ds") continue;
    ++samples;
    SCOPED_TRACE(entry.path().filename().string());
    RoundTrip(IO::Location(GS::UniString(entry.path().string().c_str(), GS::CC_UTF8)));
  }
  EXPECT_GT(samples, 0);
}

TEST_F(GdlRoundTripTest, AGeneratedCityAndTerrain) {
  RoundTrip(WriteModelFile(TestFolder() + "/city.3ds", writer3ds::CityScene(300)));
  RoundTrip(WriteModelFile(TestFolder() + "/terrain.3ds", writer3ds::TerrainScene(2, 30)));
}

}  // namespace
