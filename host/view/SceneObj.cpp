#include "view/SceneObj.hpp"

#include <algorithm>
#include <exception>

#include "sim/Checker.hpp"
#include "sim/NumberText.hpp"

namespace view {
namespace {

// Millimetres and below, as a viewer needs them.
constexpr int Decimals = 6;
// Lines a worker formats at a time: some 600 KB of text.
constexpr size_t ChunkLines = size_t(1) << 14;

// A shape where the file has it: after its category's group line when it is the category's
// first, its vertices numbered on from those of the shapes before it.
struct Placed {
  const Shape* shape;
  bool opensGroup;
  UInt64 verticesBefore;

  size_t Lines() const { return (opensGroup ? 1 : 0) + 1 + shape->vertices.size() + shape->triangles.size(); }
};

// The shapes in the file's order: one group per category, the categories in the order their
// first element was made.
std::vector<Placed> FileOrder(const std::vector<Shape>& shapes) {
  std::vector<std::string> categories;
  for (const Shape& shape : shapes)
    if (std::find(categories.begin(), categories.end(), shape.category) == categories.end())
      categories.push_back(shape.category);
  std::vector<Placed> placed;
  UInt64 written = 0;
  for (const std::string& category : categories) {
    bool first = true;
    for (const Shape& shape : shapes)
      if (shape.category == category) {
        placed.push_back({&shape, first, written});
        first = false;
        written += shape.vertices.size();
      }
  }
  return placed;
}

// Lines [from, to) of the placed shape's.
void PutLines(const Placed& placed, size_t from, size_t to, sim::TextFile& obj) {
  const Shape& shape = *placed.shape;
  size_t at = 0;
  const auto section = [&](size_t count, const auto& put) {
    for (size_t i = std::max(from, at); i < std::min(to, at + count); ++i) put(i - at);
    at += count;
  };
  section(placed.opensGroup ? 1 : 0, [&](size_t) { obj.Put("g ", shape.category, '\n'); });
  section(1, [&](size_t) {
    if (shape.name.empty())
      obj.Put("# Mesh ", sim::GuidText(shape.guid), '\n');
    else
      obj.Put("# Object ", sim::GuidText(shape.guid), ' ', shape.name, '\n');
  });
  section(shape.vertices.size(), [&](size_t i) {
    const Point3& p = shape.vertices[i];
    obj.Put("v ", p.x, ' ', p.y, ' ', p.z, '\n');
  });
  const UInt64 first = placed.verticesBefore + 1;
  section(shape.triangles.size(), [&](size_t i) {
    const auto& t = shape.triangles[i];
    obj.Put("f ", first + t[0], ' ', first + t[1], ' ', first + t[2], '\n');
  });
}

// Where a chunk of the file begins: a placed shape's line.
struct Cut {
  size_t placed, line;
};

// The file's lines cut into chunks of ChunkLines, the last cut the end.
std::vector<Cut> Chunks(const std::vector<Placed>& placed) {
  std::vector<Cut> cuts;
  size_t inChunk = ChunkLines;
  for (size_t s = 0; s < placed.size(); ++s)
    for (size_t line = 0, lines = placed[s].Lines(); line < lines;) {
      if (inChunk == ChunkLines) cuts.push_back({s, line}), inChunk = 0;
      const size_t take = std::min(lines - line, ChunkLines - inChunk);
      line += take;
      inChunk += take;
    }
  cuts.push_back({placed.size(), 0});
  return cuts;
}

// The lines from one cut to the next.
void PutChunk(const std::vector<Placed>& placed, const Cut& from, const Cut& to, sim::TextFile& obj) {
  for (size_t s = from.placed; s <= to.placed && s < placed.size(); ++s)
    PutLines(placed[s], s == from.placed ? from.line : 0, s == to.placed ? to.line : placed[s].Lines(), obj);
}

}  // namespace

bool WriteSceneObj(const std::string& path, const std::vector<Shape>& shapes, std::string* error) {
  try {
    sim::TextFile obj(path, Decimals);
    obj.Put("# What the project holds in 3D: metres, z up, one group per category\n");
    const std::vector<Placed> placed = FileOrder(shapes);
    const std::vector<Cut> cuts = Chunks(placed);
    // The chunks are formatted on the output's workers and written here in their order; each is
    // one chunk of the writer's, of some three numbers a line.
    obj.PutItems(
        cuts.size() - 1, [&](sim::TextFile& text, size_t k) { PutChunk(placed, cuts[k], cuts[k + 1], text); },
        [](size_t) { return 3 * ChunkLines; });
    return obj.Finish(error);
  } catch (const std::exception& e) {
    // The unfinished file is gone with its writer.
    *error = "cannot write " + path + ": " + e.what();
    return false;
  }
}

}  // namespace view
