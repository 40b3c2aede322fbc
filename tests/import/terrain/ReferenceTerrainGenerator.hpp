// The terrain generator's rule walked literally, with code of its own: every point against every
// boundary point, edge and earlier point, insertions shifting the ring, the point tests, the
// frame and the tolerances written out again. It shares only the data types with the generator,
// whose grids must give its answers. The generator passed in gives only its parameters. A model
// vertex that no map can hold takes part in no stage.
#pragma once
#include "import/terrain/TerrainMeshGenerator.hpp"

namespace reference {

// The area polygon in the placement frame, closed when its last point is not its first.
void MakeBoundary(const TerrainMeshGenerator& generator, TerrainMeshData& data);
// From the boundary on: the radii, the lowest height, the vertices on the boundary, the
// boundary's heights, the level data and the shift. 0, or APIERR_BADPARS for a terrain without
// a vertex a map can hold.
int BuildMeshData(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& terrain,
                  const Model3ds* road, const Model3ds* water, const SimpleDxf::Reader* dxf);

void InsertEdgeVertices(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model,
                        bool keepClearOfCorners);
void LowerUnmatchedBoundaryPoints(TerrainMeshData& data);
void AssignPolygonHeights(TerrainMeshData& data);
void AddContourLines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const SimpleDxf::Reader& reader);
void AddLevelPoints(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model);
void AddRoadBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model);
void AddWaterBreaklines(const TerrainMeshGenerator& generator, TerrainMeshData& data, const Model3ds& model);
void ShiftHeights(TerrainMeshData& data);

// The mesh's outline from the boundary: turned counter-clockwise when it runs clockwise, then
// each edge's ends pushed out by a centimetre along its right-hand normal (an edge of no length
// passed over). x, y and the height of each point, in ring order.
PointList MeshOutline(const PointList& boundary);

}  // namespace reference
