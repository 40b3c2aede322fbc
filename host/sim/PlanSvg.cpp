#include "sim/PlanSvg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <vector>

#include "sim/Attributes.hpp"
#include "sim/Elements.hpp"
#include "sim/LibraryParts.hpp"

namespace sim {
namespace {

constexpr double PlanWidth = 1000;  // pixels of the drawing's longer side
constexpr double Margin = 20;
constexpr double LegendWidth = 260;
constexpr double LegendRow = 18;
constexpr double Pi = 3.141592653589793;

const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2",
                                "#17becf", "#bcbd22", "#7f7f7f", "#393b79", "#637939", "#843c39", "#7b4173"};

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::isfinite(value) ? value : 0.0);
  return text;
}

class Bounds {
public:
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  void Add(const API_Coord& c, double r = 0) {
    Add(c.x - r, c.y - r);
    Add(c.x + r, c.y + r);
  }
  bool Empty() const { return minX > maxX; }

  double minX = std::numeric_limits<double>::infinity(), maxX = -std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity(), maxY = -std::numeric_limits<double>::infinity();
};

// Model coordinates to pixels, y pointing down.
class View {
public:
  explicit View(const Bounds& b) : b(b) {
    const double span = b.Empty() ? 1 : std::max({b.maxX - b.minX, b.maxY - b.minY, 1e-9});
    k = PlanWidth / span;
    width = b.Empty() ? 0 : (b.maxX - b.minX) * k;
    height = b.Empty() ? 0 : (b.maxY - b.minY) * k;
  }
  std::string X(double x) const { return Number(Margin + (x - b.minX) * k); }
  std::string Y(double y) const { return Number(Margin + (b.maxY - y) * k); }
  std::string Point(const API_Coord& c) const { return X(c.x) + "," + Y(c.y); }
  std::string Length(double length) const { return Number(length * k); }

  Bounds b;
  double k = 1, width = 0, height = 0;
};

void AddBounds(const StoredElement& e, Bounds& bounds) {
  const API_Element& el = e.element;
  switch (el.header.typeID) {
    case API_LineID: bounds.Add(el.line.begC); bounds.Add(el.line.endC); break;
    case API_ArcID: bounds.Add(el.arc.origC, el.arc.r); break;
    case API_CircleID: bounds.Add(el.circle.origC, el.circle.r); break;
    case API_TextID: bounds.Add(el.text.loc); break;
    case API_ObjectID: bounds.Add(el.object.pos); break;
    case API_MeshID:
    case API_PolyLineID:
      for (size_t i = 1; i < e.coords.size(); ++i) bounds.Add(e.coords[i]);
      break;
    case API_ZombieElemID: break;
  }
}

std::string PolygonPoints(const StoredElement& e, const View& view) {
  std::string points;
  for (size_t i = 1; i < e.coords.size(); ++i) points += (i > 1 ? " " : "") + view.Point(e.coords[i]);
  return points;
}

// A mesh's level lines of two coordinates or more, thin over its outline.
std::string LevelLines(const StoredElement& e, const View& view) {
  std::string lines;
  size_t from = 0;
  for (Int32 end : e.levelEnds) {
    const size_t to = std::min(size_t(end), e.levelCoords.size());
    if (to >= from + 2) {
      std::string points;
      for (size_t i = from; i < to; ++i) {
        const API_Coord3D& c = e.levelCoords[i].c;
        points += (i > from ? " " : "") + view.Point({c.x, c.y});
      }
      lines += "<polyline class=\"level-line\" points=\"" + points + "\" fill=\"none\" stroke=\"#8c7a4a\" stroke-width=\"0.5\"/>";
    }
    from = size_t(end);
  }
  return lines;
}

// Counter-clockwise in the model is clockwise on the screen, whose y points down.
std::string ArcPath(const API_ArcType& arc, const View& view) {
  double sweep = std::fmod(arc.endAng - arc.begAng, 2 * Pi);
  if (sweep <= 0) sweep += 2 * Pi;
  const API_Coord from = {arc.origC.x + arc.r * std::cos(arc.begAng), arc.origC.y + arc.r * std::sin(arc.begAng)};
  const API_Coord to = {arc.origC.x + arc.r * std::cos(arc.begAng + sweep),
                        arc.origC.y + arc.r * std::sin(arc.begAng + sweep)};
  const std::string r = view.Length(arc.r);
  return "M " + view.Point(from) + " A " + r + " " + r + " 0 " + (sweep > Pi ? "1" : "0") + " 0 " + view.Point(to);
}

std::string Shape(const StoredElement& e, const View& view, const std::string& colour) {
  const API_Element& el = e.element;
  const std::string stroke = " fill=\"none\" stroke=\"" + colour + "\"";
  switch (el.header.typeID) {
    case API_LineID:
      return "<line x1=\"" + view.X(el.line.begC.x) + "\" y1=\"" + view.Y(el.line.begC.y) + "\" x2=\"" +
             view.X(el.line.endC.x) + "\" y2=\"" + view.Y(el.line.endC.y) + "\"" + stroke + "/>";
    case API_PolyLineID:
      return "<polyline points=\"" + PolygonPoints(e, view) + "\"" + stroke + "/>";
    case API_ArcID:
      return "<path d=\"" + ArcPath(el.arc, view) + "\"" + stroke + "/>";
    case API_CircleID:
      return "<circle cx=\"" + view.X(el.circle.origC.x) + "\" cy=\"" + view.Y(el.circle.origC.y) + "\" r=\"" +
             view.Length(el.circle.r) + "\"" + stroke + "/>";
    case API_TextID:
      return "<text x=\"" + view.X(el.text.loc.x) + "\" y=\"" + view.Y(el.text.loc.y) + "\" fill=\"" + colour +
             "\" font-size=\"10\">" + Escaped(e.text.ToUtf8()) + "</text>";
    case API_MeshID:
      return "<g><polygon points=\"" + PolygonPoints(e, view) + "\" fill=\"#f4f1e8\" stroke=\"#a89f80\"/>" +
             LevelLines(e, view) + "</g>";
    case API_ObjectID: {
      const LibPart* part = TheLibraryParts().Find(el.object.libInd);
      const std::string x = view.X(el.object.pos.x), y = view.Y(el.object.pos.y);
      return "<g><title>" + Escaped(part ? part->name.ToUtf8() : "object") + "</title><circle cx=\"" + x +
             "\" cy=\"" + y + "\" r=\"3\" fill=\"" + colour + "\"/></g>";
    }
    case API_ZombieElemID: break;
  }
  return "";
}

std::string LayerName(const API_Elem_Head& head) {
  auto layer = TheAttributes().layers.find(head.layer.ToInt32());
  return layer == TheAttributes().layers.end() ? "(layer " + std::to_string(head.layer.ToInt32()) + ")"
                                               : layer->second;
}

}  // namespace

std::string PlanSvg() {
  const std::vector<StoredElement>& elements = TheElements().All();
  Bounds bounds;
  for (const StoredElement& e : elements) AddBounds(e, bounds);
  const View view(bounds);

  // Layers in the order their first element was made.
  std::vector<std::string> order;
  std::map<std::string, std::pair<std::string, int>> layers;  // colour and element count
  std::string shapes;
  for (const StoredElement& e : elements) {
    const std::string name = LayerName(e.element.header);
    auto [it, added] = layers.try_emplace(name, kPalette[order.size() % std::size(kPalette)], 0);
    if (added) order.push_back(name);
    ++it->second.second;
    shapes += "  " + Shape(e, view, it->second.first) + "\n";
  }

  const double legendX = Margin * 2 + view.width;
  const double width = legendX + LegendWidth;
  const double height = std::max(view.height + 2 * Margin, Margin * 2 + LegendRow * double(order.size() + 1));
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
                    Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<g stroke-width=\"1\">\n" + shapes + "</g>\n";
  svg += "<g font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "  <text x=\"" + Number(legendX) + "\" y=\"" + Number(Margin + 12) + "\">" +
         (order.empty() ? std::string("No elements") : "Layers (" + std::to_string(elements.size()) + " elements)") +
         "</text>\n";
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& [colour, count] = layers[order[i]];
    const double y = Margin + LegendRow * double(i + 1);
    svg += "  <rect x=\"" + Number(legendX) + "\" y=\"" + Number(y + 3) + "\" width=\"12\" height=\"12\" fill=\"" +
           colour + "\"/><text x=\"" + Number(legendX + 18) + "\" y=\"" + Number(y + 14) + "\">" +
           Escaped(order[i]) + " (" + std::to_string(count) + ")</text>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

bool WritePlanSvg(const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << PlanSvg();
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace sim
