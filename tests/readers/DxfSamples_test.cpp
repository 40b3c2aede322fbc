// The reader against the counts of an independent reader for real drawings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "InputOutput/Location.hpp"
#include "readers/DxfReader.hpp"
#include "support/AddOnTest.hpp"

namespace {

using namespace SimpleDxf;
using Counts = std::map<std::string, int>;

const std::string kSampleDir = std::string(TUNDREL_SAMPLES_DIR) + "/dxf";

// What the .entities.txt oracle gives for model space.
struct Oracle {
  int modelspaceTotal = 0;
  Counts byType;
  Counts byLayer;
  Counts insertBlocks;
};

// "name: N" followed by indented "  key count" lines; the key may hold blanks.
Counts IndentedCounts(std::istream& in) {
  Counts counts;
  std::string line;
  while (in.peek() == ' ' && std::getline(in, line)) {
    size_t blank = line.find_last_of(' ');
    counts[line.substr(2, blank - 2)] = std::stoi(line.substr(blank + 1));
  }
  return counts;
}

// {'Mesh': 1, 'Door': 2}
Counts BlockNameCounts(const std::string& text) {
  Counts counts;
  size_t at = 0;
  while ((at = text.find('\'', at)) != std::string::npos) {
    size_t end = text.find('\'', at + 1);
    size_t colon = text.find(':', end);
    counts[text.substr(at + 1, end - at - 1)] = std::stoi(text.substr(colon + 1));
    at = text.find_first_of(",}", colon);
  }
  return counts;
}

Oracle ReadOracle(const std::string& path) {
  Oracle oracle;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto value = [&](const char* key) { return line.substr(std::string(key).size()); };
    if (line.rfind("modelspace_entities: ", 0) == 0) {
      oracle.modelspaceTotal = std::stoi(value("modelspace_entities: "));
      oracle.byType = IndentedCounts(in);
    } else if (line.rfind("modelspace_entities_by_layer: ", 0) == 0) {
      oracle.byLayer = IndentedCounts(in);
    } else if (line.rfind("modelspace_INSERT_block_names: ", 0) == 0) {
      oracle.insertBlocks = BlockNameCounts(value("modelspace_INSERT_block_names: "));
    }
  }
  return oracle;
}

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

const std::set<std::string> kReadTypes = {"LINE", "LWPOLYLINE", "POLYLINE", "INSERT", "TEXT", "CIRCLE", "ARC", "POINT"};

class DxfSamples : public AddOnTest {};

TEST_F(DxfSamples, ModelSpaceMatchesTheOracle)
{
  int checked = 0;
  for (const auto& file : std::filesystem::directory_iterator(kSampleDir)) {
    std::string extension = file.path().extension().string();
    if (extension != ".dxf" && extension != ".DXF") continue;
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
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
      for (const auto& [type, count] : byType) EXPECT_LE(count, oracle.byType[type]) << type;
      continue;
    }
    EXPECT_TRUE(read) << reader.failure;
    int oracleReadKinds = 0;
    for (const std::string& type : kReadTypes) {
      int expected = oracle.byType.count(type) ? oracle.byType.at(type) : 0;
      oracleReadKinds += expected;
      EXPECT_EQ(byType[type], expected) << type;
    }
    EXPECT_EQ(insertBlocks, oracle.insertBlocks);
    if (oracleReadKinds == oracle.modelspaceTotal) {
      EXPECT_EQ(byLayer, oracle.byLayer);
    } else {
      // Kinds that are passed over (MTEXT, WIPEOUT, 3DFACE) are in the oracle's layer counts.
      for (const auto& [layer, count] : byLayer) {
        ASSERT_TRUE(oracle.byLayer.count(layer)) << layer;
        EXPECT_LE(count, oracle.byLayer.at(layer)) << layer;
      }
    }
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
  FileBytes bytes;
  ASSERT_EQ(ReadFileToBuffer(bytes, IO::Location(GS::UniString((kSampleDir + "/wuson.dxf").c_str()))), NoError);
  Reader reader;
  ASSERT_TRUE(reader.Read(bytes)) << reader.failure;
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
