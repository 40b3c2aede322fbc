/*
 * Builds the text of a DXF drawing of a site as one string in memory. BaseMapDxf passes a single
 * writer through the steps in file order: header and tables, the two symbol blocks, then the
 * entities, so a block is defined before an INSERT names it. Next to the entities it writes, the
 * code adds to a tally per layer. Tally and output are kept in step by hand, so a change to what
 * is drawn needs the same change to the count.
 */
#include "BaseMap.hpp"

#include <cmath>
#include <cstdio>

#include "dxfwriter/DxfWriter.hpp"

namespace samplepkg {
namespace {

// Layer names in code page 1252, as the drawing declares.
const char* const ContourLayer = "H\xF8ydekurve";
// The position sets the colour number in the layer table: "0" gets 1, the contour layer 2. The
// drawing code below names layers by literal, so a renamed layer must be changed there too. A hex
// escape swallows any hex digits after it, so a name with a letter from a to f right behind the
// escape needs splitting into two literals.
const char* const Layers[] = {"0", "H\xF8ydekurve", "Bygning", "Veg", "Vann", "Gjerde", "Eiendomsgrense", "Tekst", "Symbol"};
const char* const StreetNames[] = {"Storgata", "Bj\xF8rkeveien", "S\xF8ndre gate", "\xC5sveien", "Fjellv\xE6ien"};

// Two decimals, as a surveyed map gives them.
void Real2(dxfwriter::DxfWriter& w, int code, double value) {
  char text[40];
  // snprintf returns the full length even if it had to cut, so the text must fit in 39 characters
  // for the view to stay inside the buffer.
  const int length = std::snprintf(text, sizeof text, "%.2f", value);
  w.Pair(code, std::string_view(text, size_t(length)));
}

void Point2d(dxfwriter::DxfWriter& w, int code, const Point2& p) {
  Real2(w, code, p[0]);
  // DXF numbers the y of a point 10 above its x: 10 goes with 20, 11 with 21. The z, where wanted,
  // is written by the caller.
  Real2(w, code + 10, p[1]);
}

void Header(dxfwriter::DxfWriter& w, const Site& site) {
  w.Section("HEADER").Pair(9, "$ACADVER").Pair(1, "AC1015").Pair(9, "$DWGCODEPAGE").Pair(3, "ANSI_1252");
  w.Pair(9, "$INSUNITS").Int(70, 6).Pair(9, "$EXTMIN").Point(10, 0, 0, 0);
  w.Pair(9, "$EXTMAX").Point(10, site.side, site.side, 0).EndSection();
  w.Section("TABLES").Pair(0, "TABLE").Pair(2, "LTYPE").Int(70, 1).Pair(0, "LTYPE").Pair(2, "CONTINUOUS");
  w.Int(70, 0).Pair(3, "Solid line").Int(72, 65).Int(73, 0).Real(40, 0).Pair(0, "ENDTAB");
  // The count comes from the array, so a new layer needs no second change here.
  w.Pair(0, "TABLE").Pair(2, "LAYER").Int(70, int(std::size(Layers)));
  for (size_t i = 0; i < std::size(Layers); ++i)
    w.Pair(0, "LAYER").Pair(2, Layers[i]).Int(70, 0).Int(62, int(i) + 1).Pair(6, "CONTINUOUS");
  w.Pair(0, "ENDTAB").Pair(0, "TABLE").Pair(2, "STYLE").Int(70, 1).Pair(0, "STYLE").Pair(2, "Standard");
  w.Int(70, 0).Real(40, 0).Real(41, 1).Pair(3, "txt").Pair(0, "ENDTAB").EndSection();
}

// Both symbols are drawn around (0, 0), their base point, so an INSERT puts their centre at its
// own position.
void Blocks(dxfwriter::DxfWriter& w) {
  w.Section("BLOCKS");
  // A tree: its crown and a cross at the trunk.
  w.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "Tre").Int(70, 0).Point(10, 0, 0, 0);
  w.Pair(0, "CIRCLE").Pair(8, "0").Point(10, 0, 0, 0).Real(40, 1);
  w.Pair(0, "LINE").Pair(8, "0").Point(10, -0.3, 0, 0).Point(11, 0.3, 0, 0);
  w.Pair(0, "LINE").Pair(8, "0").Point(10, 0, -0.3, 0).Point(11, 0, 0.3, 0);
  w.Pair(0, "ENDBLK").Pair(8, "0");
  // A manhole cover: a ring and a half-circle handle.
  w.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "Kum").Int(70, 0).Point(10, 0, 0, 0);
  w.Pair(0, "CIRCLE").Pair(8, "0").Point(10, 0, 0, 0).Real(40, 0.6);
  w.Pair(0, "ARC").Pair(8, "0").Point(10, 0, 0, 0).Real(40, 0.4).Real(50, 0).Real(51, 180);
  w.Pair(0, "ENDBLK").Pair(8, "0");
  w.EndSection();
}

// The entities of the blocks "Tre" and "Kum" above.
constexpr int TreeEntities = 3;
// Both counts feed the tally and must follow any entity added to or removed from Blocks: here the
// ring and the handle, for a tree the crown and two lines.
constexpr int ManholeEntities = 2;

void Polyline(dxfwriter::DxfWriter& w, DrawnPerLayer& drawn, const char* layer, const std::vector<Point2>& points,
              bool closed, double elevation) {
  ++drawn[layer];
  // The vertex count goes ahead of the vertices. The closed flag draws the side from the last
  // point back to the first, so callers pass no repeated point.
  w.Pair(0, "LWPOLYLINE").Pair(8, layer).Int(90, int(points.size())).Int(70, closed ? 1 : 0);
  Real2(w, 38, elevation);
  for (const Point2& p : points) Point2d(w, 10, p);
}

// The edges of a strip `width` wide along the line, where it lies inside the area.
void Edges(dxfwriter::DxfWriter& w, DrawnPerLayer& drawn, const Site& site, const std::vector<Point2>& line, double width,
           const char* layer) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Point2& p = line[i];
    const Point2& q = line[i + 1];
    // A segment with either end outside is left out whole, not clipped at the boundary.
    if (!site.Inside(p[0], p[1]) || !site.Inside(q[0], q[1])) continue;
    const double dx = q[0] - p[0], dy = q[1] - p[1], length = std::hypot(dx, dy);
    // Half the width along the left-hand normal; the two points must differ, as length divides
    // here. From (0, 0) to (10, 0) with width 6 the offset is (0, 3), which puts the edges at y =
    // 3 and y = -3.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    for (double s : {1.0, -1.0}) {
      ++drawn[layer];
      w.Pair(0, "LINE").Pair(8, layer);
      Point2d(w, 10, {p[0] + s * nx, p[1] + s * ny});
      w.Pair(30, "0");
      Point2d(w, 11, {q[0] + s * nx, q[1] + s * ny});
      w.Pair(31, "0");
    }
  }
}

}  // namespace

std::string BaseMapDxf(const Site& site, DrawnPerLayer* counted) {
  DrawnPerLayer drawn;
  dxfwriter::DxfWriter w("\r\n");
  Header(w, site);
  Blocks(w);
  w.Section("ENTITIES");
  const std::vector<Contour> contours = Contours(site, site.detail.contourGrid);
  for (const Contour& contour : contours) {
    if (contour.points.size() >= 2) Polyline(w, drawn, ContourLayer, contour.points, contour.closed, contour.height);
  }
  // Every fifth metre is labelled.
  for (const Contour& contour : contours) {
    // The height is a product of floating-point numbers, so it is compared with a tolerance: 15
    // passes, while 12.5 / 5 = 2.5 is half a step off.
    const bool fifthMetre = std::abs(contour.height / 5 - std::round(contour.height / 5)) < 1e-9;
    if (!fifthMetre || contour.points.size() < 10) continue;
    const Point2& p = contour.points[contour.points.size() / 2];
    ++drawn[ContourLayer];
    w.Pair(0, "TEXT").Pair(8, ContourLayer);
    Point2d(w, 10, p);
    w.Pair(30, "0").Real(40, 1.5).Pair(1, std::to_string(int(contour.height)));
  }
  for (const Footprint& b : site.buildings) {
    Polyline(w, drawn, "Bygning", {{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.depth}, {b.x, b.y + b.depth}}, true, 0);
  }
  for (size_t r = 0; r < site.roads.size(); ++r) {
    Edges(w, drawn, site, site.roads[r], 6, "Veg");
    const auto& road = site.roads[r];
    // Needs a road with at least one point.
    const Point2& middle = road[road.size() / 2];
    ++drawn["Tekst"];
    w.Pair(0, "TEXT").Pair(8, "Tekst");
    Point2d(w, 10, {middle[0], middle[1] + 5});
    w.Pair(30, "0").Real(40, 2.5).Pair(1, StreetNames[r % std::size(StreetNames)]);
    // Covers at points 10, 35, 60 and so on; a road of 40 points has room for two.
    for (size_t i = 10; i < road.size(); i += 25) {
      if (!site.Inside(road[i][0], road[i][1])) continue;
      drawn["0"] += ManholeEntities;
      w.Pair(0, "INSERT").Pair(8, "Veg").Pair(2, "Kum");
      Point2d(w, 10, road[i]);
      w.Pair(30, "0");
    }
  }
  Edges(w, drawn, site, site.river, 12, "Vann");
  for (const auto& fence : site.fences) Polyline(w, drawn, "Gjerde", fence, false, 0);
  // Property lines between the buildings' lots, with rounded corners.
  for (size_t i = 0; i + 1 < site.buildings.size(); i += 2) {
    const Footprint& a = site.buildings[i];
    const Footprint& b = site.buildings[i + 1];
    drawn["Eiendomsgrense"] += 2;
    ++drawn["Tekst"];
    w.Pair(0, "LINE").Pair(8, "Eiendomsgrense");
    Point2d(w, 10, {a.x - 2, a.y - 2});
    w.Pair(30, "0");
    Point2d(w, 11, {b.x - 2, b.y - 2});
    w.Pair(31, "0");
    w.Pair(0, "ARC").Pair(8, "Eiendomsgrense");
    Point2d(w, 10, {a.x + a.width / 2, a.y + a.depth / 2});
    // The radius is half the footprint's diagonal plus 3: for 8 by 6 metres it is 5 + 3 = 8. From
    // 30 to 150 degrees the arc passes over the north side.
    w.Pair(30, "0").Real(40, std::hypot(a.width, a.depth) / 2 + 3).Real(50, 30).Real(51, 150);
    w.Pair(0, "TEXT").Pair(8, "Tekst");
    Point2d(w, 10, {a.x + 1, a.y + 1});
    // As i is even, the second pair (i = 2) reads "Gnr 12 Bnr 3".
    w.Pair(30, "0").Real(40, 1).Pair(1, "Gnr " + std::to_string(10 + i) + " Bnr " + std::to_string(i % 97 + 1));
  }
  for (const Footprint& o : site.objects) {
    ++drawn["Symbol"];
    w.Pair(0, "CIRCLE").Pair(8, "Symbol");
    Point2d(w, 10, {o.x + o.width / 2, o.y + o.depth / 2});
    w.Pair(30, "0").Real(40, 0.5);
  }
  for (const Tree& t : site.trees) {
    drawn["0"] += TreeEntities;
    w.Pair(0, "INSERT").Pair(8, "Symbol").Pair(2, "Tre");
    Point2d(w, 10, {t.x, t.y});
    // The crown in the block has radius 1, so a tree 12 high is drawn with a crown of radius 1.5.
    w.Pair(30, "0").Real(41, t.height / 8).Real(42, t.height / 8).Real(43, 1).Real(50, 0);
  }
  w.EndSection().Eof();
  // The tally is replaced, not added to; a caller that does not need it passes null.
  if (counted != nullptr) *counted = drawn;
  return w.Take();
}

}  // namespace samplepkg
