// The raster images: small baseline JPEGs of the site seen from above, the orthophoto in the
// terrain's shades, the zoning plan in zones of flat colour, the background map with its
// contour lines.
#pragma once
#include <string>

#include "Site.hpp"

namespace samplepkg {

enum class RasterKind { Orthophoto, ZoningPlan, BackgroundMap };

// `pixels` x `pixels`; false with `error` set when libjpeg could not write it.
bool WriteRaster(const std::string& path, const Site& site, RasterKind kind, int pixels, std::string* error);

}  // namespace samplepkg
