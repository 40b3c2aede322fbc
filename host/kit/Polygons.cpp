#include "ACAPI/Polygons.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_RegularizePolygon(const API_RegularizedPoly* poly, Int32* nResult,
                                  API_RegularizedPoly*** regularizedPolys) {
  return ACAPIKit::Call<ACAPI_RegularizePolygon_Slot>(poly, nResult, regularizedPolys);
}

GSErrCode ACAPI_DisposeRegularizedPoly(API_RegularizedPoly* poly) {
  return ACAPIKit::Call<ACAPI_DisposeRegularizedPoly_Slot>(poly);
}
