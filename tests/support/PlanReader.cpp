/*
 * Takes the SVG apart by plain text search, not with an XML parser. PlanObjects cuts it into
 * groups, and the drawn part of each is what the other functions search. They expect the attribute
 * they are asked for to be there.
 */
#include "support/PlanReader.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

std::vector<std::pair<std::string, std::string>> PlanObjects(const std::string& svg) {
  std::vector<std::pair<std::string, std::string>> objects;
  for (size_t at = svg.find("<g><title>"); at != std::string::npos; at = svg.find("<g><title>", at + 1)) {
    // 10 is the length of `<g><title>`, and the 8 below that of `</title>`.
    const size_t name = at + 10, end = svg.find("</title>", name);
    objects.push_back({svg.substr(name, end - name), svg.substr(end + 8, svg.find("</g>", end) - end - 8)});
  }
  return objects;
}

// The leading blank keeps "x" from matching inside "cx"; the 3 counts that blank, the equals sign
// and the quote.
double Attribute(const std::string& drawn, const std::string& name) {
  return std::stod(drawn.substr(drawn.find(" " + name + "=\"") + name.size() + 3));
}

std::vector<std::pair<double, double>> PixelPoints(const std::string& drawn, const std::string& attribute) {
  const size_t from = drawn.find(" " + attribute + "=\"") + attribute.size() + 3;
  std::string text = drawn.substr(from, drawn.find('"', from) - from);
  // "M1,2L3,4" becomes " 1 2 3 4" and reads as (1, 2) and (3, 4). A closing Z is no number and
  // ends the reading.
  for (char& c : text)
    if (c == ',' || c == 'M' || c == 'L') c = ' ';
  std::istringstream in(text);
  std::vector<std::pair<double, double>> points;
  for (double x, y; in >> x >> y;) points.push_back({x, y});
  return points;
}

std::pair<double, double> MarkCentre(const std::string& mark) {
  if (mark.rfind("<circle", 0) == 0) return {Attribute(mark, "cx"), Attribute(mark, "cy")};
  if (mark.rfind("<rect", 0) == 0)
    return {Attribute(mark, "x") + Attribute(mark, "width") / 2, Attribute(mark, "y") + Attribute(mark, "height") / 2};
  // The middle of the bounding box, not the mean of the points: (0, 0), (4, 0), (0, 2) give (2,
  // 1).
  double low = INFINITY, high = -INFINITY, top = INFINITY, bottom = -INFINITY;
  for (const auto& [x, y] : PixelPoints(mark, mark.rfind("<polygon", 0) == 0 ? "points" : "d"))
    low = std::min(low, x), high = std::max(high, x), top = std::min(top, y), bottom = std::max(bottom, y);
  return {(low + high) / 2, (top + bottom) / 2};
}
