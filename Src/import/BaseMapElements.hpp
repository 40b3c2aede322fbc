// The 2D elements of the base map, one host element each. Coordinates go through the
// transform and are divided by the scale; a refused element is reported and the caller goes on.
// Each answers false, making nothing and reporting nothing, when a coordinate, radius or angle
// would land where no map value is (readers/MapValue.hpp); the caller counts those.
#pragma once
#include "ACAPI/Elements.hpp"
#include "GSRoot/UniString.hpp"
#include "import/BlockTransform.hpp"
#include "readers/DxfEntities.hpp"

bool PlaceLine(API_AttributeIndex layer, const BlockTransform& transform, double scale, double x1, double y1,
               double x2, double y2);
// Closed (flag bit 1) with three vertices or more; every vertex one coordinate.
bool PlacePolyline(API_AttributeIndex layer, const BlockTransform& transform, double scale, int flags,
                   const SimpleDxf::VertexList& vertices);
// Angles in degrees as the drawing gives them, counter-clockwise from start to end.
bool PlaceArc(API_AttributeIndex layer, const BlockTransform& transform, double scale, double centreX,
              double centreY, double radius, double startAngle, double endAngle);
bool PlaceCircle(API_AttributeIndex layer, const BlockTransform& transform, double scale, double centreX,
                 double centreY, double radius);
// The text's own height and rotation are not used: the host's text defaults apply.
bool PlaceText(API_AttributeIndex layer, const BlockTransform& transform, double scale, double x, double y,
               const GS::UniString& text);
