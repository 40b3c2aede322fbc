// Packages with one value that no map can hold, each imported end to end as `hostsim import`
// does it: the report names the value, and the project holds no coordinate, length, height or
// geolocation past the bound, nor a number of that kind in the scripts the add-on wrote.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ImportSession.hpp"
#include "readers/MapValue.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/StdoutSilenced.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The package generator and the Site of each test are both given these two values. That is why the
// site's coordinates and tree count agree with the generated files, and why the spoils can search
// for them as text. Changing the value for only one of them would break the replacements and the
// expected numbers.
constexpr uint32_t Seed = 2024;
constexpr int Size = 1;

// The package as the generator wrote it, before it is zipped.
class UnpackedPackage {
public:
  UnpackedPackage(const std::string& models, const samplepkg::Site& site) : models(models), site(site) {}

  std::string Path(const std::string& relative) const { return models + "/" + relative; }
  // The first `from` of the file becomes `to`; a fixture that no longer holds it fails the row.
  void ReplaceOnce(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text = ReadFile(Path(relative));
    // Only the first hit is changed, so the searched text has to include enough of its label to
    // reach the right line.
    const size_t at = text.find(from);
    if (at == std::string::npos) {
      ADD_FAILURE() << relative << " holds no \"" << from << "\"";
      return;
    }
    WriteFile(Path(relative), text.replace(at, from.size(), to));
  }
  // One cell of a comma-separated file of CRLF lines; line 0 is the header.
  void SetCsvCell(const std::string& relative, size_t line, size_t column, const std::string& value) const {
    std::vector<std::string> lines;
    std::string text = ReadFile(Path(relative));
    // Splits at each CRLF. With "a\r\nb\r\n" the start moves from 0 to 3 to 6, which is the end of
    // the text, so the closing line break adds no empty line. A last line without a break is taken
    // up to the end.
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end == std::string::npos ? text.size() : end + 2;
    }
    // A failed assertion returns from this helper alone; the check around the spoil in
    // ImportSpoiled then stops the row.
    ASSERT_LT(line, lines.size());
    std::vector<std::string> cells;
    std::stringstream row(lines[line]);
    // Cells are cut at each comma, with no regard to quotes.
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    ASSERT_LT(column, cells.size());
    cells[column] = value;
    lines[line].clear();
    // Puts the comma before each cell but the first, so no comma is added at the end of the line.
    for (size_t k = 0; k < cells.size(); ++k) lines[line] += (k == 0 ? "" : ",") + cells[k];
    std::string joined;
    // Each line gets its CRLF back, the last one included.
    for (const std::string& l : lines) joined += l + "\r\n";
    WriteFile(Path(relative), joined);
  }
  void EditJson(const std::string& relative, const std::function<void(json&)>& edit) const {
    // The file is parsed and written out again, so its layout is not kept: the result is compact
    // and the keys are in sorted order. Only the values matter to the reader.
    json value = json::parse(ReadFile(Path(relative)));
    edit(value);
    WriteFile(Path(relative), value.dump());
  }
  void Rename(const std::string& from, const std::string& to) const { fs::rename(Path(from), Path(to)); }
  // Every vertex of the 3DS model goes through `edit` with its number in the model, in place.
  void EditVertices(const std::string& relative, const std::function<void(size_t, float*)>& edit) const {
    std::string bytes = ReadFile(Path(relative));
    // Counts on through all meshes of the model, so an edit can pick a single vertex by its
    // number. The edit changes floats in place and never the length, so the chunk sizes stay
    // right.
    size_t vertex = 0;
    EditChunkVertices(bytes, 0, bytes.size(), edit, &vertex);
    // A walk that met no point array would leave the model unspoiled, so it fails the row.
    ASSERT_GT(vertex, 0u) << relative << " holds no vertex";
    WriteFile(Path(relative), bytes);
  }
  // The value of the first group `code` after the first `after` of the drawing becomes `value`.
  void SetDxfValue(const std::string& relative, const std::string& after, int code, const std::string& value) const {
    std::string text = ReadFile(Path(relative));
    // A DXF group is its code on one line and its value on the next. The leading line break makes
    // the code match a whole line: a search for 10 does not stop at the end of 210.
    const std::string group = "\r\n" + std::to_string(code) + "\r\n";
    const size_t from = text.find(after);
    // When the starting text is not found, the missing position is carried over, so one check
    // below covers both failures.
    const size_t at = from == std::string::npos ? from : text.find(group, from);
    if (at == std::string::npos) {
      ADD_FAILURE() << relative << " holds no group " << code << " after \"" << after << "\"";
      return;
    }
    // The value is what stands between the code's line break and the next one; just that stretch
    // is replaced, and it may change in length.
    const size_t begin = at + group.size(), end = text.find("\r\n", begin);
    WriteFile(Path(relative), text.replace(begin, end - begin, value));
  }

  const std::string models;  // the "3D-modell" folder
  // A reference, so the caller's site has to outlive this object.
  const samplepkg::Site& site;

private:
  // The chunks from `from` to `to`: the main, editor, object and mesh chunks are walked into, a
  // point array's floats edited.
  static void EditChunkVertices(std::string& bytes, size_t from, size_t to,
                                const std::function<void(size_t, float*)>& edit, size_t* vertex) {
    // A chunk starts with a header of 6 bytes, a 2-byte id and a 4-byte size, and the size counts
    // the header too. Fewer than 6 bytes left means no further chunk.
    while (from + 6 <= to) {
      uint16_t id;
      uint32_t size;
      // The numbers are copied as they lie in the file, in little-endian order, and copying avoids
      // reading them from unaligned addresses.
      std::memcpy(&id, &bytes[from], 2);
      std::memcpy(&size, &bytes[from + 2], 4);
      // A size below 6 is taken as 6 so that the loop moves on, and a chunk that claims to be
      // longer than its parent is cut at the parent's end.
      const size_t end = std::min(to, from + std::max<size_t>(size, 6));
      size_t body = from + 6;
      // The name ends with a zero byte, and the object's inner chunks begin right after it.
      if (id == 0x4000) body = bytes.find('\0', body) + 1;  // after the object's name
      if (id == 0x4D4D || id == 0x3D3D || id == 0x4000 || id == 0x4100) {
        EditChunkVertices(bytes, body, end, edit, vertex);
      } else if (id == 0x4110) {
        uint16_t count;
        std::memcpy(&count, &bytes[body], 2);
        // The count is not trusted beyond the chunk: a point is edited only if its 12 bytes end
        // within it. Three points take 2 + 36 bytes after the header, so the last one ends exactly
        // at the end of a 44-byte chunk.
        for (size_t k = 0; k < count && body + 2 + 12 * (k + 1) <= end; ++k) {
          float xyz[3];
          std::memcpy(xyz, &bytes[body + 2 + 12 * k], 12);
          // The counter is shared by pointer with the outer calls, so numbering does not start
          // again in the next mesh.
          edit((*vertex)++, xyz);
          std::memcpy(&bytes[body + 2 + 12 * k], xyz, 12);
        }
      }
      // Goes to the next chunk by the size in the header, which also passes over ids that are not
      // handled here.
      from = end;
    }
  }

};

// One row: the sample package with one value spoiled. A spoil may rewrite any file at Path(), a
// model with the 3DS writer or the drawing with the DXF writer as well as the texts.
struct BadValueCase {
  // Becomes part of the test's name, so it has to be unique in the table.
  const char* name;
  // Runs on the unpacked folder, before it is zipped.
  std::function<void(const UnpackedPackage&)> spoil;
  // An empty list asks for no message; it does not demand an empty report.
  std::vector<std::string> reported;  // each the part of a line of the report window
  // What else the row holds of the project afterwards; may be null.
  std::function<void(const json& project, const samplepkg::Site& site)> check = nullptr;
};

// GoogleTest finds this function by the argument's type and prints the row's name where it would
// otherwise print the raw bytes of the structure.
void PrintTo(const BadValueCase& c, std::ostream* out) { *out << c.name; }

// Every number of the project.json value that no map can hold, by where it stands. Result codes
// and the host's own findings are no lengths: the host's findings fail the test by themselves.
void FindUnmappable(const json& value, const std::string& where, std::vector<std::string>* found) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      // These keys are skipped at any depth, together with all that lies below them.
      if (key == "result" || key == "code" || key == "contract_violations" || key == "gdl_errors") continue;
      // The path grows with each level, so a finding names its place, in the form
      // .geolocation.eastings = 1e+300.
      FindUnmappable(member, where + "." + key, found);
    }
  } else if (value.is_array()) {
    for (size_t k = 0; k < value.size(); ++k) FindUnmappable(value[k], where + "[" + std::to_string(k) + "]", found);
  } else if (value.is_number() && !IsMapValue(value.get<double>())) {
    // Integers are tested as well, after conversion to double.
    found->push_back(where + " = " + value.dump());
  }
}

// The numbers and the infinities and NaNs of the scripts the add-on wrote into the embedded
// library that no map can hold, by part and section.
std::vector<std::string> UnmappableInScripts(const json& project) {
  // The first group takes the character before the number and refuses letters, digits, underscores
  // and dots, so the 3 in a name like part_3 is no number. The second group is the number itself.
  // In "1,2" the comma belongs to the second match, so neighbouring numbers are both found.
  static const std::regex number(R"((^|[^A-Za-z0-9_.])([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?))");
  // The word boundaries keep words such as "info" from counting as an infinity.
  static const std::regex unbounded(R"(\b(nan|inf|infinity)\b)", std::regex::icase);
  std::vector<std::string> found;
  for (const json& part : project["library_parts"]) {
    // Parts without listed sections and parts of other libraries are passed over, since the add-on
    // wrote only those in the embedded library.
    if (!part.contains("sections") || part["library"].get<std::string>().find("Embedded Library") == std::string::npos)
      continue;
    for (const json& section : part["sections"]) {
      // The scripts; the part's parameters stand in project.json already.
      if (!section.get<std::string>().ends_with(".gdl")) continue;
      const std::string script = ReadFile(part["folder"].get<std::string>() + "/" + section.get<std::string>());
      const std::string where = part["name"].get<std::string>() + "/" + section.get<std::string>();
      for (auto it = std::sregex_iterator(script.begin(), script.end(), number); it != std::sregex_iterator(); ++it) {
        // The number is the second group; the whole match may begin with the character before it.
        if (!IsMapValue(std::stod((*it)[2].str()))) found.push_back(where + ": " + (*it)[2].str());
      }
      // Added once for each script, however many such words it holds.
      if (std::regex_search(script, unbounded)) found.push_back(where + ": an infinity or a NaN");
    }
  }
  return found;
}

// The macro's value of `name` ("Tundrel_X"), as its master script states it.
double MacroValue(const json& project, const std::string& name) {
  for (const json& part : project["library_parts"]) {
    // Only the georeference macro states these values.
    if (part["name"] != "Tundrel_XYZ") continue;
    const std::string script = ReadFile(part["folder"].get<std::string>() + "/1DSC.gdl");
    // The equals sign is part of the search, so a longer name that begins the same way is not
    // taken for this one.
    const size_t at = script.find(name + " = ");
    // Skips the name and the three characters of " = ", so for Tundrel_X reading starts 12
    // characters on. The conversion stops at the first character that is not part of the number.
    if (at != std::string::npos) return std::stod(script.substr(at + name.size() + 3));
  }
  ADD_FAILURE() << "no " << name << " in the georeference macro";
  // NaN is equal to nothing, so the caller's comparison fails as well.
  return NAN;
}

size_t Trees(const json& project) {
  size_t trees = 0;
  for (const json& element : project["elements"]) {
    // Elements without a library part give an empty text here and do not count.
    const std::string part = element.value("library_part", "");
    // Adds 1 for a part like Tundrel_Oak_Tree and 0 for Tundrel_Building. The length is tested
    // before 5 is subtracted, as an unsigned size would wrap around.
    trees += part.rfind("Tundrel_", 0) == 0 && part.size() > 5 && part.compare(part.size() - 5, 5, "_Tree") == 0;
  }
  return trees;
}

const char* const TreeList = "Vegetasjon/Vegetasjon.csv";
const char* const Drawing = "Basiskart/Alle data.dxf";
const char* const Terrain = "3ds/Terreng.3ds";
// Shared by the two rows that spoil exactly one vertex, hence the count of 1. The text starts in
// the middle of the line because the path before it differs from run to run.
const std::string TerrainOffMap =
    "Terreng.3ds) has 1 vertices that are not coordinates a map can hold; the terrain mesh leaves them out";

size_t Meshes(const json& project) {
  return size_t(std::count_if(project["elements"].begin(), project["elements"].end(),
                              [](const json& e) { return e["type"] == "Mesh"; }));
}
// The drawing's one line for each of the two that read it.
const std::vector<std::string> OneEntityLeftOut = {
    "Alle data.dxf): 1 entities with a coordinate, length or angle that no map can hold were left out of the base map.",
    "Alle data.dxf): 1 entities with a coordinate, length or angle that no map can hold were left out of the terrain."};
const char* const OriginFile = "Lokalt nullpunkt.txt";
// Counted from 0; the diameter is in column 3, just before it.
constexpr size_t HeightColumn = 4;

// The sample's list holds one unreadable row of its own beside the spoiled one.
void OneTreeFewer(const json& project, const samplepkg::Site& site) { EXPECT_EQ(Trees(project), site.trees.size() - 1); }

// Three decimals, as the generator writes the coordinates in the origin file: 6643000 becomes
// "6643000.000". With any other format ReplaceOnce would not find the value.
std::string Fixed3(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

const std::vector<BadValueCase>& Cases() {
  static const std::vector<BadValueCase> cases = {
      {"area_point_at_1e300",
       [](const UnpackedPackage& p) { p.EditJson("Area.json", [](json& area) { area["coordinates"][0][2][0] = 1e300; }); },
       {"Area.json) holds a point that no map can hold (point 3 of the ring): the models' extent is used."}},
      {"area_point_past_the_bound",
       [](const UnpackedPackage& p) {
         // No huge number like the 1e300 above, and negative: the bound holds on both sides of
         // zero.
         p.EditJson("Area.json", [](json& area) { area["coordinates"][0][0][1] = -100000000.5; });
       },
       {"holds a point that no map can hold (point 1 of the ring)"}},
      {"tree_height_1e300", [](const UnpackedPackage& p) { p.SetCsvCell(TreeList, 1, HeightColumn, "1e300"); },
       {"Error: tree list row 2: the height 1e+300 is not a value a map can hold: the tree is not placed"},
       OneTreeFewer},
      {"tree_x_minus_1e300", [](const UnpackedPackage& p) { p.SetCsvCell(TreeList, 3, 0, "-1e300"); },
       {"Error: tree list row 4: the x -1e+300 is not a value a map can hold: the tree is not placed"}, OneTreeFewer},
      {"tree_diameter_below_zero", [](const UnpackedPackage& p) { p.SetCsvCell(TreeList, 1, 3, "-0.4"); },
       {"Error: tree list row 2: the diameter -0.4 is below zero: the tree is not placed"}, OneTreeFewer},
      {"tree_height_below_zero", [](const UnpackedPackage& p) { p.SetCsvCell(TreeList, 1, HeightColumn, "-3"); },
       {"Error: tree list row 2: the height -3 is below zero: the tree is not placed"}, OneTreeFewer},
      {"tree_height_of_0_is_placed", [](const UnpackedPackage& p) { p.SetCsvCell(TreeList, 1, HeightColumn, "0"); }, {},
       [](const json& project, const samplepkg::Site& site) { EXPECT_EQ(Trees(project), site.trees.size()); }},
      {"origin_east_1e300",
       [](const UnpackedPackage& p) {
         // The label is searched together with the number, because the same coordinate appears in
         // the file under another label too.
         p.ReplaceOnce(OriginFile, "Globalt nullpunkt \xC3\xB8st: " + Fixed3(p.site.east), "Globalt nullpunkt \xC3\xB8st: 1e300");
       },
       {"Error: the value of Globalt nullpunkt \xC3\xB8st: in the local origin file is not a value a map can hold: 1e300"},
       [](const json& project, const samplepkg::Site& site) {
         // The two coordinates are judged one by one: the east one is refused and stays at 0,
         // while the north one is still written.
         EXPECT_EQ(project["geolocation"]["eastings"], 0) << "the project's own";
         EXPECT_EQ(project["geolocation"]["northings"], site.north);
       }},
      {"origin_north_minus_1e300",
       [](const UnpackedPackage& p) {
         p.ReplaceOnce(OriginFile, "Globalt nullpunkt nord: " + Fixed3(p.site.north), "Globalt nullpunkt nord: -1e300");
       },
       {"Error: the value of Globalt nullpunkt nord: in the local origin file is not a value a map can hold: -1e300"}},
      {"origin_latitude_9999.5",
       [](const UnpackedPackage& p) {
         // Puts the bad value on a line of its own and moves the generated latitude to the next
         // line under a label that is not read. The old number need not be known for this.
         p.ReplaceOnce(OriginFile, "Global lat: ", "Global lat: 9999.5\r\nThe surveyed latitude: ");
       },
       {"Error: the value of Global lat: in the local origin file is outside -90 to 90: 9999.5: the project's latitude "
        "is left as it was"},
       [](const json& project, const samplepkg::Site& site) {
         const json& geo = project["geolocation"];
         EXPECT_EQ(geo["latitude"], 0) << "the project's own";
         // The other values of the same file are still taken over; the degrees are compared with a
         // small tolerance because they pass through text.
         EXPECT_NEAR(geo["longitude"].get<double>(), site.longitude, 1e-7);
         EXPECT_EQ(geo["eastings"], site.east);
         EXPECT_EQ(geo["map_zone"], "32");
         // The accepted values arrive together, in a single write of the geolocation.
         EXPECT_EQ(geo["writes"], 1);
       }},
      {"origin_longitude_1e300",
       [](const UnpackedPackage& p) { p.ReplaceOnce(OriginFile, "Global lon: ", "Global lon: 1e300\r\nThe surveyed lon: "); },
       {"Error: the value of Global lon: in the local origin file is outside -180 to 180: 1e300"},
       [](const json& project, const samplepkg::Site& site) {
         // The mirror of the latitude row: the refused longitude stays at 0 and the latitude is
         // still set.
         EXPECT_EQ(project["geolocation"]["longitude"], 0);
         EXPECT_NEAR(project["geolocation"]["latitude"].get<double>(), site.latitude, 1e-7);
       }},
      {"origin_line_3_1e300",
       [](const UnpackedPackage& p) { p.ReplaceOnce(OriginFile, "Nord: " + Fixed3(p.site.north), "Nord: 1e300"); },
       {"Error: the number on line 3 of the local origin file is not a value a map can hold: 1e300: the origin's y is 0"},
       [](const json& project, const samplepkg::Site& site) {
         // The refused number becomes 0 in the macro, and the x from the next line keeps its
         // value.
         EXPECT_EQ(MacroValue(project, "Tundrel_Y"), 0);
         EXPECT_EQ(MacroValue(project, "Tundrel_X"), site.east);
       }},
      {"origin_line_4_minus_1e300",
       [](const UnpackedPackage& p) {
         p.ReplaceOnce(OriginFile, "\xC3\x98st: " + Fixed3(p.site.east) + "\r\n", "\xC3\x98st: -1e300\r\n");
       },
       {"Error: the number on line 4 of the local origin file is not a value a map can hold: -1e300: the origin's x is 0"},
       [](const json& project, const samplepkg::Site&) { EXPECT_EQ(MacroValue(project, "Tundrel_X"), 0); }},
      {"terrain_every_vertex_nan",
       [](const UnpackedPackage& p) {
         // With all coordinates NaN not one vertex is left, so the model counts as empty and no
         // mesh is made.
         p.EditVertices(Terrain, [](size_t, float* xyz) { xyz[0] = xyz[1] = xyz[2] = NAN; });
       },
       {"Terreng.3ds) has no vertices"},
       [](const json& project, const samplepkg::Site&) { EXPECT_EQ(Meshes(project), 0u) << "no terrain mesh"; }},
      {"terrain_vertex_at_1e30",
       [](const UnpackedPackage& p) {
         // Only the height of the eighth vertex changes. The model stores floats, which end near
         // 3.4e38, so 1e30 is used here and not 1e300.
         p.EditVertices(Terrain, [](size_t k, float* xyz) { xyz[2] = k == 7 ? 1e30f : xyz[2]; });
       },
       {TerrainOffMap}, [](const json& project, const samplepkg::Site&) { EXPECT_GT(Meshes(project), 0u); }},
      {"terrain_vertex_at_infinity",
       [](const UnpackedPackage& p) {
         // Spoils the x of the very first vertex, which must not disturb the rest: a mesh is still
         // made from the others.
         p.EditVertices(Terrain, [](size_t k, float* xyz) { xyz[0] = k == 0 ? INFINITY : xyz[0]; });
       },
       {TerrainOffMap}, [](const json& project, const samplepkg::Site&) { EXPECT_GT(Meshes(project), 0u); }},
      {"contour_height_1e300", [](const UnpackedPackage& p) { p.SetDxfValue(Drawing, "LWPOLYLINE", 38, "1e300"); },
       OneEntityLeftOut},
      {"contour_coordinate_minus_1e300",
       [](const UnpackedPackage& p) { p.SetDxfValue(Drawing, "LWPOLYLINE", 10, "-1e300"); }, OneEntityLeftOut},
      {"texture_sizes_below_zero_and_past_the_bound",
       [](const UnpackedPackage& p) {
         // The texture's sizes are read from the file name, so renaming the file is the whole
         // spoil. 1E308 still fits in a double, so it is refused for its size and not because it
         // cannot be read.
         p.Rename("Ortofoto/Ortofoto_SCALE_1_X200000MM_Y200000MM.jpg", "Ortofoto/Ortofoto_SCALE_1_X-5000MM_Y1E308MM.jpg");
       },
       {"Ortofoto_SCALE_1_X-5000MM_Y1E308MM.jpg: the x size \"-5000\" is below zero: the texture's x size is 0",
        "Ortofoto_SCALE_1_X-5000MM_Y1E308MM.jpg: the y size \"1E308\" is not a length a map can hold: the texture's y "
        "size is 0"},
       [](const json& project, const samplepkg::Site&) {
         for (const json& material : project["attributes"]["materials"]) {
           // The other materials, such as the project's default surface, have sizes of their own.
           if (material["name"] != "Tundrel_ORTOFOTO") continue;
           EXPECT_EQ(material["texture"]["x_size"], 0.0);
           EXPECT_EQ(material["texture"]["y_size"], 0.0);
         }
       }},
  };
  return cases;
}

class MapValuesTest : public AddOnTest, public ::testing::WithParamInterface<BadValueCase> {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    std::string text;
    // Turns on each category, so that no spoiled file is left out by the settings and passes
    // without having been read.
    for (const char* category : {"terrain", "houses", "roads", "fences", "customobj", "water", "vegetation"})
      text += std::string("[include_") + category + "=1]\r\n";
    text += "[include_customs_2d=1]\r\n[include_customs_surroundings=1]\r\n";
    WriteUserSettings(text);
  }

  // The generated package, spoiled by the row, zipped and imported with the settings' includes.
  void ImportSpoiled(const BadValueCase& c, const samplepkg::Site& site) {
    const std::string folder = TestFolder() + "/package";
    const std::string zip = TestFolder() + "/Kart.zip";
    std::string error;
    ASSERT_TRUE(samplepkg::WritePackageFolder(folder, Seed, Size, &error)) << error;
    // Stops the row when a spoil hits a fatal assertion. The helpers that use ADD_FAILURE do not
    // stop it, but they still mark it as failed.
    ASSERT_NO_FATAL_FAILURE(c.spoil(UnpackedPackage(folder + "/3D-modell", site)));
    // Zipped after the spoil, so the add-on meets the bad value inside the package as it would in
    // a real import.
    ASSERT_TRUE(samplepkg::ZipFolder(folder, zip, &error)) << error;
    ImportSessionOptions options{zip};
    options.asSettings = true;
    json steps;
    ASSERT_TRUE(ImportSessionSteps(options, sim::Settings().home, &steps, &error)) << error;
    // Lives to the end of the function, so the output of the menu command below is silenced.
    const StdoutSilenced quiet;
    // The first step is not passed on; the others drive the dialogs of the command. The list must
    // therefore hold at least one step.
    ASSERT_EQ(RunMenuCommand(32502, std::vector<json>(steps.begin() + 1, steps.end())), NoError);
    // The command can succeed although the scripted user got stuck, so this is checked separately.
    ASSERT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  }
};

TEST_P(MapValuesTest, TheValueIsReportedAndNeverReachesTheProject) {
  const BadValueCase& c = GetParam();
  // Made from the same seed and size as the package, which gives the expected values without
  // reading them back from the files.
  const samplepkg::Site site(Seed, Size);
  ASSERT_NO_FATAL_FAILURE(ImportSpoiled(c, site));
  const json project = sim::ProjectJson();
  // An import that did nothing would leave no bad number behind and pass the searches below, so
  // the run must have recorded at least one step.
  ASSERT_FALSE(project["undo_steps"].empty()) << "the package was imported";

  for (const std::string& part : c.reported) EXPECT_TRUE(Reported(part)) << part << "\nin " << project["report"].dump(1);
  std::vector<std::string> found;
  FindUnmappable(project, "", &found);
  // Compared with an empty list rather than tested for emptiness, so a failure prints each place
  // that was found.
  EXPECT_EQ(found, std::vector<std::string>{});
  EXPECT_EQ(UnmappableInScripts(project), std::vector<std::string>{});
  // The JSON library writes a NaN as null, which is not a number and would slip past the search
  // above, so these four must be numbers.
  for (const char* key : {"latitude", "longitude", "eastings", "northings"})
    EXPECT_TRUE(project["geolocation"][key].is_number()) << key << " is " << project["geolocation"][key];
  // Calling an empty function object would throw, and many rows set no check.
  if (c.check) c.check(project, site);
}

INSTANTIATE_TEST_SUITE_P(Packages, MapValuesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadValueCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so origin_latitude_9999.5 becomes origin_latitude_9999_5.
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
