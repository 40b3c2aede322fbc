// The terrain generator's rule walked literally: every point against every boundary point, edge
// and earlier point, insertions shifting the ring. The generator's grids must give its answers.
#pragma once
#include "import/terrain/TerrainMeshGenerator.hpp"

namespace reference {

int BuildMeshData(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& terrain,
                  const Model3ds* road, const Model3ds* water, const SimpleDxf::Reader* dxf);

void InsertEdgeVertices(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model,
                        bool keepClearOfCorners);
void LowerUnmatchedBoundaryPoints(TerrainMeshData& data);
void AssignPolygonHeights(TerrainMeshData& data);
void AddLevelPoints(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model);
void AddRoadBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model);
void AddWaterBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model);

}  // namespace reference
