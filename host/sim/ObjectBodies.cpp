#include "sim/ObjectBodies.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <string>

#include "sim/WholeFile.hpp"

namespace sim {
namespace {

const Parameter* Named(const std::vector<Parameter>& params, const char* name) {
  for (const Parameter& p : params)
    if (strcasecmp(p.name, name) == 0) return &p;
  return nullptr;
}

// The rows of a number array parameter, of their first N columns: none when it is not one or
// its bytes fall short; false when its rows are shorter than N.
template <size_t N>
bool NumberRows(const Parameter* p, std::vector<std::array<double, N>>* rows) {
  rows->clear();
  if (p == nullptr || !p->IsArray() || p->IsText()) return true;
  if (p->dim1 <= 0 || p->dim2 <= 0) return true;
  const size_t count = size_t(p->dim1), columns = size_t(p->dim2);
  if (p->arrayBytes.size() / sizeof(double) / columns < count) return true;
  if (columns < N) return false;
  rows->resize(count);
  for (size_t r = 0; r < count; ++r)
    std::memcpy((*rows)[r].data(), p->arrayBytes.data() + r * columns * sizeof(double), N * sizeof(double));
  return true;
}

}  // namespace

const Parameter* ObjectParameter(const StoredElement& object, const char* name) {
  if (const Parameter* own = Named(object.params, name)) return own;
  const LibPart* part = TheLibraryParts().Find(object.element.object.libInd);
  return part ? Named(part->params, name) : nullptr;
}

std::vector<GdlTriangle> ArrayBody(const StoredElement& object) {
  // The building part's script: VERT, VECT, EDGE and PGON over every row of its arrays, one body.
  GdlBodyRows rows;
  if (!NumberRows(ObjectParameter(object, "vertArray"), &rows.vert) ||
      !NumberRows(ObjectParameter(object, "vectArray"), &rows.vect) ||
      !NumberRows(ObjectParameter(object, "edgeArray"), &rows.edge) ||
      !NumberRows(ObjectParameter(object, "pgonArray"), &rows.pgon))
    return {};
  if (rows.vert.empty() || rows.edge.empty() || rows.pgon.empty()) return {};
  // Arrays the host would refuse to compile give no body.
  return ReadCheckedGdlBody(rows);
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
