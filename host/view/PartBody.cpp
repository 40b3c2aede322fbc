#include <cmath>
#include <cstring>
#include <string>

#include "view/ElementShapes.hpp"

namespace view {
namespace {

using Rows = std::vector<std::vector<double>>;

// The rows of a number array parameter; none when it is not one or its bytes fall short.
Rows NumberRows(const sim::Parameter* p) {
  if (p == nullptr || !p->IsArray() || p->IsText()) return {};
  if (p->dim1 <= 0 || p->dim2 <= 0) return {};
  const size_t rows = size_t(p->dim1), columns = size_t(p->dim2);
  if (p->arrayBytes.size() / sizeof(double) / columns < rows) return {};
  Rows values(rows, std::vector<double>(columns));
  for (size_t r = 0; r < rows; ++r)
    std::memcpy(values[r].data(), p->arrayBytes.data() + r * columns * sizeof(double), columns * sizeof(double));
  return values;
}

// One statement per row of the array, of its first `count` columns, as the script's loop writes it.
bool AddStatements(const char* keyword, const Rows& rows, size_t count, std::string* script) {
  char number[32];
  for (const std::vector<double>& row : rows) {
    if (row.size() < count) return false;
    *script += keyword;
    for (size_t c = 0; c < count; ++c) {
      if (!std::isfinite(row[c])) return false;
      std::snprintf(number, sizeof number, "%s%.17g", c == 0 ? " " : ", ", row[c]);
      *script += number;
    }
    *script += '\n';
  }
  return true;
}

}  // namespace

std::vector<sim::GdlTriangle> ArrayBody(const sim::StoredElement& object) {
  const Rows vertices = NumberRows(ObjectParameter(object, "vertArray"));
  const Rows normals = NumberRows(ObjectParameter(object, "vectArray"));
  const Rows edges = NumberRows(ObjectParameter(object, "edgeArray"));
  const Rows polygons = NumberRows(ObjectParameter(object, "pgonArray"));
  if (vertices.empty() || edges.empty() || polygons.empty()) return {};
  // The building part's script: VERT, VECT, EDGE and PGON over every row of its arrays, one body.
  std::string script;
  if (!AddStatements("VERT", vertices, 3, &script) || !AddStatements("VECT", normals, 3, &script) ||
      !AddStatements("EDGE", edges, 5, &script) || !AddStatements("PGON", polygons, 6, &script))
    return {};
  script += "BODY 1\n";
  // Arrays the host would refuse to compile give no body.
  return sim::CheckGdlScript(script).empty() ? sim::ReadGdlTriangles(script) : std::vector<sim::GdlTriangle>{};
}

void AddPlacedBody(const sim::StoredElement& object, const std::vector<sim::GdlTriangle>& body, Shape* shape) {
  for (const sim::GdlTriangle& t : body) {
    const UInt32 first = UInt32(shape->vertices.size());
    for (const auto& [x, y, z] : t.corners) shape->vertices.push_back(Placed(object, x, y, z));
    shape->triangles.push_back({first, first + 1, first + 2});
  }
}

}  // namespace view
