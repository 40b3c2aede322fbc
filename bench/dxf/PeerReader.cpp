/*
 * Feeds a DXF file held in memory to dxflib through a stream and gathers what its callbacks report
 * into a small document. `current` decides where entities go: into a block between addBlock and
 * endBlock, otherwise into the drawing's own list. After parsing, the entities in both places are
 * counted.
 */
#include "PeerReader.hpp"

#include <istream>
#include <map>
#include <memory>
#include <streambuf>
#include <vector>

#include "dl_creationadapter.h"
#include "dl_dxf.h"

namespace {

struct PeerVertex {
  double x, y, z;
  int flags;
};

// `kind` is the number given in the Collector's callbacks, such as 3 for a line, and decides what
// `values` holds; unused places stay 0.
struct PeerEntity {
  int kind;
  std::string layer;
  std::string name;  // block name of an insert, the content of a text
  double values[9] = {};
  std::vector<PeerVertex> vertices;
};

struct PeerBlock {
  std::vector<PeerEntity> entities;
};

// Keeps what our reader keeps: layers, blocks with their entities, entities with their vertices.
class Collector : public DL_CreationAdapter {
public:
  void addLayer(const DL_LayerData& data) override { layers[data.name] = data.flags; }
  // A map keeps its elements in place when others are added, so the pointer stays valid. A
  // repeated block name adds to the entities already there.
  void addBlock(const DL_BlockData& data) override { current = &blocks[data.name].entities; }
  void endBlock() override { current = &entities; }
  void addLine(const DL_LineData& d) override { Add(3, {d.x1, d.y1, d.z1, d.x2, d.y2, d.z2}); }
  void addCircle(const DL_CircleData& d) override { Add(4, {d.cx, d.cy, d.cz, d.radius}); }
  void addArc(const DL_ArcData& d) override { Add(5, {d.cx, d.cy, d.cz, d.radius, d.angle1, d.angle2}); }
  void addPoint(const DL_PointData& d) override { Add(6, {d.x, d.y, d.z}); }
  void addText(const DL_TextData& d) override { Add(7, {d.ipx, d.ipy, d.ipz}).name = d.text; }
  void addInsert(const DL_InsertData& d) override { Add(2, {d.ipx, d.ipy, d.ipz, d.sx, d.sy, d.sz, d.angle}).name = d.name; }
  void addPolyline(const DL_PolylineData& d) override { Add(1, {double(d.flags), double(d.m), double(d.n), d.elevation}); }
  // dxflib reports a polyline before its vertices, so the last entity is their owner. A vertex
  // with no entity before it is dropped.
  void addVertex(const DL_VertexData& d) override {
    if (!current->empty()) current->back().vertices.push_back({d.x, d.y, d.z, 0});
  }

  // A polyline counts as one whatever its vertices, and an insert as one without expanding its
  // block.
  long Count() const {
    long count = long(entities.size());
    for (const auto& [name, block] : blocks) count += long(block.entities.size());
    return count;
  }

private:
  // `values` must hold at most nine numbers. The reference returned lasts until the next entity is
  // added to the same list.
  PeerEntity& Add(int kind, std::initializer_list<double> values) {
    current->push_back(PeerEntity{kind, getAttributes().getLayer(), {}, {}, {}});
    std::copy(values.begin(), values.end(), current->back().values);
    return current->back();
  }

  std::map<std::string, int> layers;
  std::map<std::string, PeerBlock> blocks;
  std::vector<PeerEntity> entities;
  std::vector<PeerEntity>* current = &entities;
};

// Reads the bytes where they lie, as our reader does.
class BytesBuffer : public std::streambuf {
public:
  explicit BytesBuffer(const std::string& bytes) {
    // setg wants a non-const pointer, but just a read area is set up. With no refill, the end of
    // the bytes is the end of the stream, and `bytes` must outlive the buffer.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
  }
};

}  // namespace

long ReadWithDxflib(const std::string& bytes) {
  auto collector = std::make_unique<Collector>();
  BytesBuffer buffer(bytes);
  std::istream stream(&buffer);
  DL_Dxf dxf;
  if (!dxf.in(stream, collector.get())) return -1;
  return collector->Count();
}
