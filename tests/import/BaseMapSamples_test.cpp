// Real drawings placed as base maps: one element per line, circle, arc, text and polyline of
// the expanded model space as an independent reader counts it, less what is not drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "import/BaseMap2D.hpp"
#include "sim/Attributes.hpp"
#include "support/AddOnTest.hpp"
#include "support/DxfOracle.hpp"
#include "support/Samples.hpp"

namespace {

using namespace SimpleDxf;

const std::string kSampleDir = SampleFolder("dxf");

// What the placement leaves out or turns into another kind, found by walking the expanded model.
struct Adjustments {
  Counts notDrawn;     // by DXF kind: coinciding ends, M counts, no vertices, layer "DEFAULT"
  int twoPointLines = 0;  // polylines of two distinct points, drawn as lines
};

const char* KindName(const Entity& entity) {
  switch (entity.kind) {
    case KindPolyline: return static_cast<const Polyline&>(entity).polylineType == 2 ? "LWPOLYLINE" : "POLYLINE";
    case KindLine: return "LINE";
    case KindCircle: return "CIRCLE";
    case KindArc: return "ARC";
    case KindText: return "TEXT";
    default: return nullptr;
  }
}

bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < 1e-5 && std::fabs(y1 - y2) < 1e-5;
}

void Walk(const EntityList& entities, Adjustments& a) {
  for (const auto& entity : entities) {
    if (entity->kind == KindInsert) {
      if (const Block* block = static_cast<const Insert&>(*entity).block) Walk(block->entities, a);
      continue;
    }
    const char* kind = KindName(*entity);
    if (kind == nullptr) continue;
    bool drawn = entity->layerName != "DEFAULT";
    if (drawn && entity->kind == KindLine) {
      const auto& line = static_cast<const Line&>(*entity);
      drawn = !Coincide(line.x1, line.y1, line.x2, line.y2);
    }
    if (drawn && entity->kind == KindPolyline) {
      const auto& polyline = static_cast<const Polyline&>(*entity);
      const auto& v = polyline.vertices;
      drawn = polyline.mVertexCount == 0 && !v.empty() && !(v.size() == 2 && Coincide(v[0].x, v[0].y, v[1].x, v[1].y));
      if (drawn && v.size() == 2) {
        ++a.twoPointLines;
        drawn = false;
      }
    }
    if (!drawn) ++a.notDrawn[kind];
  }
}

class BaseMapSamples : public AddOnTest {};

TEST_F(BaseMapSamples, EveryDrawnEntityBecomesOneElement) {
  SKIP_WITHOUT_SAMPLES(kSampleDir);
  int placedDrawings = 0;
  for (const auto& file : std::filesystem::directory_iterator(kSampleDir)) {
    const std::string extension = file.path().extension().string();
    const std::string name = file.path().filename().string();
    if ((extension != ".dxf" && extension != ".DXF") || name == "bin_dxf_r2000.dxf") continue;
    SCOPED_TRACE(name);
    sim::Reset();
    Oracle oracle = ReadOracle(kSampleDir + "/" + file.path().stem().string() + ".entities.txt");
    ASSERT_FALSE(oracle.expandedByType.empty());

    Place2DElements(IO::Location(GS::UniString(file.path().c_str())), API_AttributeIndex(1));
    ++placedDrawings;
    Counts placed;
    const nlohmann::json elements = sim::ProjectJson()["elements"];
    for (const auto& element : elements) ++placed[element["type"].get<std::string>()];

    FileBytes bytes;
    ASSERT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString(file.path().c_str()))), NoError);
    Reader reader;
    const bool read = reader.Read(bytes);
    Adjustments a;
    Walk(reader.entities, a);
    Counts& all = oracle.expandedByType;
    auto drawn = [&](const char* kind) { return all[kind] - a.notDrawn[kind]; };
    const Counts expected = {{"Line", drawn("LINE") + a.twoPointLines},
                             {"PolyLine", drawn("POLYLINE") + drawn("LWPOLYLINE")},
                             {"Circle", drawn("CIRCLE")},
                             {"Arc", drawn("ARC")},
                             {"Text", drawn("TEXT")}};
    for (const auto& [type, count] : expected) {
      const int made = placed.count(type) ? placed.at(type) : 0;
      if (read) {
        EXPECT_EQ(made, count) << type;
      } else {
        // A drawing the reader could not finish places no more than is there.
        EXPECT_LE(made, count) << type;
      }
    }
    if (!read) {
      ASSERT_FALSE(Report().empty());
      EXPECT_EQ(Report()[0].rfind("Error point: TUNDREL / Place2DElements() / SimpleDxf::Reader::Read() / ", 0), 0u);
    }
  }
  EXPECT_GE(placedDrawings, 8);
}

}  // namespace
