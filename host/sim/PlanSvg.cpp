#include "sim/PlanSvg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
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
constexpr double FooterHeight = 50;  // below the plan: the scale bar and the north arrow
constexpr double MarkSize = 4;       // half the width of an object's mark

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

// Two decimals, as "%.2f" gives them; to_chars rounds the same, at a fraction of the cost on a
// plan of millions of points.
std::string Number(double value) {
  char text[352];
  const auto end = std::to_chars(text, text + sizeof text, std::isfinite(value) ? value : 0.0, std::chars_format::fixed, 2).ptr;
  return std::string(text, end);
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
  double PixelX(double x) const { return Margin + (x - b.minX) * k; }
  double PixelY(double y) const { return Margin + (b.maxY - y) * k; }
  std::string X(double x) const { return Number(PixelX(x)); }
  std::string Y(double y) const { return Number(PixelY(y)); }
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
    case API_ObjectID:
      break;  // drawn by its part's mark
    case API_ZombieElemID: break;
  }
  return "";
}

// Each library part's mark: one of six shapes in one of the palette's colours, no two parts alike
// for the first 42.
struct Mark {
  size_t shape;
  std::string colour;
};
Mark MarkOf(size_t part) { return {part % 6, kPalette[part % std::size(kPalette)]}; }

std::string MarkSvg(const Mark& mark, double x, double y) {
  const double r = MarkSize;
  auto point = [](double px, double py) { return Number(px) + "," + Number(py); };
  const std::string fill = " fill=\"" + mark.colour + "\"/>";
  switch (mark.shape) {
    case 0: return "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(r) + "\"" + fill;
    case 1:
      return "<rect x=\"" + Number(x - r) + "\" y=\"" + Number(y - r) + "\" width=\"" + Number(2 * r) + "\" height=\"" +
             Number(2 * r) + "\"" + fill;
    case 2: return "<polygon points=\"" + point(x, y - r) + " " + point(x + r, y + r) + " " + point(x - r, y + r) + "\"" + fill;
    case 3:
      return "<polygon points=\"" + point(x, y - r) + " " + point(x + r, y) + " " + point(x, y + r) + " " + point(x - r, y) +
             "\"" + fill;
    case 4: return "<polygon points=\"" + point(x - r, y - r) + " " + point(x + r, y - r) + " " + point(x, y + r) + "\"" + fill;
    default:
      return "<path stroke-linecap=\"round\" d=\"M " + point(x - r, y - r) + " L " + point(x + r, y + r) + " M " + point(x + r, y - r) + " L " +
             point(x - r, y + r) + "\" stroke=\"" + mark.colour + "\" stroke-width=\"2\"/>";
  }
}

std::string PartName(const API_ObjectType& object) {
  const LibPart* part = TheLibraryParts().Find(object.libInd);
  return part ? part->name.ToUtf8() : "(library part " + std::to_string(object.libInd) + ")";
}

// The longest of 1, 2 or 5 times a power of ten that is at most a quarter of the span.
double ScaleLength(double span) {
  const double power = std::pow(10.0, std::floor(std::log10(span / 4)));
  for (double step : {5.0, 2.0})
    if (step * power <= span / 4) return step * power;
  return power;
}

// The scale bar at the plan's bottom left and the north arrow at its bottom right.
std::string Footer(const View& view) {
  if (view.b.Empty()) return "";
  const double length = ScaleLength(std::max(view.b.maxX - view.b.minX, view.b.maxY - view.b.minY));
  const double y = Margin + view.height + 30, right = Margin + length * view.k;
  char label[32];
  std::snprintf(label, sizeof label, "%g m", length);
  std::string svg = "<g class=\"scale-bar\" stroke=\"black\" font-family=\"sans-serif\" font-size=\"12\">";
  svg += "<path fill=\"none\" d=\"M " + Number(Margin) + "," + Number(y - 6) + " V " + Number(y) + " H " + Number(right) +
         " V " + Number(y - 6) + "\"/>";
  svg += "<text x=\"" + Number((Margin + right) / 2) + "\" y=\"" + Number(y - 10) +
         "\" text-anchor=\"middle\" stroke=\"none\">" + label + "</text></g>\n";
  const double x = Margin + std::max(view.width, 40.0) - 10;
  svg += "<g class=\"north-arrow\" font-family=\"sans-serif\" font-size=\"12\"><polygon points=\"" + Number(x) + "," +
         Number(y - 28) + " " + Number(x + 6) + "," + Number(y) + " " + Number(x) + "," + Number(y - 6) + " " +
         Number(x - 6) + "," + Number(y) + "\" fill=\"black\"/><text x=\"" + Number(x - 18) + "\" y=\"" + Number(y - 8) +
         "\">N</text></g>\n";
  return svg;
}

std::string LayerName(const API_Elem_Head& head) {
  auto layer = TheAttributes().layers.find(head.layer.ToInt32());
  return layer == TheAttributes().layers.end() ? "(layer " + std::to_string(head.layer.ToInt32()) + ")"
                                               : layer->second;
}

// Layers and library parts in the order their first element was made, with their counts.
struct Legend {
  std::vector<std::string> order, partOrder;
  std::map<std::string, std::pair<std::string, int>> layers;  // colour and element count
  std::map<std::string, std::pair<Mark, int>> parts;          // mark and object count
};

Legend LegendOf(const StoredElements& elements) {
  Legend legend;
  for (const StoredElement& e : elements) {
    const std::string name = LayerName(e.element.header);
    auto [it, added] = legend.layers.try_emplace(name, kPalette[legend.order.size() % std::size(kPalette)], 0);
    if (added) legend.order.push_back(name);
    ++it->second.second;
    if (e.element.header.typeID != API_ObjectID) continue;
    const std::string part = PartName(e.element.object);
    auto [mark, first] = legend.parts.try_emplace(part, MarkOf(legend.partOrder.size()), 0);
    if (first) legend.partOrder.push_back(part);
    ++mark->second.second;
  }
  return legend;
}

// The legend is counted first, so that the picture's size is known before its first shape; the
// shapes then go out one by one.
void WritePlan(std::ostream& svg) {
  const StoredElements& elements = TheElements().All();
  Bounds bounds;
  for (const StoredElement& e : elements) AddBounds(e, bounds);
  const View view(bounds);
  Legend legend = LegendOf(elements);
  const std::vector<std::string>& order = legend.order;
  const std::vector<std::string>& partOrder = legend.partOrder;

  const double legendX = Margin * 2 + view.width;
  const double width = legendX + LegendWidth;
  const double legendRows = double(order.size() + 1 + (partOrder.empty() ? 0 : partOrder.size() + 2));
  const double height = std::max(view.height + 2 * Margin + (bounds.Empty() ? 0 : FooterHeight),
                                 Margin * 2 + LegendRow * legendRows);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width) << "\" height=\"" << Number(height)
      << "\" viewBox=\"0 0 " << Number(width) << " " << Number(height) << "\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<g stroke-width=\"1\">\n";
  for (const StoredElement& e : elements) {
    if (e.element.header.typeID == API_ObjectID) {
      const std::string part = PartName(e.element.object);
      svg << "  <g><title>" << Escaped(part) << "</title>"
          << MarkSvg(legend.parts[part].first, view.PixelX(e.element.object.pos.x), view.PixelY(e.element.object.pos.y))
          << "</g>\n";
      continue;
    }
    svg << "  " << Shape(e, view, legend.layers[LayerName(e.element.header)].first) << "\n";
  }
  svg << "</g>\n" << Footer(view);
  svg << "<g font-family=\"sans-serif\" font-size=\"12\">\n";
  svg << "  <text x=\"" << Number(legendX) << "\" y=\"" << Number(Margin + 12) << "\">"
      << (order.empty() ? std::string("No elements") : "Layers (" + std::to_string(elements.size()) + " elements)")
      << "</text>\n";
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& [colour, count] = legend.layers[order[i]];
    const double y = Margin + LegendRow * double(i + 1);
    svg << "  <rect x=\"" << Number(legendX) << "\" y=\"" << Number(y + 3) << "\" width=\"12\" height=\"12\" fill=\""
        << colour << "\"/><text x=\"" << Number(legendX + 18) << "\" y=\"" << Number(y + 14) << "\">"
        << Escaped(order[i]) << " (" << count << ")</text>\n";
  }
  if (!partOrder.empty()) {
    double y = Margin + LegendRow * double(order.size() + 2);
    int objects = 0;
    for (const auto& part : legend.parts) objects += part.second.second;
    svg << "  <text x=\"" << Number(legendX) << "\" y=\"" << Number(y + 12) << "\">Objects by library part ("
        << objects << ")</text>\n";
    for (const std::string& part : partOrder) {
      y += LegendRow;
      const auto& [mark, count] = legend.parts[part];
      svg << "  <g class=\"part\">" << MarkSvg(mark, legendX + 6, y + 9) << "<text x=\"" << Number(legendX + 18)
          << "\" y=\"" << Number(y + 14) << "\">" << Escaped(part) << " (" << count << ")</text></g>\n";
    }
  }
  svg << "</g>\n</svg>\n";
}

}  // namespace

std::string PlanSvg() {
  std::ostringstream svg;
  WritePlan(svg);
  return svg.str();
}

bool WritePlanSvg(const std::string& path, std::string* error) {
  std::ofstream out;
  // Written as the project is walked, through a buffer of its own rather than a whole text first.
  std::vector<char> buffer(1 << 16);
  out.rdbuf()->pubsetbuf(buffer.data(), std::streamsize(buffer.size()));
  out.open(path, std::ios::binary | std::ios::trunc);
  if (out) WritePlan(out);
  out.close();
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace sim
