// The reader against the counts of an independent reader for real drawings.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "InputOutput/Location.hpp"
#include "readers/DxfReader.hpp"
#include "support/AddOnTest.hpp"
#include "support/DxfOracle.hpp"
#include "support/Samples.hpp"

namespace {

using namespace SimpleDxf;

const std::string kSampleDir = SampleFolder("dxf");

// Both polyline forms share KindPolyline, and a polylineType of 2 tells the LWPOLYLINE from the
// POLYLINE, because the oracle counts the two under separate names.
const char* TypeName(const Entity& entity) {
  switch (entity.kind) {
    case KindPolyline: return static_cast<const Polyline&>(entity).polylineType == 2 ? "LWPOLYLINE" : "POLYLINE";
    case KindInsert: return "INSERT";
    case KindLine: return "LINE";
    case KindCircle: return "CIRCLE";
    case KindArc: return "ARC";
    case KindPoint: return "POINT";
    case KindText: return "TEXT";
    default: return "?";
  }
}

// The types whose counts must match exactly. Their sum also decides whether the layer counts can
// be compared for equality.
const std::set<std::string> kReadTypes = {"LINE", "LWPOLYLINE", "POLYLINE", "INSERT", "TEXT", "CIRCLE", "ARC", "POINT"};

class DxfSamples : public AddOnTest {};

TEST_F(DxfSamples, ModelSpaceMatchesTheOracle)
{
  SKIP_WITHOUT_SAMPLES(kSampleDir);
  int checked = 0;
  for (const auto& file : std::filesystem::directory_iterator(kSampleDir)) {
    std::string extension = file.path().extension().string();
    if (extension != ".dxf" && extension != ".DXF") continue;
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
    // Counted behind the extension filter, so the oracle's own .entities.txt files do not add to
    // it. The minimum at the end keeps a nearly empty folder from passing.
    ++checked;
    FileBytes bytes;
    ASSERT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString(file.path().c_str()))), NoError);
    Reader reader;
    bool read = reader.Read(bytes);
    Oracle oracle = ReadOracle(kSampleDir + "/" + file.path().stem().string() + ".entities.txt");

    if (name == "bin_dxf_r2000.dxf") {
      EXPECT_FALSE(read);
      EXPECT_TRUE(reader.entities.empty());
      continue;
    }
    Counts byType, byLayer, insertBlocks;
    for (const auto& entity : reader.entities) {
      ++byType[TypeName(*entity)];
      ++byLayer[entity->layerName];
      if (entity->kind == KindInsert) ++insertBlocks[static_cast<const Insert&>(*entity).blockName];
    }
    if (name == "recover01.dxf") {
      // Lost pairing, two ENTITIES sections (the second replaces the first) and no 0/EOF: the
      // read ends with false and keeps no more than is there.
      EXPECT_FALSE(read);
      // Indexing with a type the oracle lacks gives 0, so even one entity of such a type fails
      // here.
      for (const auto& [type, count] : byType) EXPECT_LE(count, oracle.byType[type]) << type;
      continue;
    }
    EXPECT_TRUE(read) << reader.failure;
    int oracleReadKinds = 0;
    for (const std::string& type : kReadTypes) {
      // A type missing from the oracle is expected 0 times, so entities the reader made up fail as
      // well as lost ones.
      int expected = oracle.byType.count(type) ? oracle.byType.at(type) : 0;
      oracleReadKinds += expected;
      EXPECT_EQ(byType[type], expected) << type;
    }
    EXPECT_EQ(insertBlocks, oracle.insertBlocks);
    // Layer counts can be equal only when the read types make up the whole model space. With 10
    // LINE and 2 MTEXT the sum is 10 against a total of 12, so each layer gets an upper bound
    // instead.
    if (oracleReadKinds == oracle.modelspaceTotal) {
      EXPECT_EQ(byLayer, oracle.byLayer);
    } else {
      // Kinds that are passed over (MTEXT, WIPEOUT, 3DFACE) are in the oracle's layer counts.
      for (const auto& [layer, count] : byLayer) {
        ASSERT_TRUE(oracle.byLayer.count(layer)) << layer;
        EXPECT_LE(count, oracle.byLayer.at(layer)) << layer;
      }
    }
    // The name counts above would pass with unresolved inserts, so the link to the block is
    // checked separately.
    for (const auto& entity : reader.entities) {
      if (entity->kind == KindInsert) {
        EXPECT_NE(static_cast<const Insert&>(*entity).block, nullptr);
      }
    }
  }
  EXPECT_GE(checked, 9);
}

TEST_F(DxfSamples, PolyfaceMeshKeepsItsVerticesAndFaces)
{
  SKIP_WITHOUT_SAMPLES(kSampleDir);
  FileBytes bytes;
  ASSERT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString((kSampleDir + "/wuson.dxf").c_str()))), NoError);
  Reader reader;
  ASSERT_TRUE(reader.Read(bytes)) << reader.failure;
  // The mesh sits in a block that model space refers to through an insert, so has3d is checked on
  // both the polyline and the insert.
  const Block& mesh = reader.blocks.at("Mesh");
  ASSERT_EQ(mesh.entities.size(), 1u);
  const auto& polyline = static_cast<const Polyline&>(*mesh.entities[0]);
  ASSERT_TRUE(polyline.mVertices.has_value());
  EXPECT_EQ(polyline.mVertices->size(), 3205u);
  EXPECT_EQ(polyline.nVertices->size(), 3732u);
  EXPECT_TRUE(polyline.has3d);
  EXPECT_TRUE(static_cast<const Insert&>(*reader.entities.at(0)).has3d);
}

}  // namespace
