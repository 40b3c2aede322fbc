// The BLOCKS and ENTITIES sections and the parsers of the entity classes.
#include <algorithm>

#include "readers/DxfMapValues.hpp"
#include "readers/DxfNumbers.hpp"
#include "readers/DxfReader.hpp"

namespace SimpleDxf {
namespace {

// Codes base, base + 10 and base + 20 give the three coordinates of one point.
bool SetPoint(const Pair& pair, int base, double& x, double& y, double& z) {
  // With base 10, codes 10, 20 and 30 pick x, y and z; with base 210 they are 210, 220 and 230.
  double* target = pair.number == base ? &x : pair.number == base + 10 ? &y : pair.number == base + 20 ? &z : nullptr;
  // False leaves the coordinates untouched, so callers can chain several bases with || and go on
  // to their other codes.
  if (target == nullptr) return false;
  *target = ParseDouble(pair.value);
  return true;
}

// The shape of every simple entity: its pairs up to the next code 0, which stays current.
// False when the input ended first.
template <class E, class SetField>
bool ReadFields(Reader& reader, E& entity, SetField setField) {
  // The reference is to the reader's own current pair, so each later ReadPair changes what it
  // shows. This first call steps past the 0 pair that named the entity.
  const Pair& pair = reader.ReadPair();
  while (!reader.exhausted && !pair.Is(0)) {
    if (pair.Is(8)) {
      entity.layerName = reader.Keep(pair.value);
    } else {
      setField(entity, pair);
    }
    reader.ReadPair();
  }
  // The last entity of the input also counts as cut off if no further code 0 follows it.
  return !reader.exhausted;
}

// Shared by Circle and Arc, which keep these values under the same field names; the arc's parser
// adds its angles itself.
template <class Round>
void SetRoundField(Reader& reader, Round& e, const Pair& p) {
  if (SetPoint(p, 10, e.x, e.y, e.z) || SetPoint(p, 210, e.extrusionX, e.extrusionY, e.extrusionZ)) return;
  if (p.Is(2)) e.name = reader.Keep(p.value);
  if (p.Is(40)) e.radius = ParseDouble(p.value);
  if (p.Is(39)) e.thickness = ParseDouble(p.value);
}

// BLOCK and the section ends count too, so a block without ENDBLK does not swallow what follows
// it. The closing pair stays current for ParseBlocks.
bool ClosesBlock(const Pair& pair) {
  return pair.Is(0, "ENDBLK") || pair.Is(0, "ENDSEC") || pair.Is(0, "EOF") || pair.Is(0, "BLOCK");
}

}  // namespace

// An entity cut off by the end of the input, or with a number no map can hold, is dropped from
// the list; the pool keeps it.
template <class E>
bool Reader::ParseInto(EntityList& list, Pool<E>& pool, bool (Reader::*parser)(E&)) {
  E& entity = pool.Make();
  if (!(this->*parser)(entity)) return false;
  // The answer is still true here: the entity was read whole and the reader stands on the next
  // code 0, so parsing can go on.
  if (!HoldsMapValues(entity)) {
    ++offMapEntities;
    return true;
  }
  list.push_back(&entity);
  return true;
}

// Expects the 0 pair that names the entity to be current. After true, the next code 0 is current;
// false means the input ended and stops the whole read.
bool Reader::ParseEntityInto(EntityList& list) {
  const std::string_view keyword = pair.value;
  if (keyword == "LINE") return ParseInto(list, storage.lines, &Reader::ParseLine);
  // Both polyline forms share one pool and one type; polylineType tells them apart, 2 here and 1
  // for POLYLINE.
  if (keyword == "LWPOLYLINE") return ParseInto(list, storage.polylines, &Reader::ParseLwPolyline);
  if (keyword == "POLYLINE") return ParseInto(list, storage.polylines, &Reader::ParsePolyline);
  if (keyword == "INSERT") return ParseInto(list, storage.inserts, &Reader::ParseInsert);
  if (keyword == "TEXT") return ParseInto(list, storage.texts, &Reader::ParseText);
  if (keyword == "CIRCLE") return ParseInto(list, storage.circles, &Reader::ParseCircle);
  if (keyword == "ARC") return ParseInto(list, storage.arcs, &Reader::ParseArc);
  if (keyword == "POINT") return ParseInto(list, storage.points, &Reader::ParsePoint);
  // An entity of another kind is passed over up to the next code 0.
  do ReadPair();
  while (!exhausted && !pair.Is(0));
  return !exhausted;
}

bool Reader::ParseEntities() {
  ReadPair();
  // A second ENTITIES section replaces the list of the first.
  entities.clear();
  while (!exhausted) {
    // The closing pair is left current: ParseSections steps over ENDSEC and ends the drawing on
    // EOF.
    if (pair.Is(0, "ENDSEC") || pair.Is(0, "EOF")) return true;
    if (pair.Is(0)) {
      // No ReadPair follows, since the parser already stands on the next 0 pair; another read
      // would skip that entity.
      if (!ParseEntityInto(entities)) return false;
    } else {
      ReadPair();
    }
  }
  return false;
}

bool Reader::ParseBlocks() {
  ReadPair();
  blocks.clear();
  while (!exhausted) {
    if (pair.Is(0, "ENDSEC") || pair.Is(0, "EOF")) return true;
    if (!pair.Is(0, "BLOCK")) {
      ReadPair();
      continue;
    }
    Block block;
    bool parsed = ParseBlock(block);
    // A block cut off by the end of the input keeps the entities read before.
    std::string name(block.name.View());
    // The name was copied out first because the block is moved here. Of several blocks with one
    // name the first stays.
    blocks.try_emplace(std::move(name), std::move(block));
    if (!parsed) return false;
    // Only ENDBLK is stepped over. A 0/BLOCK that closed the block must stay current to open the
    // next one, and the pairs belonging to ENDBLK are skipped by the loop.
    if (pair.Is(0, "ENDBLK")) ReadPair();
  }
  return false;
}

bool Reader::ParseBlock(Block& block) {
  ReadPair();
  while (!exhausted) {
    // Must come before the general code 0 test, or ENDBLK would be passed over as an entity of
    // another kind and the block would run on.
    if (ClosesBlock(pair)) return true;
    if (pair.Is(0)) {
      if (!ParseEntityInto(block.entities)) return false;
      continue;
    }
    // Reached only by pairs ahead of the block's first entity, as each entity parser consumes its
    // own pairs. An entity's layer or point therefore never overwrites the block's.
    switch (pair.number) {
      case 8: block.layerName = Keep(pair.value); break;
      case 2: block.name = Keep(pair.value); break;
      case 70: block.flags = ParseInt(pair.value); break;
      case 10: block.baseX = ParseDouble(pair.value); break;
      case 20: block.baseY = ParseDouble(pair.value); break;
      case 30: block.baseZ = ParseDouble(pair.value); break;
      default: break;
    }
    ReadPair();
  }
  return false;
}

bool Reader::ParseInsert(Insert& insert) {
  return ReadFields(*this, insert, [this](Insert& e, const Pair& p) {
    if (SetPoint(p, 10, e.x, e.y, e.z)) return;
    if (p.Is(41)) e.scaleX = ParseDouble(p.value);
    if (p.Is(42)) e.scaleY = ParseDouble(p.value);
    if (p.Is(43)) e.scaleZ = ParseDouble(p.value);
    if (p.Is(2)) e.blockName = Keep(p.value);
    if (p.Is(50)) e.rotation = ParseDouble(p.value);
  });
}

bool Reader::ParseLine(Line& line) {
  return ReadFields(*this, line, [this](Line& e, const Pair& p) {
    // Code 21 is refused by base 10, which takes 10, 20 and 30, and then becomes y2 through base
    // 11.
    if (SetPoint(p, 10, e.x1, e.y1, e.z1) || SetPoint(p, 11, e.x2, e.y2, e.z2) ||
        SetPoint(p, 210, e.extrusionX, e.extrusionY, e.extrusionZ))
      return;
    if (p.Is(2)) e.name = Keep(p.value);
  });
}

bool Reader::ParseCircle(Circle& circle) {
  return ReadFields(*this, circle, [this](Circle& e, const Pair& p) { SetRoundField(*this, e, p); });
}

bool Reader::ParseArc(Arc& arc) {
  return ReadFields(*this, arc, [this](Arc& e, const Pair& p) {
    SetRoundField(*this, e, p);
    if (p.Is(50)) e.startAngle = ParseDouble(p.value);
    if (p.Is(51)) e.endAngle = ParseDouble(p.value);
  });
}

bool Reader::ParsePoint(Point& point) {
  return ReadFields(*this, point, [this](Point& e, const Pair& p) {
    if (SetPoint(p, 10, e.x, e.y, e.z) || SetPoint(p, 210, e.extrusionX, e.extrusionY, e.extrusionZ)) return;
    if (p.Is(2)) e.name = Keep(p.value);
    if (p.Is(39)) e.thickness = ParseDouble(p.value);
  });
}

bool Reader::ParseText(Text& text) {
  return ReadFields(*this, text, [this](Text& e, const Pair& p) {
    if (SetPoint(p, 10, e.x, e.y, e.z)) return;
    if (p.Is(2)) e.name = Keep(p.value);
    if (p.Is(1)) e.text = Keep(p.value);
  });
}

// Called with 0/VERTEX current and leaves the next 0 pair current, which ParsePolyline relies on.
bool Reader::ParseVertex(Vertex& vertex) {
  return ReadFields(*this, vertex, [](Vertex& e, const Pair& p) {
    if (SetPoint(p, 10, e.x, e.y, e.z)) return;
    switch (p.number) {
      case 70: e.flags = ParseInt(p.value); break;
      case 62: e.color = ParseInt(p.value); break;
      case 71: e.faceIndex71 = ParseInt(p.value); break;
      case 72: e.faceIndex72 = ParseInt(p.value); break;
      case 73: e.faceIndex73 = ParseInt(p.value); break;
      default: break;
    }
  });
}

// VERTEX records are collected as they come, never by the stated counts; after the
// polyline the first mVertexCount of them are the M part and the rest the N part.
bool Reader::ParsePolyline(Polyline& polyline) {
  polyline.polylineType = 1;
  // The buffer belongs to the reader and is reused, so it still holds the previous polyline's
  // records until cleared.
  std::vector<VertexRecord>& records = recordsRead;
  records.clear();
  bool mStated = false;
  bool nStated = false;
  // SEQEND has pairs of its own. They are read up to the next code 0, but apart from the layer
  // they set nothing.
  bool afterSeqend = false;
  ReadPair();
  while (!exhausted) {
    if (pair.Is(0, "VERTEX") && !afterSeqend) {
      Vertex vertex;
      if (!ParseVertex(vertex)) return false;
      records.push_back(VertexRecord::Of(vertex));
      continue;
    }
    if (pair.Is(0, "SEQEND") && !afterSeqend) {
      afterSeqend = true;
    } else if (pair.Is(0)) {
      // Any other entity or section end closes the polyline, even without SEQEND, and stays
      // current for the caller.
      break;
    } else if (pair.Is(8)) {
      polyline.layerName = Keep(pair.value);
    } else if (!afterSeqend) {
      switch (pair.number) {
        case 70: polyline.flags = ParseInt(pair.value); break;
        case 10: polyline.x = ParseDouble(pair.value); break;
        case 20: polyline.y = ParseDouble(pair.value); break;
        case 30: polyline.z = ParseDouble(pair.value); break;
        case 71:
          // A negative count becomes 0; converted to size_t below it would turn into a huge one.
          polyline.mVertexCount = std::max(0, ParseInt(pair.value));
          mStated = true;
          break;
        case 72:
          polyline.nVertexCount = std::max(0, ParseInt(pair.value));
          nStated = true;
          break;
        default: break;
      }
    }
    ReadPair();
  }
  if (exhausted) return false;

  if (mStated || nStated) {
    // One stated count creates both lists, because the split below dereferences both.
    polyline.mVertices.emplace();
    polyline.nVertices.emplace();
  }
  // Summed in 64 bits, since two counts near the int maximum would overflow an int.
  if (polyline.mVertexCount + int64_t(polyline.nVertexCount) == 0) {
    // The records are copied to the storage because the next polyline overwrites the buffer.
    polyline.vertices.SetRecords(storage.vertexRecords.Copy(records.data(), records.size()), records.size());
    return true;
  }
  // With an M count of 4, six records split into 4 and 2; with only three records, all go to M and
  // N stays empty. The N count does not limit its part.
  const size_t mPart = std::min(records.size(), size_t(polyline.mVertexCount));
  auto assign = [](std::vector<Vertex>& part, const VertexRecord* from, const VertexRecord* to) {
    part.reserve(size_t(to - from));
    for (; from != to; ++from) part.push_back(from->ToVertex());
  };
  assign(*polyline.mVertices, records.data(), records.data() + mPart);
  assign(*polyline.nVertices, records.data() + mPart, records.data() + records.size());
  return true;
}

// Points are read by code: each 10 starts one while fewer than the 90 count were started,
// 20 sets its y; bulges and widths are passed over. The elevation is the points' z.
bool Reader::ParseLwPolyline(Polyline& polyline) {
  polyline.polylineType = 2;
  std::vector<PlainPoint>& points = pointsRead;
  points.clear();
  // Until code 90 is read the count is 0, so a code 10 ahead of it starts no point.
  int pointCount = 0;
  bool pointOpen = false;
  double elevation = 0;
  ReadPair();
  while (!exhausted && !pair.Is(0)) {
    switch (pair.number) {
      case 8: polyline.layerName = Keep(pair.value); break;
      case 90: pointCount = std::max(0, ParseInt(pair.value)); break;
      case 70: polyline.flags = ParseInt(pair.value); break;
      case 38: elevation = ParseDouble(pair.value); break;
      case 10:
        // With a count of 2, a third code 10 closes the point, so the 20 after it cannot overwrite
        // the y of the second.
        pointOpen = points.size() < size_t(pointCount);
        if (pointOpen) points.push_back({ParseDouble(pair.value), 0});
        break;
      case 20:
        if (pointOpen) points.back().y = ParseDouble(pair.value);
        break;
      default: break;
    }
    ReadPair();
  }
  // The elevation is applied only here, so code 38 may come before or after the points.
  polyline.vertices.SetPoints(storage.plainPoints.Copy(points.data(), points.size()), points.size(), elevation);
  return !exhausted;
}

}  // namespace SimpleDxf
