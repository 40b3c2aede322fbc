/*
 * Builds one host element per call from drawing coordinates. Each function constructs a Placed,
 * which loads the tool's defaults, fills in the geometry through Point, Radius or OnMap, and ends
 * with Create. Those three record in `onMap` whether a value left the map, so the functions need
 * no test of their own: Create looks at the flag once and makes nothing when it is false.
 */
#include "import/BaseMapElements.hpp"

#include "GSRoot/MemoryManager.hpp"
#include "import/ElementMemo.hpp"
#include "readers/MapValue.hpp"
#include "shell/Report.hpp"

namespace {

constexpr double Pi = 3.141592653589793;

// One element in the making. It keeps a reference to the transform, so it must not outlive the
// call that it serves.
class Placed {
public:
  Placed(API_ElemTypeID type, API_AttributeIndex layer, const BlockTransform& transform, double scale)
      : transform(transform), scale(scale) {
    BNZeroMemory(&element, sizeof(element));
    // The type has to be set before the defaults are asked for, since it tells the host which
    // tool's to give.
    element.header.typeID = type;
    // Whatever the defaults cannot give stays as the tool's current settings.
    ACAPI_Element_GetDefaults(&element, &handles.memo);
    // Set after the defaults, which bring a layer of their own.
    element.header.layer = layer;
  }

  // The division comes last and so covers the offset too: with xx 2, dx 10 and scale 2, an x of 3
  // gives (6 + 10) / 2 = 8.
  API_Coord Point(double x, double y) {
    API_Coord c;
    transform.Apply(x, y, c.x, c.y);
    c.x = OnMap(c.x / scale);
    c.y = OnMap(c.y / scale);
    return c;
  }
  double Radius(double r) { return OnMap(r * transform.radiusFactor / scale); }
  // A block reference's scales and turns can take a value of the drawing off the map.
  double OnMap(double value) {
    // Once false the flag stays false, whatever good values follow. The value itself is returned
    // unchanged, so the caller can go on filling in the element.
    onMap = onMap && IsMapValue(value);
    return value;
  }

  // False, with nothing made or reported, when a value landed off the map.
  bool Create() {
    if (!onMap) return false;
    GSErrCode err = ACAPI_Element_Create(&element, &handles.memo);
    // A refusal still answers true: false would make the caller count the element as off the map
    // too.
    if (err != NoError) ReportMessage("Error while placing TUNDREL geometries: %d", err);
    return true;
  }

  API_Element element;
  ElementMemoHandles handles;
  const BlockTransform& transform;
  double scale;
  bool onMap = true;
};

template <class T>
T** ClearedHandle(size_t count) {
  // The count is in items, not bytes.
  return reinterpret_cast<T**>(BMAllocateHandle(GSSize(count * sizeof(T)), ALLCLEAR, 0));
}

}  // namespace

bool PlaceLine(API_AttributeIndex layer, const BlockTransform& transform, double scale, double x1, double y1,
               double x2, double y2) {
  Placed placed(API_LineID, layer, transform, scale);
  placed.element.line.begC = placed.Point(x1, y1);
  placed.element.line.endC = placed.Point(x2, y2);
  return placed.Create();
}

bool PlacePolyline(API_AttributeIndex layer, const BlockTransform& transform, double scale, int flags,
                   const SimpleDxf::VertexList& vertices) {
  Placed placed(API_PolyLineID, layer, transform, scale);
  const Int32 m = Int32(vertices.size());
  const bool closed = (flags & 1) != 0 && m >= 3;
  // A closed square has m = 4 and nCoords = 5. The handle gets 6 slots, because the host counts
  // coordinates from 1: slot 0 stays zero, 1 to 4 hold the corners, 5 repeats the first, and pends
  // is 0, 5.
  const Int32 nCoords = m + (closed ? 1 : 0);
  API_ElementMemo& memo = placed.handles.memo;
  memo.coords = ClearedHandle<API_Coord>(size_t(nCoords) + 1);
  memo.pends = ClearedHandle<Int32>(2);
  memo.parcs = ClearedHandle<API_PolyArc>(0);
  if (memo.coords == nullptr || memo.pends == nullptr || memo.parcs == nullptr) {
    // Reported as a refusal is: nothing here lies off the map.
    ReportMessage("Error while placing TUNDREL geometries: %d", APIERR_MEMFULL);
    return true;
  }
  for (Int32 k = 0; k < m; ++k) {
    const SimpleDxf::Vertex vertex = vertices[size_t(k)];
    (*memo.coords)[k + 1] = placed.Point(vertex.x, vertex.y);
  }
  // Copies the point already transformed, so that both ends are equal to the last bit.
  if (closed) (*memo.coords)[nCoords] = (*memo.coords)[1];
  (*memo.pends)[0] = 0;
  (*memo.pends)[1] = nCoords;
  API_Polygon& poly = placed.element.polyLine.poly;
  poly.nCoords = nCoords;
  poly.nSubPolys = 1;
  poly.nArcs = 0;
  return placed.Create();
}

bool PlaceArc(API_AttributeIndex layer, const BlockTransform& transform, double scale, double centreX,
              double centreY, double radius, double startAngle, double endAngle) {
  Placed placed(API_ArcID, layer, transform, scale);
  API_ArcType& arc = placed.element.arc;
  arc.origC = placed.Point(centreX, centreY);
  arc.r = placed.Radius(radius);
  const double begin = startAngle * Pi / 180;
  const double end = endAngle * Pi / 180;
  // For a reference with y scale -1 and no rotation the turn is 0 and the transform is mirrored:
  // an arc from 30 to 90 degrees comes out as -90 to -30.
  const double turn = transform.Rotation();
  // A mirror reverses the direction of travel: the ends swap so that the arc still runs
  // counter-clockwise.
  if (transform.Mirrored()) {
    arc.begAng = placed.OnMap(turn - end);
    arc.endAng = placed.OnMap(turn - begin);
  } else {
    arc.begAng = placed.OnMap(begin + turn);
    arc.endAng = placed.OnMap(end + turn);
  }
  return placed.Create();
}

bool PlaceCircle(API_AttributeIndex layer, const BlockTransform& transform, double scale, double centreX,
                 double centreY, double radius) {
  Placed placed(API_CircleID, layer, transform, scale);
  placed.element.circle.origC = placed.Point(centreX, centreY);
  placed.element.circle.r = placed.Radius(radius);
  return placed.Create();
}

bool PlaceText(API_AttributeIndex layer, const BlockTransform& transform, double scale, double x, double y,
               const GS::UniString& text) {
  Placed placed(API_TextID, layer, transform, scale);
  placed.element.text.loc = placed.Point(x, y);
  placed.element.text.nonBreaking = true;
  placed.element.text.anchor = 1;
  API_ElementMemo& memo = placed.handles.memo;
  // Made only when the defaults brought no string; one that is there is overwritten in place and
  // not lost.
  if (memo.textContent == nullptr) memo.textContent = new GS::UniString;
  *memo.textContent = text;
  return placed.Create();
}
