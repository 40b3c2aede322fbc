// The regularisation of polygons the host would refuse, answered by GEOS.
#include "ACAPI/Polygons.hpp"

#include "GSRoot/MemoryManager.hpp"
#include "sim/MeshPolygon.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

// Number of elements, worked out from the byte size: a 48-byte handle of 16-byte elements holds 3.
// A null handle counts as empty.
template <class T>
GSSize Count(T** handle) {
  return handle == nullptr ? 0 : BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(handle)) / GSSize(sizeof(T));
}

// Takes the handle by reference so that BMKillHandle receives the address of the owner's variable
// and not of a copy.
template <class T>
void Kill(T**& handle) {
  BMKillHandle(reinterpret_cast<GSHandle*>(&handle));
}

// Null means that the allocation failed. An empty vector still asks for a handle, of zero bytes,
// and PieceRecord counts on getting one for its empty arc list.
template <class T>
T** Handle(const std::vector<T>& values) {
  auto** handle = reinterpret_cast<T**>(BMAllocateHandle(GSSize(values.size() * sizeof(T)), ALLCLEAR, 0));
  if (handle != nullptr && !values.empty()) std::memcpy(*handle, values.data(), values.size() * sizeof(T));
  return handle;
}

// Frees the five handles inside the record but not the record itself, which may be an element of
// the list made by Regularize. PieceRecord and Regularize also use it to undo partial work.
GSErrCode Dispose(API_Context, API_RegularizedPoly* poly) {
  if (poly == nullptr) return APIERR_BADPARS;
  Kill(poly->coords);
  Kill(poly->pends);
  Kill(poly->parcs);
  Kill(poly->vertexIDs);
  Kill(poly->vertexAncestry);
  return NoError;
}

// The record of one piece; false, with nothing left allocated, when the host has no memory.
bool PieceRecord(const PolygonPiece& piece, bool ancestry, API_RegularizedPoly& out) {
  out = {};
  out.coords = Handle(piece.rings.coords);
  out.pends = Handle(piece.rings.ends);
  out.parcs = Handle(std::vector<API_PolyArc>());
  std::vector<UInt32> ids(piece.rings.coords.size());
  // Starts at 1, leaving entry 0 at zero: four coordinates give the ids 0, 1, 2, 3.
  for (size_t i = 1; i < ids.size(); ++i) ids[i] = UInt32(i);
  out.vertexIDs = Handle(ids);
  if (ancestry) out.vertexAncestry = Handle(piece.ancestry);
  if (out.coords && out.pends && out.parcs && out.vertexIDs && (!ancestry || out.vertexAncestry)) return true;
  Dispose(nullptr, &out);
  return false;
}

// On success the caller owns both the list and the handles within each record. The two outputs are
// set only at the end, so a failed call leaves them as they were.
GSErrCode Regularize(API_Context, const API_RegularizedPoly* poly, Int32* nResult,
                     API_RegularizedPoly*** regularizedPolys) {
  if (poly == nullptr || nResult == nullptr || regularizedPolys == nullptr) return APIERR_BADPARS;
  // Polygons with arcs are refused; only straight edges are handled here.
  if (Count(poly->coords) < 2 || Count(poly->pends) < 2 || Count(poly->parcs) != 0) return APIERR_BADPARS;
  PolygonRings given;
  given.coords.assign(*poly->coords, *poly->coords + Count(poly->coords));
  given.ends.assign(*poly->pends, *poly->pends + Count(poly->pends));
  const std::vector<PolygonPiece> pieces = RegularPieces(given);
  auto** list = reinterpret_cast<API_RegularizedPoly**>(
      BMAllocateHandle(GSSize(pieces.size() * sizeof(API_RegularizedPoly)), ALLCLEAR, 0));
  if (list == nullptr) return APIERR_MEMFULL;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (PieceRecord(pieces[i], poly->needVertexAncestry, (*list)[i])) continue;
    // PieceRecord has already cleaned up piece i, so only the earlier ones remain: a failure at i
    // = 2 disposes pieces 0 and 1, and then the list itself goes.
    for (size_t k = 0; k < i; ++k) Dispose(nullptr, &(*list)[k]);
    BMKillHandle(reinterpret_cast<GSHandle*>(&list));
    return APIERR_MEMFULL;
  }
  *nResult = Int32(pieces.size());
  *regularizedPolys = list;
  return NoError;
}

}  // namespace

SIM_SLOT(ACAPI_RegularizePolygon, Regularize)
SIM_SLOT(ACAPI_DisposeRegularizedPoly, Dispose)

}  // namespace sim
