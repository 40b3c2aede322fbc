// The terrain mesh of one package: the area polygon as its boundary with the model vertices on
// it, a height at every boundary point, and as level data the drawing's contour lines or the
// terrain's vertices with the road and water edges.
#pragma once
#include <optional>

#include "GSRoot/Array.hpp"
#include "import/terrain/CoordTransform.hpp"
#include "import/terrain/TerrainMeshData.hpp"
#include "import/terrain/TerrainMeshParams.hpp"
#include "readers/DxfReader.hpp"
#include "readers/KeptDrawing.hpp"
#include "readers/Model3ds.hpp"

class TerrainMeshGenerator {
public:
  explicit TerrainMeshGenerator(const TerrainMeshParams& params);

  // One whole run: the files read, the mesh built and created. 0 when the mesh (or every piece
  // of it) was created, else the first failure's code; every failure the user should know is reported.
  int Generate();
  // The last mesh created (the last piece when the host wanted pieces), null before.
  API_Guid GetMeshGuid() const { return meshGuids.IsEmpty() ? APINULLGuid : meshGuids.GetLast(); }
  // Every mesh or piece created, in order.
  const GS::Array<API_Guid>& GetMeshGuids() const { return meshGuids; }

  // 0, or the file layer's code (reported). A broken model is reported and what was read stays.
  int Read3ds(Model3ds& model, const IO::Location& location) const;
  // 0 once the file was read, whether or not the drawing parsed; else the file layer's code.
  // `print`, when given, becomes that of the bytes read.
  int ReadDxf(SimpleDxf::Reader& reader, const IO::Location& location, BytesPrint* print = nullptr) const;

  // The mesh element from the boundary (heights above minZ), the level points and level lines.
  // The level data is released as it goes into the element's memo.
  int CreateMesh(const PointList& boundary, PointList levelPoints, std::vector<PointList> breaklines, double minZ);

  // The area polygon in the placement frame, closed when its last point is not its first.
  void MakeBoundary(TerrainMeshData& data) const;
  // From the boundary on, in memory: radii, the lowest height, the vertices on the boundary, the
  // boundary's heights, the level data and the shift to the lowest height. `dxf` is the drawing
  // when contour lines are to be taken, `road` and `water` the models present. A vertex that no
  // map can hold takes part in no stage; each model's count of them is reported. 0, or
  // APIERR_BADPARS (reported) for a terrain without any vertex a map can hold.
  int BuildMeshData(TerrainMeshData& data, const Model3ds& terrain, const Model3ds* road, const Model3ds* water,
                    const SimpleDxf::Reader* dxf) const;

  // The stages, in the order of a run.
  void InsertTerrainEdgeVertices(TerrainMeshData& data, const Model3ds& model) const;
  void InsertMeshEdgeVertices(TerrainMeshData& data, const Model3ds& model) const;
  // Boundary points far from every inserted vertex take the lowest height.
  static void LowerUnmatchedBoundaryPoints(TerrainMeshData& data);
  static void AssignPolygonHeights(TerrainMeshData& data);
  void AddContourLines(TerrainMeshData& data, const SimpleDxf::Reader& reader) const;
  void AddLevelPoints(TerrainMeshData& data, const Model3ds& model) const;
  void AddRoadBreaklines(TerrainMeshData& data, const Model3ds& model) const;
  void AddWaterBreaklines(TerrainMeshData& data, const Model3ds& model) const;
  static void ShiftHeights(TerrainMeshData& data);

  API_Coord3D Apply(const Vec3f& v) const { return transform.Apply({double(v.x), double(v.y), double(v.z)}); }

  TerrainMeshParams params;
  CoordTransform transform;
  GS::Array<API_Guid> meshGuids;

private:
  // The files read into `reader` and the models and the mesh data built; the models are gone when
  // it returns. `drawingRead` becomes the print of the drawing's bytes once they are read.
  int ReadAndBuildMeshData(TerrainMeshData& data, SimpleDxf::Reader& reader,
                           std::optional<BytesPrint>& drawingRead) const;
  int CreateMeshPieces(API_Element& element, const API_ElementMemo& memo);
  void InsertEdgeVertices(TerrainMeshData& data, const Model3ds& model, bool keepClearOfCorners) const;
};

// Writes the level coordinates and level-line ends into arrays of the memo that are large enough:
// the breaklines' points, then each level point as a line of its own. Each breakline, and then
// the level points, are released once written.
void FillMeshLevelData(PointList levelPoints, std::vector<PointList> breaklines, API_ElementMemo& memo);

// Tolerances of the stages.
constexpr double CornerClearance = 0.2;         // terrain vertices this near a boundary point stay out
constexpr double InsertedVertexReach = 1.0;     // a boundary point this near an inserted vertex keeps its height
constexpr double UnsetHeight = 1e-5;            // a height this near the lowest one is not set
constexpr double LevelPointBoundaryGap = 0.1;
constexpr double LevelPointDuplicate = 0.01;
constexpr double RoadSnap = 0.001;
constexpr double ShortEdge = 0.1;
constexpr double WaterReach = 1.0;
constexpr double ContourHeight = 1e-5;
