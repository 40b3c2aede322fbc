// The BLOCKS and ENTITIES sections and the parsers of the entity classes.
#include <algorithm>

#include "readers/DxfNumbers.hpp"
#include "readers/DxfReader.hpp"

namespace SimpleDxf {
namespace {

// Codes base, base + 10 and base + 20 give the three coordinates of one point.
bool SetPoint(const Pair& pair, int base, double& x, double& y, double& z) {
  double* target = pair.number == base ? &x : pair.number == base + 10 ? &y : pair.number == base + 20 ? &z : nullptr;
  if (target == nullptr) return false;
  *target = ParseDouble(pair.value);
  return true;
}

// The shape of every simple entity: its pairs up to the next code 0, which stays current.
// False when the input ended first.
template <class E, class SetField>
bool ReadFields(Reader& reader, E& entity, SetField setField) {
  const Pair& pair = reader.ReadPair();
  while (!reader.exhausted && !pair.Is(0)) {
    if (pair.Is(8)) {
      entity.layerName = pair.value;
    } else {
      setField(entity, pair);
    }
    reader.ReadPair();
  }
  return !reader.exhausted;
}

template <class Round>
void SetRoundField(Round& e, const Pair& p) {
  if (SetPoint(p, 10, e.x, e.y, e.z) || SetPoint(p, 210, e.extrusionX, e.extrusionY, e.extrusionZ)) return;
  if (p.Is(2)) e.name = p.value;
  if (p.Is(40)) e.radius = ParseDouble(p.value);
  if (p.Is(39)) e.thickness = ParseDouble(p.value);
}

bool ClosesBlock(const Pair& pair) {
  return pair.Is(0, "ENDBLK") || pair.Is(0, "ENDSEC") || pair.Is(0, "EOF") || pair.Is(0, "BLOCK");
}

}  // namespace

bool Reader::ParseEntityInto(EntityList& list) {
  const std::string& keyword = pair.value;
  std::unique_ptr<Entity> entity;
  bool parsed = false;
  auto parse = [&](auto made, auto parser) {
    parsed = (this->*parser)(*made);
    entity = std::move(made);
  };
  if (keyword == "LINE") {
    parse(std::make_unique<Line>(), &Reader::ParseLine);
  } else if (keyword == "LWPOLYLINE") {
    parse(std::make_unique<Polyline>(), &Reader::ParseLwPolyline);
  } else if (keyword == "POLYLINE") {
    parse(std::make_unique<Polyline>(), &Reader::ParsePolyline);
  } else if (keyword == "INSERT") {
    parse(std::make_unique<Insert>(), &Reader::ParseInsert);
  } else if (keyword == "TEXT") {
    parse(std::make_unique<Text>(), &Reader::ParseText);
  } else if (keyword == "CIRCLE") {
    parse(std::make_unique<Circle>(), &Reader::ParseCircle);
  } else if (keyword == "ARC") {
    parse(std::make_unique<Arc>(), &Reader::ParseArc);
  } else if (keyword == "POINT") {
    parse(std::make_unique<Point>(), &Reader::ParsePoint);
  } else {
    // An entity of another kind is passed over up to the next code 0.
    do ReadPair();
    while (!exhausted && !pair.Is(0));
    return !exhausted;
  }
  // An entity cut off by the end of the input is dropped.
  if (!parsed) return false;
  list.push_back(std::move(entity));
  return true;
}

bool Reader::ParseEntities() {
  ReadPair();
  entities.clear();
  while (!exhausted) {
    if (pair.Is(0, "ENDSEC") || pair.Is(0, "EOF")) return true;
    if (pair.Is(0)) {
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
    std::string name = block.name;
    blocks.try_emplace(std::move(name), std::move(block));
    if (!parsed) return false;
    if (pair.Is(0, "ENDBLK")) ReadPair();
  }
  return false;
}

bool Reader::ParseBlock(Block& block) {
  ReadPair();
  while (!exhausted) {
    if (ClosesBlock(pair)) return true;
    if (pair.Is(0)) {
      if (!ParseEntityInto(block.entities)) return false;
      continue;
    }
    switch (pair.number) {
      case 8: block.layerName = pair.value; break;
      case 2: block.name = pair.value; break;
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
  return ReadFields(*this, insert, [](Insert& e, const Pair& p) {
    if (SetPoint(p, 10, e.x, e.y, e.z)) return;
    if (p.Is(41)) e.scaleX = ParseDouble(p.value);
    if (p.Is(42)) e.scaleY = ParseDouble(p.value);
    if (p.Is(43)) e.scaleZ = ParseDouble(p.value);
    if (p.Is(2)) e.blockName = p.value;
    if (p.Is(50)) e.rotation = ParseDouble(p.value);
  });
}

bool Reader::ParseLine(Line& line) {
  return ReadFields(*this, line, [](Line& e, const Pair& p) {
    if (SetPoint(p, 10, e.x1, e.y1, e.z1) || SetPoint(p, 11, e.x2, e.y2, e.z2) ||
        SetPoint(p, 210, e.extrusionX, e.extrusionY, e.extrusionZ))
      return;
    if (p.Is(2)) e.name = p.value;
  });
}

bool Reader::ParseCircle(Circle& circle) { return ReadFields(*this, circle, SetRoundField<Circle>); }

bool Reader::ParseArc(Arc& arc) {
  return ReadFields(*this, arc, [](Arc& e, const Pair& p) {
    SetRoundField(e, p);
    if (p.Is(50)) e.startAngle = ParseDouble(p.value);
    if (p.Is(51)) e.endAngle = ParseDouble(p.value);
  });
}

bool Reader::ParsePoint(Point& point) {
  return ReadFields(*this, point, [](Point& e, const Pair& p) {
    if (SetPoint(p, 10, e.x, e.y, e.z) || SetPoint(p, 210, e.extrusionX, e.extrusionY, e.extrusionZ)) return;
    if (p.Is(2)) e.name = p.value;
    if (p.Is(39)) e.thickness = ParseDouble(p.value);
  });
}

bool Reader::ParseText(Text& text) {
  return ReadFields(*this, text, [](Text& e, const Pair& p) {
    if (SetPoint(p, 10, e.x, e.y, e.z)) return;
    if (p.Is(2)) e.name = p.value;
    if (p.Is(1)) e.text = p.value;
  });
}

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
  std::vector<Vertex> records;
  bool mStated = false;
  bool nStated = false;
  bool afterSeqend = false;
  ReadPair();
  while (!exhausted) {
    if (pair.Is(0, "VERTEX") && !afterSeqend) {
      records.emplace_back();
      if (!ParseVertex(records.back())) return false;
      continue;
    }
    if (pair.Is(0, "SEQEND") && !afterSeqend) {
      afterSeqend = true;
    } else if (pair.Is(0)) {
      break;
    } else if (pair.Is(8)) {
      polyline.layerName = pair.value;
    } else if (!afterSeqend) {
      switch (pair.number) {
        case 70: polyline.flags = ParseInt(pair.value); break;
        case 10: polyline.x = ParseDouble(pair.value); break;
        case 20: polyline.y = ParseDouble(pair.value); break;
        case 30: polyline.z = ParseDouble(pair.value); break;
        case 71:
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
    polyline.mVertices.emplace();
    polyline.nVertices.emplace();
  }
  if (polyline.mVertexCount + int64_t(polyline.nVertexCount) == 0) {
    polyline.vertices = std::move(records);
    return true;
  }
  size_t mPart = std::min(records.size(), size_t(polyline.mVertexCount));
  polyline.mVertices->assign(std::make_move_iterator(records.begin()),
                             std::make_move_iterator(records.begin() + mPart));
  polyline.nVertices->assign(std::make_move_iterator(records.begin() + mPart),
                             std::make_move_iterator(records.end()));
  return true;
}

// Points are read by code: each 10 starts one while fewer than the 90 count were started,
// 20 sets its y; bulges and widths are passed over. The elevation is the points' z.
bool Reader::ParseLwPolyline(Polyline& polyline) {
  polyline.polylineType = 2;
  int pointCount = 0;
  bool pointOpen = false;
  double elevation = 0;
  ReadPair();
  while (!exhausted && !pair.Is(0)) {
    switch (pair.number) {
      case 8: polyline.layerName = pair.value; break;
      case 90: pointCount = std::max(0, ParseInt(pair.value)); break;
      case 70: polyline.flags = ParseInt(pair.value); break;
      case 38: elevation = ParseDouble(pair.value); break;
      case 10:
        pointOpen = polyline.vertices.size() < size_t(pointCount);
        if (pointOpen) {
          polyline.vertices.emplace_back();
          polyline.vertices.back().x = ParseDouble(pair.value);
        }
        break;
      case 20:
        if (pointOpen) polyline.vertices.back().y = ParseDouble(pair.value);
        break;
      default: break;
    }
    ReadPair();
  }
  for (Vertex& vertex : polyline.vertices) vertex.z = elevation;
  return !exhausted;
}

}  // namespace SimpleDxf
