#include "sim/PlanSvg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "sim/Attributes.hpp"
#include "sim/Elements.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/NumberText.hpp"
#include "sim/ObjectBodies.hpp"
#include "sim/PlanOutline.hpp"
#include "sim/Workers.hpp"

namespace sim {
namespace {

constexpr double PlanWidth = 1000;  // pixels of the drawing's longer side
constexpr double Margin = 20;
constexpr double LegendWidth = 260;
constexpr double LegendRow = 18;
constexpr double Pi = 3.141592653589793;
constexpr double FooterHeight = 50;  // below the plan: the scale bar and the north arrow
constexpr double MarkSize = 4;       // half the width of an object's mark
constexpr int Decimals = 2;          // hundredths of a pixel

const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2",
                                "#17becf", "#bcbd22", "#7f7f7f", "#393b79", "#637939", "#843c39", "#7b4173"};

void PutEscaped(TextFile& svg, std::string_view text) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = text[i] == '<' ? "&lt;" : text[i] == '>' ? "&gt;" : text[i] == '&' ? "&amp;" : text[i] == '"' ? "&quot;" : nullptr;
    if (entity == nullptr) continue;
    svg.Put(text.substr(from, i - from), entity);
    from = i + 1;
  }
  svg.Put(text.substr(from));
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
  void Add(const Bounds& other) {
    if (other.Empty()) return;
    Add(other.minX, other.minY);
    Add(other.maxX, other.maxY);
  }
  bool Empty() const { return minX > maxX; }

  double minX = std::numeric_limits<double>::infinity(), maxX = -std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity(), maxY = -std::numeric_limits<double>::infinity();
};

// Model coordinates to pixels, y pointing down. Spans are taken in extended precision, so that
// the widest plan of finite coordinates still has finite pixels.
class View {
public:
  explicit View(const Bounds& b) : b(b) {
    const long double spanX = b.Empty() ? 0 : (long double)b.maxX - b.minX;
    const long double spanY = b.Empty() ? 0 : (long double)b.maxY - b.minY;
    extent = std::max(spanX, spanY);
    k = PlanWidth / (b.Empty() ? 1 : std::max(extent, 1e-9L));
    width = double(spanX * k);
    height = double(spanY * k);
  }
  double PixelX(double x) const { return double(Margin + ((long double)x - b.minX) * k); }
  double PixelY(double y) const { return double(Margin + ((long double)b.maxY - y) * k); }
  double Length(double length) const { return double(length * k); }

  Bounds b;
  long double extent = 0;  // the longer side
  long double k = 1;
  double width = 0, height = 0;
};

// Where each object stands on the plan: the outline of its body in project coordinates, or none
// where it is drawn by its mark at its position. Each building's arrays are read again into a
// body, which is most of the plan's work: the objects are shared out over the output's workers,
// a batch at a time, so that the workers hold no more than one batch of outlines besides these.
class ObjectOutlines {
public:
  // The objects in the order of the project's elements.
  explicit ObjectOutlines(const std::vector<const StoredElement*>& objects) {
    for (size_t from = 0; from < objects.size(); from += Batch)
      AddBatch(objects.data() + from, std::min(Batch, objects.size() - from));
  }
  // The segments of the nth object.
  std::pair<const PlanSegment*, const PlanSegment*> Of(size_t n) const {
    return {segments.data() + (n == 0 ? 0 : ends[n - 1]), segments.data() + ends[n]};
  }

private:
  static constexpr size_t Batch = 1024;

  void AddBatch(const StoredElement* const* objects, size_t count) {
    // A building's arrays, else the body its part's script gives.
    std::vector<std::optional<std::vector<PlanSegment>>> own(count);
    ForEachIndex(count, [&](size_t n) {
      if (const std::vector<GdlTriangle> body = ArrayBody(*objects[n]); !body.empty())
        own[n] = Placed(objects[n]->element.object, OutlineFromAbove(body));
    });
    std::vector<std::pair<const Int32, std::vector<PlanSegment>>*> newParts;
    for (size_t n = 0; n < count; ++n) {
      if (own[n]) continue;
      auto [part, added] = partOutlines.try_emplace(objects[n]->element.object.libInd);
      if (added) newParts.push_back(&*part);
    }
    ForEachIndex(newParts.size(), [&](size_t n) {
      PartBodies bodies;
      if (const PartScript* script = bodies.Of(newParts[n]->first)) newParts[n]->second = OutlineFromAbove(script->body);
    });
    for (size_t n = 0; n < count; ++n) {
      const API_ObjectType& object = objects[n]->element.object;
      const std::vector<PlanSegment> placed = own[n] ? std::move(*own[n]) : Placed(object, partOutlines[object.libInd]);
      own[n].reset();
      segments.insert(segments.end(), placed.begin(), placed.end());
      ends.push_back(segments.size());
    }
  }

  static std::vector<PlanSegment> Placed(const API_ObjectType& object, const std::vector<PlanSegment>& outline) {
    std::vector<PlanSegment> placed;
    placed.reserve(outline.size());
    for (const auto& [a, b] : outline) placed.push_back({PlacedOnPlan(object, a.x, a.y), PlacedOnPlan(object, b.x, b.y)});
    return placed;
  }

  std::map<Int32, std::vector<PlanSegment>> partOutlines;  // in the part's coordinates
  std::vector<PlanSegment> segments;
  std::vector<size_t> ends;
};

void AddBounds(const StoredElement& e, Bounds& bounds) {
  const API_Element& el = e.element;
  switch (el.header.typeID) {
    case API_LineID: bounds.Add(el.line.begC); bounds.Add(el.line.endC); break;
    case API_ArcID: bounds.Add(el.arc.origC, el.arc.r); break;
    case API_CircleID: bounds.Add(el.circle.origC, el.circle.r); break;
    case API_TextID: bounds.Add(el.text.loc); break;
    case API_ObjectID: break;  // by its outline or its position
    case API_MeshID:
    case API_PolyLineID:
      for (size_t i = 1; i < e.coords.size(); ++i) bounds.Add(e.coords[i]);
      break;
    case API_ZombieElemID: break;
  }
}

void PutPoint(TextFile& svg, const View& view, const API_Coord& c) { svg.Put(view.PixelX(c.x), ',', view.PixelY(c.y)); }

void PutPolygonPoints(TextFile& svg, const StoredElement& e, const View& view) {
  for (size_t i = 1; i < e.coords.size(); ++i) {
    if (i > 1) svg.Put(' ');
    PutPoint(svg, view, e.coords[i]);
  }
}

// A mesh's level lines of two coordinates or more, thin over its outline; a large mesh's are
// most of the plan, shared out over the output's workers.
void PutLevelLines(TextFile& svg, const StoredElement& e, const View& view) {
  const auto from = [&e](size_t n) { return n == 0 ? size_t(0) : size_t(e.levelEnds[n - 1]); };
  const auto to = [&e](size_t n) { return std::min(size_t(e.levelEnds[n]), e.levelCoords.size()); };
  svg.PutItems(
      e.levelEnds.size(),
      [&](TextFile& text, size_t n) {
        if (to(n) < from(n) + 2) return;
        text.Put("<polyline class=\"level-line\" points=\"");
        for (size_t i = from(n); i < to(n); ++i) {
          const API_Coord3D& c = e.levelCoords[i].c;
          if (i > from(n)) text.Put(' ');
          PutPoint(text, view, {c.x, c.y});
        }
        text.Put("\" fill=\"none\" stroke=\"#8c7a4a\" stroke-width=\"0.5\"/>");
      },
      [&](size_t n) { return to(n) > from(n) ? 2 * (to(n) - from(n)) : 0; });
}

// Counter-clockwise in the model is clockwise on the screen, whose y points down.
void PutArcPath(TextFile& svg, const API_ArcType& arc, const View& view) {
  double sweep = std::fmod(arc.endAng - arc.begAng, 2 * Pi);
  if (sweep <= 0) sweep += 2 * Pi;
  const API_Coord from = {arc.origC.x + arc.r * std::cos(arc.begAng), arc.origC.y + arc.r * std::sin(arc.begAng)};
  const API_Coord to = {arc.origC.x + arc.r * std::cos(arc.begAng + sweep),
                        arc.origC.y + arc.r * std::sin(arc.begAng + sweep)};
  const double r = view.Length(arc.r);
  svg.Put("M ");
  PutPoint(svg, view, from);
  svg.Put(" A ", r, ' ', r, " 0 ", sweep > Pi ? "1" : "0", " 0 ");
  PutPoint(svg, view, to);
}

void PutMesh(TextFile& svg, const StoredElement& e, const View& view) {
  svg.Put("  <g><polygon points=\"");
  PutPolygonPoints(svg, e, view);
  svg.Put("\" fill=\"#f4f1e8\" stroke=\"#a89f80\"/>");
  PutLevelLines(svg, e, view);
  svg.Put("</g>\n");
}

// A 2D element in its layer's colour.
void PutShape(TextFile& svg, const StoredElement& e, const View& view, std::string_view colour) {
  const API_Element& el = e.element;
  switch (el.header.typeID) {
    case API_LineID:
      svg.Put("  <line x1=\"", view.PixelX(el.line.begC.x), "\" y1=\"", view.PixelY(el.line.begC.y), "\" x2=\"",
              view.PixelX(el.line.endC.x), "\" y2=\"", view.PixelY(el.line.endC.y), "\" fill=\"none\" stroke=\"", colour,
              "\"/>\n");
      break;
    case API_PolyLineID:
      svg.Put("  <polyline points=\"");
      PutPolygonPoints(svg, e, view);
      svg.Put("\" fill=\"none\" stroke=\"", colour, "\"/>\n");
      break;
    case API_ArcID:
      svg.Put("  <path d=\"");
      PutArcPath(svg, el.arc, view);
      svg.Put("\" fill=\"none\" stroke=\"", colour, "\"/>\n");
      break;
    case API_CircleID:
      svg.Put("  <circle cx=\"", view.PixelX(el.circle.origC.x), "\" cy=\"", view.PixelY(el.circle.origC.y), "\" r=\"",
              view.Length(el.circle.r), "\" fill=\"none\" stroke=\"", colour, "\"/>\n");
      break;
    case API_TextID:
      svg.Put("  <text x=\"", view.PixelX(el.text.loc.x), "\" y=\"", view.PixelY(el.text.loc.y), "\" fill=\"", colour,
              "\" font-size=\"10\">");
      PutEscaped(svg, e.text.ToUtf8());
      svg.Put("</text>\n");
      break;
    case API_MeshID:    // below everything, drawn first
    case API_ObjectID:  // above everything, drawn last
    case API_ZombieElemID: break;
  }
}

// Each library part's mark: one of six shapes in one of the palette's colours, no two parts alike
// for the first 42.
struct Mark {
  size_t shape;
  const char* colour;
};
Mark MarkOf(size_t part) { return {part % 6, kPalette[part % std::size(kPalette)]}; }

void PutMark(TextFile& svg, const Mark& mark, double x, double y) {
  const double r = MarkSize;
  const char* const fill = "\" fill=\"";
  switch (mark.shape) {
    case 0: svg.Put("<circle cx=\"", x, "\" cy=\"", y, "\" r=\"", r, fill, mark.colour, "\"/>"); break;
    case 1:
      svg.Put("<rect x=\"", x - r, "\" y=\"", y - r, "\" width=\"", 2 * r, "\" height=\"", 2 * r, fill, mark.colour, "\"/>");
      break;
    case 2:
      svg.Put("<polygon points=\"", x, ',', y - r, ' ', x + r, ',', y + r, ' ', x - r, ',', y + r, fill, mark.colour, "\"/>");
      break;
    case 3:
      svg.Put("<polygon points=\"", x, ',', y - r, ' ', x + r, ',', y, ' ', x, ',', y + r, ' ', x - r, ',', y, fill,
              mark.colour, "\"/>");
      break;
    case 4:
      svg.Put("<polygon points=\"", x - r, ',', y - r, ' ', x + r, ',', y - r, ' ', x, ',', y + r, fill, mark.colour, "\"/>");
      break;
    default:
      svg.Put("<path stroke-linecap=\"round\" d=\"M ", x - r, ',', y - r, " L ", x + r, ',', y + r, " M ", x + r, ',', y - r,
              " L ", x - r, ',', y + r, "\" stroke=\"", mark.colour, "\" stroke-width=\"2\"/>");
  }
}

// The outline as one path, each run of joined segments one stroke.
void PutOutline(TextFile& svg, const View& view, const PlanSegment* from, const PlanSegment* to, const char* colour) {
  svg.Put("<path class=\"outline\" d=\"");
  for (const PlanSegment* s = from; s != to; ++s) {
    const bool joined = s != from && (*s)[0].x == s[-1][1].x && (*s)[0].y == s[-1][1].y;
    if (!joined) {
      svg.Put(s == from ? "M " : " M ");
      PutPoint(svg, view, (*s)[0]);
    }
    svg.Put(" L ");
    PutPoint(svg, view, (*s)[1]);
  }
  svg.Put("\" fill=\"none\" stroke=\"", colour, "\" stroke-width=\"1.5\"/>");
}

std::string PartName(const API_ObjectType& object) {
  const LibPart* part = TheLibraryParts().Find(object.libInd);
  return part ? part->name.ToUtf8() : "(library part " + std::to_string(object.libInd) + ")";
}

// The longest of 1, 2 or 5 times a power of ten that is at most a quarter of the span.
double ScaleLength(long double span) {
  const long double power = std::pow(10.0L, std::floor(std::log10(span / 4)));
  for (long double step : {5.0L, 2.0L})
    if (step * power <= span / 4) return double(step * power);
  return double(power);
}

// The scale bar at the plan's bottom left and the north arrow at its bottom right.
void PutFooter(TextFile& svg, const View& view) {
  if (view.b.Empty()) return;
  const double length = ScaleLength(view.extent);
  const double y = Margin + view.height + 30, right = Margin + view.Length(length);
  char label[32];
  std::snprintf(label, sizeof label, "%g m", length);
  svg.Put("<g class=\"scale-bar\" stroke=\"black\" font-family=\"sans-serif\" font-size=\"12\">");
  svg.Put("<path fill=\"none\" d=\"M ", Margin, ',', y - 6, " V ", y, " H ", right, " V ", y - 6, "\"/>");
  svg.Put("<text x=\"", (Margin + right) / 2, "\" y=\"", y - 10, "\" text-anchor=\"middle\" stroke=\"none\">", label,
          "</text></g>\n");
  const double x = Margin + std::max(view.width, 40.0) - 10;
  svg.Put("<g class=\"north-arrow\" font-family=\"sans-serif\" font-size=\"12\"><polygon points=\"", x, ',', y - 28, ' ',
          x + 6, ',', y, ' ', x, ',', y - 6, ' ', x - 6, ',', y, "\" fill=\"black\"/><text x=\"", x - 18, "\" y=\"", y - 8,
          "\">N</text></g>\n");
}

std::string LayerName(const API_Elem_Head& head) {
  auto layer = TheAttributes().layers.find(head.layer.ToInt32());
  return layer == TheAttributes().layers.end() ? "(layer " + std::to_string(head.layer.ToInt32()) + ")"
                                               : layer->second;
}

// Layers and library parts in the order their first element was made, with their counts.
struct Legend {
  std::vector<std::string> order, partOrder;
  std::map<std::string, std::pair<const char*, int>> layers;  // colour and element count
  std::map<std::string, std::pair<Mark, int>> parts;          // mark and object count
  std::map<Int32, const char*> layerColours;                  // by the layer's index
};

Legend LegendOf(const StoredElements& elements) {
  Legend legend;
  // Each layer's and each part's name is looked up once, at its first element.
  std::map<Int32, std::pair<const char*, int>*> layerOf;
  std::map<Int32, std::pair<Mark, int>*> partOf;
  for (const StoredElement& e : elements) {
    auto [layer, newLayer] = layerOf.try_emplace(e.element.header.layer.ToInt32(), nullptr);
    if (newLayer) {
      const std::string name = LayerName(e.element.header);
      auto [it, added] = legend.layers.try_emplace(name, kPalette[legend.order.size() % std::size(kPalette)], 0);
      if (added) legend.order.push_back(name);
      layer->second = &it->second;
      legend.layerColours[layer->first] = it->second.first;
    }
    ++layer->second->second;
    if (e.element.header.typeID != API_ObjectID) continue;
    auto [part, newPart] = partOf.try_emplace(e.element.object.libInd, nullptr);
    if (newPart) {
      const std::string name = PartName(e.element.object);
      auto [mark, first] = legend.parts.try_emplace(name, MarkOf(legend.partOrder.size()), 0);
      if (first) legend.partOrder.push_back(name);
      part->second = &mark->second;
    }
    ++part->second->second;
  }
  return legend;
}

// The bounds of the elements and of the objects' outlines, taken in parts on the output's workers:
// the least and the most of each coordinate come out the same in any order.
Bounds PlanBounds(const StoredElements& elements, const std::vector<const StoredElement*>& objects,
                  const ObjectOutlines& outlines) {
  constexpr size_t Parts = 64;
  std::vector<Bounds> parts(Parts);
  ForEachIndex(Parts, [&](size_t p) {
    for (size_t i = elements.size() * p / Parts; i < elements.size() * (p + 1) / Parts; ++i) AddBounds(elements[i], parts[p]);
    for (size_t n = objects.size() * p / Parts; n < objects.size() * (p + 1) / Parts; ++n) {
      const auto [from, to] = outlines.Of(n);
      for (const PlanSegment* s = from; s != to; ++s) parts[p].Add((*s)[0]), parts[p].Add((*s)[1]);
      if (from == to) parts[p].Add(objects[n]->element.object.pos);
    }
  });
  Bounds bounds;
  for (const Bounds& part : parts) bounds.Add(part);
  return bounds;
}

void PutLegend(TextFile& svg, Legend& legend, double legendX, size_t elements) {
  const std::vector<std::string>& order = legend.order;
  svg.Put("<g font-family=\"sans-serif\" font-size=\"12\">\n");
  svg.Put("  <text x=\"", legendX, "\" y=\"", Margin + 12, "\">");
  if (order.empty())
    svg.Put("No elements");
  else
    svg.Put("Layers (", elements, " elements)");
  svg.Put("</text>\n");
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& [colour, count] = legend.layers[order[i]];
    const double y = Margin + LegendRow * double(i + 1);
    svg.Put("  <rect x=\"", legendX, "\" y=\"", y + 3, "\" width=\"12\" height=\"12\" fill=\"", colour, "\"/><text x=\"",
            legendX + 18, "\" y=\"", y + 14, "\">");
    PutEscaped(svg, order[i]);
    svg.Put(" (", count, ")</text>\n");
  }
  if (!legend.partOrder.empty()) {
    double y = Margin + LegendRow * double(order.size() + 2);
    int objects = 0;
    for (const auto& part : legend.parts) objects += part.second.second;
    svg.Put("  <text x=\"", legendX, "\" y=\"", y + 12, "\">Objects by library part (", objects, ")</text>\n");
    for (const std::string& part : legend.partOrder) {
      y += LegendRow;
      const auto& [mark, count] = legend.parts[part];
      svg.Put("  <g class=\"part\">");
      PutMark(svg, mark, legendX + 6, y + 9);
      svg.Put("<text x=\"", legendX + 18, "\" y=\"", y + 14, "\">");
      PutEscaped(svg, part);
      svg.Put(" (", count, ")</text></g>\n");
    }
  }
  svg.Put("</g>\n");
}

// The objects' outlines and the legend are made first, so that the picture's size is known
// before its first shape; the shapes then go out one by one: meshes, 2D elements, objects.
void WritePlan(TextFile& svg) {
  const StoredElements& elements = TheElements().All();
  std::vector<const StoredElement*> placedObjects;
  for (const StoredElement& e : elements)
    if (e.element.header.typeID == API_ObjectID) placedObjects.push_back(&e);
  const ObjectOutlines outlines(placedObjects);
  const Bounds bounds = PlanBounds(elements, placedObjects, outlines);
  const View view(bounds);
  Legend legend = LegendOf(elements);

  const double legendX = Margin * 2 + view.width;
  const double width = legendX + LegendWidth;
  const double legendRows =
      double(legend.order.size() + 1 + (legend.partOrder.empty() ? 0 : legend.partOrder.size() + 2));
  const double height = std::max(view.height + 2 * Margin + (bounds.Empty() ? 0 : FooterHeight),
                                 Margin * 2 + LegendRow * legendRows);
  svg.Put("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", width, "\" height=\"", height, "\" viewBox=\"0 0 ", width,
          ' ', height, "\">\n");
  svg.Put("<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<g stroke-width=\"1\">\n");
  for (const StoredElement& e : elements)
    if (e.element.header.typeID == API_MeshID) PutMesh(svg, e, view);
  // The shapes are shared out over the output's workers, which only read the legend.
  const Legend& drawn = legend;
  svg.PutItems(
      elements.size(),
      [&](TextFile& text, size_t i) {
        PutShape(text, elements[i], view, drawn.layerColours.at(elements[i].element.header.layer.ToInt32()));
      },
      [&](size_t i) { return 4 + 2 * elements[i].coords.size(); });
  svg.PutItems(
      placedObjects.size(),
      [&](TextFile& text, size_t n) {
        const API_ObjectType& object = placedObjects[n]->element.object;
        const std::string part = PartName(object);
        const Mark& mark = drawn.parts.at(part).first;
        text.Put("  <g><title>");
        PutEscaped(text, part);
        text.Put("</title>");
        const auto [from, to] = outlines.Of(n);
        if (from != to)
          PutOutline(text, view, from, to, mark.colour);
        else
          PutMark(text, mark, view.PixelX(object.pos.x), view.PixelY(object.pos.y));
        text.Put("</g>\n");
      },
      [&](size_t n) {
        const auto [from, to] = outlines.Of(n);
        return 8 + 4 * size_t(to - from);
      });
  svg.Put("</g>\n");
  PutFooter(svg, view);
  PutLegend(svg, legend, legendX, elements.size());
  svg.Put("</svg>\n");
}

}  // namespace

std::string PlanSvg(std::string* error) {
  TextFile svg("", Decimals);
  WritePlan(svg);
  std::string reason;
  if (!svg.Finish(&reason) && error != nullptr) *error = reason;
  return svg.Take();
}

bool WritePlanSvg(const std::string& path, std::string* error) {
  try {
    TextFile svg(path, Decimals);
    WritePlan(svg);
    return svg.Finish(error);
  } catch (const std::exception& e) {
    // The unfinished file is gone with the writer.
    *error = "cannot write " + path + ": " + e.what();
    return false;
  }
}

}  // namespace sim
