// Drawings for the DXF reader's tests, written by the fixture writer.
#pragma once
#include <string>

#include "dxfwriter/DxfWriter.hpp"
#include "readers/DxfReader.hpp"

using dxfwriter::DxfPairs;

// The text goes in byte for byte, so broken or cut-off drawings can be tried as well as those
// WriteDxf builds.
inline bool ReadDxfText(SimpleDxf::Reader& reader, const std::string& text) {
  return reader.Read(FileBytes(text.begin(), text.end()));
}

// `lineEnd` follows every code and every value alike, so one pair makes two lines of the drawing.
inline bool ReadDxf(SimpleDxf::Reader& reader, const DxfPairs& pairs, const char* lineEnd = "\r\n") {
  return ReadDxfText(reader, dxfwriter::WriteDxf(pairs, lineEnd));
}

// A BLOCK record named `name` with the given entity pairs, and its ENDBLK.
inline DxfPairs BlockPairs(const std::string& name, const DxfPairs& entities) {
  // The base point is the origin, so an INSERT moves the entities by its own insertion point and
  // nothing else.
  DxfPairs pairs = {{"0", "BLOCK"}, {"8", "0"}, {"2", name}, {"70", "0"}, {"10", "0"}, {"20", "0"}, {"30", "0"}};
  pairs.insert(pairs.end(), entities.begin(), entities.end());
  pairs.push_back({"0", "ENDBLK"});
  pairs.push_back({"8", "0"});
  return pairs;
}

// Placed at (1, 2, 0), so that expansion shows in the coordinates: the end (1, 1, 0) of LinePairs,
// in a block from BlockPairs, lands at (2, 3, 0).
inline DxfPairs InsertPairs(const std::string& block, const std::string& layer = "0") {
  return {{"0", "INSERT"}, {"8", layer}, {"2", block}, {"10", "1"}, {"20", "2"}, {"30", "0"}};
}

// A line from the origin to (1, 1, z2). std::to_string keeps six decimals: 2.5 is written as
// 2.500000.
inline DxfPairs LinePairs(double z2 = 0, const std::string& layer = "0") {
  return {{"0", "LINE"}, {"8", layer}, {"10", "0"}, {"20", "0"}, {"30", "0"},
          {"11", "1"}, {"21", "1"}, {"31", std::to_string(z2)}};
}

inline void Append(DxfPairs& to, const DxfPairs& more) { to.insert(to.end(), more.begin(), more.end()); }

// BLOCKS and ENTITIES sections, then EOF.
inline DxfPairs BlocksAndEntities(const DxfPairs& blocks, const DxfPairs& entities) {
  DxfPairs pairs = {{"0", "SECTION"}, {"2", "BLOCKS"}};
  Append(pairs, blocks);
  Append(pairs, {{"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"}});
  Append(pairs, entities);
  Append(pairs, {{"0", "ENDSEC"}, {"0", "EOF"}});
  return pairs;
}
