// The host's regularisation of a polygon it would refuse: the pieces it can take, and for each
// of their vertices the given vertex it stands on.
#pragma once
#include "ACAPI/Elements.hpp"

// A polygon given to or returned by the regularisation, as host memory handles laid out as in
// an element memo: coordinates 1..n, sub-polygon ends 0..nSubPolys, arcs, vertex ids.
struct API_RegularizedPoly {
  API_Coord** coords;
  Int32** pends;
  API_PolyArc** parcs;
  UInt32** vertexIDs;
  // Of a result asked with needVertexAncestry: entry k (1-based) the index of the given
  // coordinate that coordinate k stands on, 0 for a vertex the host added.
  Int32** vertexAncestry;
  bool needVertexAncestry;
};

API_SLOT(ACAPI_RegularizePolygon, GSErrCode(API_Context, const API_RegularizedPoly* poly, Int32* nResult,
                                             API_RegularizedPoly*** regularizedPolys))
API_SLOT(ACAPI_DisposeRegularizedPoly, GSErrCode(API_Context, API_RegularizedPoly* poly))

// The valid pieces of `poly`, in a handle of *nResult records; each record is released with
// ACAPI_DisposeRegularizedPoly, the handle with BMKillHandle. Arcs are not taken.
GSErrCode ACAPI_RegularizePolygon(const API_RegularizedPoly* poly, Int32* nResult,
                                  API_RegularizedPoly*** regularizedPolys);
// Releases the handles of one record and clears them.
GSErrCode ACAPI_DisposeRegularizedPoly(API_RegularizedPoly* poly);
