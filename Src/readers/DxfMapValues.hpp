// Entities with a number no map can hold: the reader leaves them out as it reads them.
#pragma once
#include "InputOutput/Location.hpp"
#include "readers/DxfEntities.hpp"

namespace SimpleDxf {

// True when every coordinate, length, scale and angle the entity keeps is a value a map can
// hold (readers/MapValue.hpp). Angles in degrees meet the same bound: past it a double no longer
// tells one degree from the next.
bool HoldsMapValues(const Polyline& polyline);
bool HoldsMapValues(const Insert& insert);
bool HoldsMapValues(const Line& line);
bool HoldsMapValues(const Circle& circle);
bool HoldsMapValues(const Arc& arc);
bool HoldsMapValues(const Point& point);
bool HoldsMapValues(const Text& text);

}  // namespace SimpleDxf

// The one report line of a drawing of which `count` entities were left out of `use` ("the base
// map"); nothing when none were.
void ReportEntitiesOffMap(const IO::Location& file, long count, const char* use);
