#include "sim/ObjectBodies.hpp"

#include <cmath>
#include <cstring>
#include <strings.h>
#include <string>

#include "sim/NumberText.hpp"
#include "sim/WholeFile.hpp"

namespace sim {
namespace {

const Parameter* Named(const std::vector<Parameter>& params, const char* name) {
  for (const Parameter& p : params)
    if (strcasecmp(p.name, name) == 0) return &p;
  return nullptr;
}

using Rows = std::vector<std::vector<double>>;

// The rows of a number array parameter; none when it is not one or its bytes fall short.
Rows NumberRows(const Parameter* p) {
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
  char number[kNumberRoom];
  for (const std::vector<double>& row : rows) {
    if (row.size() < count) return false;
    *script += keyword;
    for (size_t c = 0; c < count; ++c) {
      char* end = ShortestText(number, row[c]);
      if (end == nullptr) return false;
      *script += c == 0 ? " " : ", ";
      script->append(number, end);
    }
    *script += '\n';
  }
  return true;
}

}  // namespace

const Parameter* ObjectParameter(const StoredElement& object, const char* name) {
  if (const Parameter* own = Named(object.params, name)) return own;
  const LibPart* part = TheLibraryParts().Find(object.element.object.libInd);
  return part ? Named(part->params, name) : nullptr;
}

std::vector<GdlTriangle> ArrayBody(const StoredElement& object) {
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
  return ReadCheckedGdlTriangles(script);
}

const PartScript* PartBodies::Of(Int32 libInd) {
  auto [it, added] = scripts.try_emplace(libInd);
  if (added) {
    const LibPart* part = TheLibraryParts().Find(libInd);
    std::string text;
    if (part && !part->folder.empty() && ReadWholeFile(part->folder + "/3DSC.gdl", &text) == 0) {
      it->second = PartScript{ReadGdlTriangles(text), {}};
      if (it->second->body.empty()) it->second->text = std::move(text);
    }
  }
  return it->second ? &*it->second : nullptr;
}

API_Coord PlacedOnPlan(const API_ObjectType& object, double x, double y) {
  const double c = std::cos(object.angle), s = std::sin(object.angle);
  return {object.pos.x + c * x - s * y, object.pos.y + s * x + c * y};
}

}  // namespace sim
