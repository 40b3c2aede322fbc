// The terrain's mesh element: the boundary turned counter-clockwise and pushed out by a
// centimetre, the record and its memo, and the pieces when the host finds the outline irregular.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ACAPI/APIErrors.hpp"
#include "ACAPI/Polygons.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "import/ElementMemo.hpp"
#include "import/StoryLevel.hpp"
#include "import/terrain/LevelLineIndex.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/FreedMemory.hpp"
#include "shell/Report.hpp"

namespace {

constexpr int OutOfMemory = -108;
constexpr double PushDivisor = 100;  // a centimetre along the unit normal

template <class T>
T** Allocate(Int64 count) {
  if (count < 0 || count > Int64(INT32_MAX)) return nullptr;
  return reinterpret_cast<T**>(BMAllocateHandle(GSSize(count * Int64(sizeof(T))), ALLCLEAR, 0));
}

template <class T>
void Kill(T**& handle) {
  BMKillHandle(reinterpret_cast<GSHandle*>(&handle));
}

template <class T>
GSSize Count(T** handle) {
  return handle == nullptr ? 0 : BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(handle)) / GSSize(sizeof(T));
}

void KillPolygonAndLevels(API_ElementMemo& memo) {
  Kill(memo.coords);
  Kill(memo.pends);
  Kill(memo.parcs);
  Kill(memo.vertexIDs);
  Kill(memo.meshPolyZ);
  Kill(memo.meshLevelCoords);
  Kill(memo.meshLevelEnds);
}

// Counter-clockwise, entries 1..n with the closing point at n.
void TurnCounterClockwise(API_Coord* c, double* z, Int32 n) {
  double s = 0;
  for (Int32 j = 1; j < n; ++j) s += 0.5 * (c[j].x * c[j + 1].y - c[j + 1].x * c[j].y);
  if (!(s < 0)) return;
  for (Int32 j = 1; j < n + 1 - j; ++j) {
    std::swap(c[j], c[n + 1 - j]);
    std::swap(z[j], z[n + 1 - j]);
  }
}

// Each edge moves its two ends out along its right-hand normal; the closing point moves with the first.
void PushOutward(API_Coord* c, Int32 n) {
  for (Int32 j = 1; j < n; ++j) {
    const double dx = c[j + 1].x - c[j].x, dy = c[j + 1].y - c[j].y, length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0)) continue;
    const double e = dy / length / PushDivisor, f = -dx / length / PushDivisor;
    auto push = [&](Int32 k) { c[k].x += e, c[k].y += f; };
    push(j);
    push(j + 1);
    if (j == 1) push(n);
    if (j == n - 1) push(1);
  }
}

// The level arrays of a memo into another's of the same sizes.
void CopyLevelData(const API_ElementMemo& from, API_ElementMemo& to) {
  std::copy_n(*from.meshLevelCoords, Count(from.meshLevelCoords), *to.meshLevelCoords);
  std::copy_n(*from.meshLevelEnds, Count(from.meshLevelEnds), *to.meshLevelEnds);
}

Int32 FirstCoordOf(const API_ElementMemo& memo, Int32 line) { return line == 0 ? 0 : (*memo.meshLevelEnds)[line - 1]; }

// The level coordinates of the memo's lines (0-based, in increasing order).
Int32 LevelCoordsOf(const API_ElementMemo& memo, const std::vector<Int32>& lines) {
  Int32 coords = 0;
  for (Int32 line : lines) coords += (*memo.meshLevelEnds)[line] - FirstCoordOf(memo, line);
  return coords;
}

// The memo's lines into arrays of their size, numbered from 1 as FillMeshLevelData numbers a whole mesh's.
void CopyLevelLines(const API_ElementMemo& from, const std::vector<Int32>& lines, API_ElementMemo& to) {
  Int32 c = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    for (Int32 i = FirstCoordOf(from, lines[k]); i < (*from.meshLevelEnds)[lines[k]]; ++i, ++c)
      (*to.meshLevelCoords)[c] = {(*from.meshLevelCoords)[i].c, c + 1};
    (*to.meshLevelEnds)[k] = c;
  }
}

PlaneBox BoxOf(API_Coord** coords, Int32 nCoords) {
  PlaneBox box = PlaneBox::Empty();
  for (Int32 k = 1; k <= nCoords; ++k) box.Add((*coords)[k].x, (*coords)[k].y);
  return box;
}

// The host's result polygons, each released and the list freed however the pieces end.
class RegularizedPolys {
public:
  ~RegularizedPolys() {
    GuardHostCallback("~RegularizedPolys", GSErrCode(NoError), [&] {
      for (Int32 i = 0; list != nullptr && i < count; ++i) ACAPI_DisposeRegularizedPoly(&(*list)[i]);
      BMKillHandle(reinterpret_cast<GSHandle*>(&list));
      return NoError;
    });
  }
  Int32 count = 0;
  API_RegularizedPoly** list = nullptr;
};

// What a piece's memo owns; the polygon itself is borrowed from the result polygon.
class PieceArrays {
public:
  ~PieceArrays() {
    Kill(memo.meshPolyZ);
    Kill(memo.meshLevelCoords);
    Kill(memo.meshLevelEnds);
  }
  API_ElementMemo memo = {};
};

}  // namespace

void FillMeshLevelData(PointList levelPoints, std::vector<PointList> breaklines, API_ElementMemo& memo) {
  Int32 c = 0;
  for (size_t j = 0; j < breaklines.size(); ++j) {
    for (const API_Coord3D& p : breaklines[j]) {
      (*memo.meshLevelCoords)[c] = {p, c + 1};
      ++c;
    }
    (*memo.meshLevelEnds)[j] = c;
    PointList().swap(breaklines[j]);
  }
  const size_t lineCount = breaklines.size();
  std::vector<PointList>().swap(breaklines);
  for (size_t k = 0; k < levelPoints.size(); ++k) {
    (*memo.meshLevelCoords)[c] = {levelPoints[k], c + 1};
    ++c;
    (*memo.meshLevelEnds)[lineCount + k] = c;
  }
}

int TerrainMeshGenerator::CreateMesh(const PointList& boundary, PointList levelPoints,
                                     std::vector<PointList> breaklines, double minZ) {
  if (boundary.size() < 3) {
    ReportMessage("Not enough points");
    return APIERR_BADPARS;
  }
  if (boundary.size() >= size_t(INT32_MAX)) return OutOfMemory;
  const Int32 n = Int32(boundary.size());
  API_Element element;
  BNZeroMemory(&element, sizeof(element));
  element.header.typeID = API_MeshID;
  ElementMemoHandles handles;
  API_ElementMemo& memo = handles.memo;
  if (GSErrCode err = ACAPI_Element_GetDefaults(&element, &memo); err != NoError) return err;
  KillPolygonAndLevels(memo);
  double storyLevel = 0;
  if (GSErrCode err = GetActiveStoryLevel(&storyLevel); err != NoError) return err;

  Int64 levelCoords = Int64(levelPoints.size());
  for (const PointList& line : breaklines) levelCoords += Int64(line.size());
  const Int64 levelLines = Int64(levelPoints.size()) + Int64(breaklines.size());
  API_MeshType& mesh = element.mesh;
  mesh.level = minZ - storyLevel;
  element.header.layer = ACAPI_CreateAttributeIndex(params.layer);
  mesh.poly = {n, 1, 0};
  mesh.levelLines = {Int32(std::min<Int64>(levelCoords, INT32_MAX)), Int32(std::min<Int64>(levelLines, INT32_MAX))};
  mesh.fillPen = params.fillPen;
  mesh.fillBGPen = params.backgroundPen;
  mesh.fillInd = ACAPI_CreateAttributeIndex(params.fillType);
  // Without a texture material of its own the mesh keeps the host's surface.
  mesh.topMat = {params.materialIndex.ToInt32() != 0, params.materialIndex};
  mesh.contPen = mesh.levelPen = mesh.sectContPen = mesh.viewPen = params.linePen;
  mesh.showLevelLines = mesh.showContour = mesh.smoothLevelLines = true;
  mesh.skirtType = 0;
  mesh.skirtLevel = 15.7;

  memo.coords = Allocate<API_Coord>(Int64(n) + 1);
  memo.pends = Allocate<Int32>(2);
  memo.parcs = Allocate<API_PolyArc>(0);
  memo.meshLevelCoords = Allocate<API_MeshLevelCoord>(levelCoords);
  memo.meshLevelEnds = Allocate<Int32>(levelLines);
  if (!memo.coords || !memo.pends || !memo.parcs || !memo.meshLevelCoords || !memo.meshLevelEnds) {
    DebugPrintApiError("Not enough memory to create mesh polygon data", APIERR_MEMFULL);
    return OutOfMemory;
  }
  memo.meshPolyZ = Allocate<double>(Int64(n) + 1);
  if (!memo.meshPolyZ) {
    DebugPrintApiError("Not enough memory to create mesh vertex data", APIERR_MEMFULL);
    return OutOfMemory;
  }
  for (Int32 i = 0; i < n; ++i) {
    (*memo.coords)[i + 1] = {boundary[size_t(i)].x, boundary[size_t(i)].y};
    (*memo.meshPolyZ)[i + 1] = boundary[size_t(i)].z;
  }
  (*memo.pends)[1] = n;
  TurnCounterClockwise(*memo.coords, *memo.meshPolyZ, n);
  PushOutward(*memo.coords, n);
  FillMeshLevelData(std::move(levelPoints), std::move(breaklines), memo);
  OS::ReturnFreedMemory();  // the level data, now in the memo only, before the host makes its copy

  GSErrCode r = ACAPI_Element_Create(&element, &memo);
  if (r == APIERR_IRREGULARPOLY) return CreateMeshPieces(element, memo);
  if (r != NoError) {
    DebugPrintApiError("ACAPI_Element_Create (mesh)", r);
    return r;
  }
  meshGuids.Push(element.header.guid);
  return NoError;
}

// One mesh per valid piece of the outline (a regularisation refused is returned as it is, one
// that gives nothing is a failure), each vertex at the height of the vertex it stands on
// (0, the lowest height, for one the host added), each with all the level data of the whole mesh's
// memo while those copies stay within the budget, else with the level lines whose box meets its own.
int TerrainMeshGenerator::CreateMeshPieces(API_Element& element, const API_ElementMemo& memo) {
  API_RegularizedPoly given = {memo.coords, memo.pends, memo.parcs, memo.vertexIDs, nullptr, true};
  RegularizedPolys pieces;
  if (GSErrCode err = ACAPI_RegularizePolygon(&given, &pieces.count, &pieces.list); err != NoError) return err;
  if (pieces.list == nullptr || pieces.count <= 0) {
    DebugPrintApiError("ACAPI_Element_Create (mesh)", APIERR_IRREGULARPOLY);
    return APIERR_IRREGULARPOLY;
  }
  const GSSize givenCount = Count(memo.meshPolyZ);
  std::optional<LevelLineIndex> levelIndex;
  if (PiecesPassLevelBudget(pieces.count, element.mesh.levelLines.nCoords)) {
    levelIndex.emplace(*memo.meshLevelCoords, *memo.meshLevelEnds, element.mesh.levelLines.nSubLines);
    ReportMessage("Warning: the terrain mesh's outline is irregular and breaks into %d pieces: each piece takes "
                  "only the level lines over it", int(pieces.count));
  }
  std::vector<Int32> lines;
  GSErrCode r = NoError;
  for (Int32 i = 0; i < pieces.count && r == NoError; ++i) {
    const API_RegularizedPoly& piece = (*pieces.list)[i];
    element.mesh.poly.nCoords = Int32(Count(piece.coords) - 1);
    element.mesh.poly.nSubPolys = Int32(Count(piece.pends) - 1);
    element.mesh.poly.nArcs = Int32(Count(piece.parcs));
    PieceArrays arrays;
    API_ElementMemo& pieceMemo = arrays.memo;
    pieceMemo.coords = piece.coords;
    pieceMemo.pends = piece.pends;
    pieceMemo.parcs = piece.parcs;
    pieceMemo.vertexIDs = piece.vertexIDs;
    const Int32 nCoords = std::max<Int32>(element.mesh.poly.nCoords, 0);
    if (levelIndex) {
      levelIndex->LinesMeeting(BoxOf(piece.coords, nCoords), lines);
      element.mesh.levelLines = {LevelCoordsOf(memo, lines), Int32(lines.size())};
    }
    pieceMemo.meshPolyZ = Allocate<double>(Int64(nCoords) + 1);
    pieceMemo.meshLevelCoords = Allocate<API_MeshLevelCoord>(element.mesh.levelLines.nCoords);
    pieceMemo.meshLevelEnds = Allocate<Int32>(element.mesh.levelLines.nSubLines);
    if (!pieceMemo.meshPolyZ || !pieceMemo.meshLevelCoords || !pieceMemo.meshLevelEnds) {
      DebugPrintApiError("Not enough memory to create mesh vertex data", APIERR_MEMFULL);
      return OutOfMemory;
    }
    const GSSize ancestors = Count(piece.vertexAncestry);
    for (Int32 k = 1; k <= nCoords; ++k) {
      const Int32 a = k < ancestors ? (*piece.vertexAncestry)[k] : 0;
      (*pieceMemo.meshPolyZ)[k] = a > 0 && a < givenCount ? (*memo.meshPolyZ)[a] : 0;
    }
    if (levelIndex) {
      CopyLevelLines(memo, lines, pieceMemo);
    } else {
      CopyLevelData(memo, pieceMemo);
    }
    r = ACAPI_Element_Create(&element, &pieceMemo);
    if (r == NoError) {
      meshGuids.Push(element.header.guid);
    } else if (r != APIERR_IRREGULARPOLY || i == 0) {
      DebugPrintApiError("ACAPI_Element_Create (mesh) pieces", r);
    }
  }
  if (r != NoError) DebugPrintApiError("ACAPI_Element_Create (mesh)", r);
  return r;
}
