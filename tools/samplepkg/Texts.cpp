/*
 * Turns a finished Site into the text of three package files. Each function only reads the site
 * and returns a string; writing it to disk is left to the caller.
 */
#include "Texts.hpp"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace samplepkg {
namespace {

// Relies on the C locale's decimal point: a decimal comma would split the fields of the tree list.
std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string AreaJson(const Site& site) {
  nlohmann::json ring = nlohmann::json::array();
  // Rounds to whole centimetres, 123.4567 to 123.46.
  for (const Point2& p : site.area) ring.push_back({std::round(p[0] * 100) / 100, std::round(p[1] * 100) / 100});
  // GeoJSON wants the last position to repeat the first, so the 12 corners become 13 positions.
  ring.push_back(ring.front());
  nlohmann::json area = {{"type", "Polygon"}, {"coordinates", nlohmann::json::array({ring})}};
  return area.dump() + "\n";
}

std::string LocalOriginText(const Site& site) {
  // The non-ASCII letters are written as UTF-8 bytes. A hex escape runs on through following hex
  // digits, so the next letter must not be a to f.
  std::string text = "\xEF\xBB\xBFLokalt nullpunkt for prosjektet\r\n";
  text += "Koordinatsystem: EUREF89 UTM sone 32\r\n";
  text += "Nord: " + Fixed(site.north, 3) + "\r\n";
  text += "\xC3\x98st: " + Fixed(site.east, 3) + "\r\n";
  text += "Globalt nullpunkt nord: " + Fixed(site.north, 3) + "\r\n";
  text += "Globalt nullpunkt \xC3\xB8st: " + Fixed(site.east, 3) + "\r\n";
  text += "Global lat: " + Fixed(site.latitude, 7) + "\r\n";
  text += "Global lon: " + Fixed(site.longitude, 7) + "\r\n";
  text += "H\xC3\xB8ydesystem: NN2000\r\n";
  text += "Kartprojeksjon: UTM\r\n";
  text += "Sone: 32\r\n";
  return text;
}

std::string TreeListCsv(const Site& site) {
  // Indexed by the tree's type, which runs from 1 to 4, so index 0 only fills the gap.
  const char* const names[] = {"", "furu", "gran", "bjork", "eik"};
  const char* const sizes[] = {"liten", "middels", "stor"};
  std::string text = "x,y,z,tre_diameter,tre_hoyde,tre_st\xC3\xB8rrelse,tre_type,tre_type_tekst\r\n";
  for (size_t i = 0; i < site.trees.size(); ++i) {
    const Tree& t = site.trees[i];
    // The limits belong to the larger class: 7.9 m is "liten", 8 m "middels" and 16 m "stor".
    const int size = t.height < 8 ? 0 : t.height < 16 ? 1 : 2;
    text += Fixed(t.x, 2) + "," + Fixed(t.y, 2) + "," + Fixed(t.z, 2) + "," + Fixed(t.diameter, 2) + "," +
            Fixed(t.height, 1) + "," + sizes[size] + "," + std::to_string(t.type) + "," + names[t.type] + "\r\n";
    // A surveyed tree whose height was never measured, as real lists have.
    if (i == 0) text += Fixed(t.x + 1, 2) + "," + Fixed(t.y, 2) + "," + Fixed(t.z, 2) + ",0.30,ukjent,liten,1,furu\r\n";
  }
  return text;
}

}  // namespace samplepkg
