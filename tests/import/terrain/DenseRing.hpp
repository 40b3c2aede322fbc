// Boundary rings of many points a few millimetres apart, for the height walk's tests and bench.
#pragma once
#include <cstddef>
#include <cstdint>

#include "import/terrain/PolygonTests.hpp"

// A closed ring of n points `spacing` apart around a square, or around a hairpin 30 cm wide whose
// two sides lie within every point's square. Runs of points at `unsetHeight` alternate with runs
// of heights 10 to 20 above it, each run's length drawn from the seed up to its longest.
PointList DenseRing(uint64_t seed, size_t n, double spacing, bool hairpin, double unsetHeight, size_t longestUnsetRun,
                    size_t longestSetRun);
