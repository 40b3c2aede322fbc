// Before the placement run: one box over the project's models, its horizontal range taken from
// the area polygon, and the box, position and angle written into every import object.
#pragma once
#include <span>

#include "ACAPI/APIdefs.hpp"
#include "GSRoot/Array.hpp"
#include "import/ImportObject.hpp"

class Importer;

class BoundingBox3D {
public:
  double minX = 0;
  double minY = 0;
  double minZ = 0;
  double maxX = 0;
  double maxY = 0;
  double maxZ = 0;
};

class PlacementOriginRecord {
public:
  double x = 0;
  double y = 0;
  double z = 0;
  double angle = 0;  // radians
};

// Where and at which angle the project is placed; reset at every import's preparation.
extern PlacementOriginRecord PlacementOrigin;

// 0, or the failure of measuring the models (the objects are then left as they were).
int PrepareObjectPlacement(const Importer& importer, std::span<import_object> objects);
// The vertices of the objects' 3DS models, each one no map can hold left out; an axis that no
// vertex reaches is 0 to 0.
// 0, or the result of the first file that could not be read.
int ComputeObjectsBoundingBox(std::span<const import_object> objects, BoundingBox3D& box);
// The outer ring of Area.json, in file order; empty when the file is missing, unreadable, not of
// that shape, or holds a point that no map can hold.
GS::Array<API_Coord> ReadAreaCoordinates(const Importer& importer);
// The polygon's horizontal range replaces the box's; an empty polygon keeps the box as it is. Always 0.
int ComputeCoordsBoundingBox(const GS::Array<API_Coord>& polygon, BoundingBox3D& box);
void TransformImportObjects(std::span<import_object> objects, const BoundingBox3D& box, double originX,
                            double originY, double originZ, double angle);

// A box size as a whole number: truncated toward zero, negative or not a number gives 0, too
// large the largest.
UInt64 TruncatedExtent(double size);
