// The package's 3DS models, one per category, as the writer's model records.
#pragma once
#include "Site.hpp"
#include "writer3ds/Writer3ds.hpp"

namespace samplepkg {

// The terrain over the area: a strip along the area's boundary with its vertices on the edges,
// then two triangles a 2 m cell wherever the cell touches the area, in tiles small enough for
// 16-bit vertex indices.
writer3ds::ModelSpec TerrainModel(const Site& site);
// Boxes with a wall and a roof material.
writer3ds::ModelSpec BuildingModel(const Site& site);
// Triangle strips lying just above the terrain, crossing the area's boundary.
writer3ds::ModelSpec RoadModel(const Site& site);
writer3ds::ModelSpec WaterModel(const Site& site);
// Upright strips along each fence line.
writer3ds::ModelSpec FenceModel(const Site& site);
writer3ds::ModelSpec ObjectModel(const Site& site);
writer3ds::ModelSpec HedgeModel(const Site& site);

}  // namespace samplepkg
