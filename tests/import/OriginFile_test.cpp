// "Lokalt nullpunkt.txt" through its three readers at once: the origin by line position, the
// coordinate-system texts for the georeference macro, and the geolocation merged over the project's.
#include <functional>

#include "ACAPI/ACAPinc.hpp"
#include "InputOutput/FileSystem.hpp"
#include "import/GeoLocation.hpp"
#include "import/LocalOrigin.hpp"
#include "sim/GeoLocation.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

// Each row carries one file text and the answers of three readers of it, so a change in how one
// reader treats a line shows up beside the other two. Rows are filled by position: a member put in
// the middle would shift the values of every row, while one added at the end with a default leaves
// the rows valid.
struct OriginCase {
  const char* name;
  std::string text;
  double x, y;                                      // ReadLocalOrigin
  const char *heightSystem, *projection, *zone;     // ReadCrsStrings
  std::function<void(API_GeoLocation&)> geo;        // what ReadGeoLocation changes; null: nothing found
  // Looked for inside the line, so a row may quote the full text or just the part that matters.
  // Null demands that no line is left once the warning for unplaced has been taken off.
  const char* reported = nullptr;                   // part of the one report line, when there is one
  bool unplaced = false;                            // keys found, but neither latitude nor longitude
  // Compared whole and in order, unlike reported. An empty list means ReadLocalOrigin must stay
  // silent, even for a line like "Y: abc", which gives 0 without a word.
  std::vector<std::string> originReported = {};     // ReadLocalOrigin's report lines
};

// Fills the first piece of a long line exactly: 99 filler bytes, then 19 of key and value, 31
// blanks and the line feed make 150. The key therefore starts at the first byte of the second
// piece, and the blanks after UTM must not reach the result.
const std::string Long99(99, 'x');

// Built on the first call and kept for the whole run; the suite's instantiation at the end takes
// its parameters from here.
const std::vector<OriginCase>& Cases() {
  static const std::vector<OriginCase> cases = {
      {"bom_then_latitude", "\xEF\xBB\xBFGlobal lat: 59.91\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) { g.latitude = 59.91; }},
      {"latitude_without_blank", "Global lat:59.91\n", 0, 0, "", "", "", [](API_GeoLocation& g) { g.latitude = 59.91; }},
      {"latitude_one_digit_is_too_short", "Global lat:5\n", 0, 0, "", "", "", nullptr},
      {"zone_one_digit_only_for_the_geolocation", "Sone:5\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) { g.mapZone = "5"; }, nullptr, true},
      {"coordinate_system_in_first_and_third_text", "Koordinatsystem: EUREF89 UTM sone 32\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) { g.crsName = g.geodeticDatum = "EUREF89 UTM sone 32"; }, nullptr, true},
      {"east_and_north_negated_into_the_position",
       "Globalt nullpunkt øst: 598000\nGlobalt nullpunkt nord: 6643000.5\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) {
         // One number in the file sets two fields: 598000 is kept as it is in eastings and with
         // its sign turned in positionX. North does the same with northings and positionY.
         g.positionX = -598000;
         g.eastings = 598000;
         g.positionY = -6643000.5;
         g.northings = 6643000.5;
       }, nullptr, true},
      {"origin_by_line_position", "Prosjekt\nNavn\nA:6643000.5\nB: 598000.25\n", 598000.25, 6643000.5, "", "", "",
       nullptr},
      {"two_lines_give_no_origin", "A: 1\nB: 2\n", 0, 0, "", "", "", nullptr},
      {"first_colon_on_a_later_line", "1\n2\nno colon here\nY: 5\nX: 7", 7, 5, "", "", "", nullptr},
      {"origin_line_without_a_number", "1\n2\nY: abc\nX: 12\n", 12, 0, "", "", "", nullptr},
      {"crlf_lines", "Høydesystem: NN2000\r\nKartprojeksjon: UTM\r\nSone: 32\r\n", 0, 32, "NN2000", "UTM", "32",
       [](API_GeoLocation& g) {
         // The row expects 0 and 32 as origin because that reader ignores the keys: the third
         // line, "Sone: 32", is the first from there on with a colon and gives y, and no line
         // follows to give x. The texts must come out without the carriage return.
         g.verticalDatum = "NN2000";
         g.mapProjection = "UTM";
         g.mapZone = "32";
       }, nullptr, true},
      {"bom_hides_the_first_key_from_the_macro", "\xEF\xBB\xBFHøydesystem: NN2000\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) { g.verticalDatum = "NN2000"; }, nullptr, true},
      {"line_of_150_bytes_read_as_99_and_51", Long99 + "Kartprojeksjon: UTM" + std::string(31, ' ') + "\n", 0, 0, "",
       "UTM", "", [](API_GeoLocation& g) { g.mapProjection = "UTM"; }, nullptr, true},
      {"a_key_found_again_replaces", "Sone: 32\nSone: 33\nGlobal lon: 10.5\nGlobal lon: 10.75\n", 10.75, 10.5, "", "", "33",
       [](API_GeoLocation& g) {
         g.mapZone = "33";
         g.longitude = 10.75;
       }},
      {"keys_are_case_sensitive", "global lat: 59.91\nSONE: 32\n", 0, 0, "", "", "", nullptr},
      {"decimal_comma_reads_the_integer_part", "Global lat: 59,91\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) { g.latitude = 59; }},
      {"no_number_is_not_found", "Global lon: abc\n", 0, 0, "", "", "", nullptr, "Global lon: in the local origin file is not a number: abc"},
      {"infinite_is_not_found", "Global lat: 1e999\n", 0, 0, "", "", "", nullptr, "Global lat: in the local origin file is not a number: 1e999"},
      {"nan_is_not_found_and_the_text_still_read", "Global lat: nan\nSone: 32\n", 0, 0, "", "", "32",
       [](API_GeoLocation& g) { g.mapZone = "32"; }, "Global lat: in the local origin file is not a number: nan", true},
      {"origin_numbers_no_map_can_hold_are_0_by_their_lines", "1\n2\nY: 1e300\nX: -1e300\n", 0, 0, "", "", "", nullptr,
       nullptr, false,
       {"Error: the number on line 3 of the local origin file is not a value a map can hold: 1e300: the origin's y is 0",
        "Error: the number on line 4 of the local origin file is not a value a map can hold: -1e300: the origin's x is 0"}},
      {"origin_numbers_past_the_double_range_or_not_finite", "1\n2\nY: -1e999\r\nX: NaN\n", 0, 0, "", "", "", nullptr,
       nullptr, false,
       {"Error: the number on line 3 of the local origin file is not a value a map can hold: -1e999: the origin's y is 0",
        "Error: the number on line 4 of the local origin file is not a value a map can hold: NaN: the origin's x is 0"}},
      {"origin_infinity_shown_cut_short", "1\n2\nY: inf" + std::string(60, '9') + "\nX: 7\n", 7, 0, "", "", "",
       nullptr, nullptr, false,
       {"Error: the number on line 3 of the local origin file is not a value a map can hold: inf" +
        std::string(37, '9') + ": the origin's y is 0"}},
      {"origin_past_the_bound_named_by_the_line_it_is_on", "1\n2\nno colon\nY: 100000000.5\nX: 5", 5, 0, "", "", "",
       nullptr, nullptr, false,
       {"Error: the number on line 4 of the local origin file is not a value a map can hold: 100000000.5: the origin's y "
        "is 0"}},
      {"origin_at_the_bound", "1\n2\nY: -100000000\nX: 100000000\n", 1e8, -1e8, "", "", "", nullptr},
      {"latitude_off_the_earth_keeps_the_projects_and_the_rest_is_read", "Global lat: 9999.5\nGlobal lon: 10.75\nSone: 32\n",
       0, 32, "", "", "32",
       [](API_GeoLocation& g) {
         // A refused latitude does not stop the reading. Since the longitude is found, the warning
         // about an unplaced file is not expected here, only the error for the latitude.
         g.longitude = 10.75;
         g.mapZone = "32";
       }, "Error: the value of Global lat: in the local origin file is outside -90 to 90: 9999.5: the project's latitude "
          "is left as it was"},
      {"latitude_of_1e300", "Global lat: 1e300\nGlobal lon: 10.75\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) { g.longitude = 10.75; }, "Global lat: in the local origin file is outside -90 to 90: 1e300"},
      {"longitude_off_the_earth", "Global lat: 59.91\nGlobal lon: -180.5\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) { g.latitude = 59.91; },
       "Error: the value of Global lon: in the local origin file is outside -180 to 180: -180.5: the project's longitude "
       "is left as it was"},
      {"latitude_and_longitude_at_their_ends", "Global lat: -90\nGlobal lon: 180\n", 0, 0, "", "", "",
       [](API_GeoLocation& g) {
         // Both limits belong to the range: -90 and 180 are taken without a report.
         g.latitude = -90;
         g.longitude = 180;
       }},
      {"east_no_map_can_hold_and_north_still_read", "Globalt nullpunkt øst: 1e300\nGlobalt nullpunkt nord: 6643000\n", 0, 0,
       "", "", "",
       [](API_GeoLocation& g) {
         // The refused east leaves positionX and eastings both at the project's values. With
         // neither latitude nor longitude in the file two report lines are due, the error first
         // and the warning after it.
         g.positionY = -6643000;
         g.northings = 6643000;
       }, "Error: the value of Globalt nullpunkt øst: in the local origin file is not a value a map can hold: 1e300",
       true},
      {"north_past_the_bound", "Globalt nullpunkt nord: -100000000.5\n", 0, 0, "", "", "", nullptr,
       "Globalt nullpunkt nord: in the local origin file is not a value a map can hold: -100000000.5"},
      {"report_text_is_an_argument", "Global lat: %s%n\n", 0, 0, "", "", "", nullptr, "in the local origin file is not a number: %s%n"},
  };
  return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OriginCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const OriginCase& c, std::ostream* out) { *out << c.name; }

class OriginFileTest : public AddOnTest, public ::testing::WithParamInterface<OriginCase> {};
using OriginFileReadTest = AddOnTest;

TEST_P(OriginFileTest, ThreeReadersOfOneFile) {
  const OriginCase& c = GetParam();
  const std::string path = TestFolder() + "/Lokalt nullpunkt.txt";
  WriteFile(path, c.text);
  const IO::Location file(GS::UniString(path.c_str(), GS::CC_UTF8));

  // No row expects -1, so a reader that leaves its outputs unwritten cannot pass for one that
  // gives 0.
  double x = -1, y = -1;
  ReadLocalOrigin(file, &x, &y);
  EXPECT_EQ(x, c.x);
  EXPECT_EQ(y, c.y);

  GS::UniString height, projection, zone;
  ReadCrsStrings(file, &height, &projection, &zone);
  EXPECT_EQ(height.ToUtf8(), c.heightSystem);
  EXPECT_EQ(projection.ToUtf8(), c.projection);
  EXPECT_EQ(zone.ToUtf8(), c.zone);
  // Taken after both readers have run, so it also demands that ReadCrsStrings adds no line of its
  // own.
  EXPECT_EQ(Report(), c.originReported);
  // The checks further down count lines, so what the origin reader reported must be gone before
  // ReadGeoLocation runs.
  sim::TheOutput().report.clear();

  // The project's own values stay where the file says nothing.
  API_GeoLocation project;
  // No row changes this field, so it tells whether the result was built on the project's record or
  // on an empty one.
  project.crsDescription = "the project's";
  // Differs from every zone in the table, which keeps a zone left alone apart from one that was
  // read.
  project.mapZone = "31";
  sim::TheGeoLocation().record = project;
  API_GeoLocation geo;
  bool has = false;
  // Starts at the opposite of what is expected, so the check proves that the reader wrote it. No
  // row expects true, not even the one that gives both latitude and longitude.
  bool located = true;
  ASSERT_EQ(ReadGeoLocation(file, geo, has, &located), NoError);
  EXPECT_FALSE(located);
  EXPECT_EQ(has, c.geo != nullptr);
  // When nothing is found the result must equal a fresh record: the project's zone "31" may not
  // appear in it. Otherwise the row's changes are laid over a copy of the project's values.
  API_GeoLocation expected = c.geo ? project : API_GeoLocation{};
  if (c.geo) c.geo(expected);
  EXPECT_EQ(geo.latitude, expected.latitude);
  EXPECT_EQ(geo.longitude, expected.longitude);
  EXPECT_EQ(geo.positionX, expected.positionX);
  EXPECT_EQ(geo.positionY, expected.positionY);
  EXPECT_EQ(geo.eastings, expected.eastings);
  EXPECT_EQ(geo.northings, expected.northings);
  EXPECT_EQ(geo.crsName, expected.crsName);
  EXPECT_EQ(geo.crsDescription, expected.crsDescription);
  EXPECT_EQ(geo.geodeticDatum, expected.geodeticDatum);
  EXPECT_EQ(geo.verticalDatum, expected.verticalDatum);
  EXPECT_EQ(geo.mapProjection, expected.mapProjection);
  EXPECT_EQ(geo.mapZone, expected.mapZone);
  std::vector<std::string> report = Report();
  // The warning must be the last line. It is removed after the comparison so that the check on
  // reported deals with the same single line whether or not the row is unplaced.
  if (c.unplaced) {
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), "Warning: the local origin file gives no latitude and longitude: the project's latitude "
                             "and longitude are left as they were.");
    report.pop_back();
  }
  if (c.reported == nullptr) {
    EXPECT_TRUE(report.empty());
  } else {
    // Stops the test when the count is wrong, because the next statement reads element 0.
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find(c.reported), std::string::npos) << report[0];
  }
}

// A found origin file whose length cannot be had would put the georeference at 0, 0: the user is
// told. Without an origin file there is nothing to say.
TEST_F(OriginFileReadTest, AnUnreadableOriginFileIsReportedAndAnAbsentOneIsNot) {
  const std::string path = TestFolder() + "/Lokalt nullpunkt.txt";
  // The values are found by position, the third line giving y and the fourth x. The escape for the
  // first letter ends where it should because the "s" after it is no hexadecimal digit.
  WriteFile(path, "Globalt nullpunkt\nx\nNord: 6643000.5\n\xC3\x98st: 598000.25\n");
  const IO::Location file(GS::UniString(path.c_str(), GS::CC_UTF8));
  // Makes the first request for a length fail. The failure is used up by the next read, which is
  // why the last read in this test gets the real numbers from the same file.
  Faults().FailAt("IO::File::GetDataLength", 1, IO::FileSystemAccessDenied);
  double x = -1, y = -1;
  ReadLocalOrigin(file, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Report(), std::vector<std::string>{"Error: File (" + path + ") not found!"});

  sim::TheOutput().report.clear();
  // An empty location stands for a project without an origin file; only the silence is checked,
  // not x and y.
  ReadLocalOrigin(IO::Location(), &x, &y);
  EXPECT_TRUE(Report().empty());
  ReadLocalOrigin(file, &x, &y);
  EXPECT_EQ(x, 598000.25);
  EXPECT_EQ(y, 6643000.5);
}

// The row names become test names, so GoogleTest needs them unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, OriginFileTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<OriginCase>& info) { return std::string(info.param.name); });

}  // namespace
