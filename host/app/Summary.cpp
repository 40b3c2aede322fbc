/*
 * Prints a session's result as text and makes the one-line outcome of an import. PrintSummary
 * takes the project's JSON once and hands it to PrintMenus, PrintShown and PrintModel in turn, so
 * that these sections describe the same state; ImportOutcomeLine counts straight from the
 * simulator's stores instead. Both list the files they find in the output folder, so they belong
 * after the project and its pictures are written.
 */
#include "Summary.hpp"

#include <cstdio>
#include <filesystem>
#include <map>

#include "sim/Checker.hpp"
#include "sim/Elements.hpp"
#include "sim/GdlChecker.hpp"
#include "sim/Host.hpp"

namespace {

// A string comes without its JSON quotes. Other values come as JSON text, so null prints as "null"
// where get<std::string>() would throw.
std::string Text(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The files of the project that are in the folder, in writing order.
std::string WrittenFiles(const std::string& out) {
  std::string written;
  for (const char* file : {"project.json", "report.txt", "plan.svg", "scene.obj", "view.png"})
    if (std::filesystem::exists(std::filesystem::path(out) / file)) written += (written.empty() ? "" : ", ") + std::string(file);
  return written;
}

// Zero takes the plural: "0 elements", "1 element", "2 elements".
std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void PrintMenus(const nlohmann::json& project) {
  std::printf("Menu items:\n");
  for (const auto& menu : project["menus"]) {
    std::string item = menu["item"];
    // The item's text is cut at its first '^': "Save^x" prints as "Save". Without one, find()
    // gives npos and substr() keeps the whole text.
    std::printf("  %s > %s %s\n", Text(menu["title"]).c_str(), PaddedToColumns(item.substr(0, item.find('^')), 22).c_str(),
                Text(menu["prompt"]).c_str());
  }
}

void PrintShown(const nlohmann::json& project) {
  std::printf("Dialogs, choosers and alerts shown:\n");
  for (const auto& shown : project["dialogs"]) {
    // Only modal entries are read for an id and the item that closed them; other kinds are printed
    // as choosers, where a null choice means cancelled.
    if (shown["kind"] == "modal")
      std::printf("  dialog %d \"%s\", closed by item %d\n", shown["id"].get<int>(), Text(shown["title"]).c_str(),
                  shown["closed_by"].get<int>());
    else
      std::printf("  %s chooser: %s\n", Text(shown["kind"]).c_str(),
                  shown["chosen"].is_null() ? "cancelled" : Text(shown["chosen"]).c_str());
  }
  for (const auto& alert : project["alerts"])
    std::printf("  alert \"%s\", answered %d\n", Text(alert["title"]).c_str(), alert["answer"].get<int>());
  for (const auto& opened : project["opened"]) std::printf("  opened %s\n", Text(opened).c_str());
}

void PrintModel(const nlohmann::json& project) {
  std::printf("Undo steps:\n");
  for (const auto& step : project["undo_steps"])
    std::printf("  \"%s\": %zu elements, result %d\n", Text(step["title"]).c_str(), step["elements"].size(),
                step["result"].get<int>());
  // The maps sort by name, so the counts print in the same order whatever the order of the
  // elements. A name met for the first time starts at 0.
  std::map<std::string, int> byType, byLayer;
  for (const auto& element : project["elements"]) {
    ++byType[Text(element["type"])];
    ++byLayer[Text(element["layer"])];
  }
  std::printf("Elements: %zu\n", project["elements"].size());
  for (const auto& [type, count] : byType) std::printf("  %s %d\n", PaddedToColumns(type, 10).c_str(), count);
  std::printf("Layers of the elements:\n");
  for (const auto& [layer, count] : byLayer) std::printf("  %s %d\n", PaddedToColumns(layer, 24).c_str(), count);
  for (const auto& element : project["elements"]) {
    // `element` is const, and operator[] on a const object needs the key to exist. The library
    // part may be left out, so it goes through value(), which then gives an empty name.
    if (element["type"] == "Object")
      std::printf("Object \"%s\" on layer \"%s\"\n", Text(element.value("library_part", "")).c_str(),
                  Text(element["layer"]).c_str());
  }
  std::printf("Active libraries:\n");
  for (const auto& library : project["libraries"]) std::printf("  %s (%s)\n", Text(library["path"]).c_str(),
                                                                Text(library["type"]).c_str());
  // What the import made besides elements: pictures and materials.
  for (const auto& part : project["library_parts"]) {
    if (part["type"] == 11) std::printf("Library picture \"%s\"\n", Text(part["name"]).c_str());
  }
  for (const auto& material : project["attributes"]["materials"]) {
    const nlohmann::json& texture = material["texture"];
    // A material whose texture has no file name is passed over, and its sizes are never read.
    if (texture["file"].is_string())
      std::printf("Material %d \"%s\": texture %s, %g x %g m\n", material["index"].get<int>(),
                  Text(material["name"]).c_str(), Text(texture["file"]).c_str(), texture["x_size"].get<double>(),
                  texture["y_size"].get<double>());
  }
  const nlohmann::json& geo = project["geolocation"];
  // is_object() comes first because value() throws on anything else, null included. A geolocation
  // with no writes counted is not printed.
  if (geo.is_object() && geo.value("writes", 0) > 0)
    std::printf("Geolocation: latitude %.7f, longitude %.7f, %s, heights %s, %s zone %s\n",
                geo["latitude"].get<double>(), geo["longitude"].get<double>(), Text(geo["crs_name"]).c_str(),
                Text(geo["vertical_datum"]).c_str(), Text(geo["map_projection"]).c_str(),
                Text(geo["map_zone"]).c_str());
}

}  // namespace

// Used in place of printf's own width, which counts bytes. "Høyde" is 6 bytes but 5 characters, so
// padding to 10 adds 5 spaces here, where "%-10s" would add 4 and shift the next column.
std::string PaddedToColumns(const std::string& text, size_t columns) {
  size_t characters = 0;
  // Every byte but a UTF-8 continuation byte begins a character.
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  // Text that is already wide enough is returned whole, never cut. The test also keeps the
  // unsigned subtraction from wrapping to a huge count.
  return characters >= columns ? text : text + std::string(columns - characters, ' ');
}

std::string ImportOutcomeLine(const std::string& out) {
  const size_t violations = sim::TheViolations().size(), gdlErrors = sim::TheGdlErrors().size();
  // With two files, two elements, one report line and one GDL error this reads "hostsim: wrote out
  // (project.json, plan.svg): 2 elements, 1 report line, no contract violations, 1 GDL error".
  std::string line = "hostsim: wrote " + out + " (" + WrittenFiles(out) + "): " +
                     Counted(sim::TheElements().All().size(), "element", "elements") + ", " +
                     Counted(sim::TheOutput().report.size(), "report line", "report lines") + ", ";
  line += violations == 0 ? "no contract violations" : Counted(violations, "contract violation", "contract violations");
  line += ", ";
  line += gdlErrors == 0 ? "no GDL errors" : Counted(gdlErrors, "GDL error", "GDL errors");
  return line;
}

void PrintSummary(const std::string& out) {
  nlohmann::json project = sim::ProjectJson();
  std::printf("Add-on: %s\n", Text(project["addon"]["name"]).c_str());
  PrintMenus(project);
  PrintShown(project);
  PrintModel(project);
  std::printf("Report window:\n");
  for (const auto& line : project["report"]) std::printf("  %s\n", Text(line).c_str());
  std::printf("Project written to %s (%s)\n", out.c_str(), WrittenFiles(out).c_str());
}
