// The project's geolocation from the origin file: merged over what the project has, the
// already-located flag, the write and its refusals.
#include "import/GeoLocation.hpp"

#include "ACAPI/ACAPinc.hpp"
#include "InputOutput/File.hpp"
#include "shell/ErrorTexts.hpp"
#include "sim/GeoLocation.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

// Checks how an origin file reaches the project's geolocation in two calls. ReadGeoLocation starts
// from the project's record, lays the file's keys over it and tells through flags whether there is
// something to write and whether a place is being replaced; ApplyGeoLocation then writes the
// record, or refuses when the first flag is false. The tests set up the simulated host's record
// beforehand and look afterwards at that record, its write count and the report. Reading has to
// come first, because its record and flag are what the write is given.
class GeoLocationTest : public AddOnTest {
protected:
  // The path is the same for each call, so a new text replaces the earlier file; read one before
  // making the next.
  IO::Location File(const std::string& text) {
    const std::string path = TestFolder() + "/Lokalt nullpunkt.txt";
    WriteFile(path, text);
    return IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8));
  }
  const std::string full =
      "Global lat: 59.91\nGlobal lon: 10.75\nGlobalt nullpunkt øst: 598000\nGlobalt nullpunkt nord: 6643000\n"
      "Koordinatsystem: EUREF89 UTM32\nHøydesystem: NN2000\nKartprojeksjon: UTM\nSone: 32\n";
};

TEST_F(GeoLocationTest, TheFileIsMergedIntoTheProject) {
  // No key of the full text sets the description, so finding it unchanged after the write shows
  // that the project's record was read before the file was laid over it.
  sim::TheGeoLocation().record.crsDescription = "kept";
  API_GeoLocation geo;
  bool has = false;
  // Starts as the opposite of the expected answer, so a read that left the flag alone would fail
  // the test.
  bool located = true;
  ASSERT_EQ(ReadGeoLocation(File(full), geo, has, &located), NoError);
  EXPECT_TRUE(has);
  EXPECT_FALSE(located);
  ASSERT_EQ(ApplyGeoLocation(geo, has), NoError);

  const API_GeoLocation& project = sim::TheGeoLocation().record;
  EXPECT_EQ(project.latitude, 59.91);
  EXPECT_EQ(project.longitude, 10.75);
  // One key fills two fields: øst 598000 becomes eastings 598000 and, with the sign turned,
  // positionX -598000. The north value does the same for northings and positionY.
  EXPECT_EQ(project.positionX, -598000);
  EXPECT_EQ(project.positionY, -6643000);
  EXPECT_EQ(project.eastings, 598000);
  EXPECT_EQ(project.northings, 6643000);
  EXPECT_EQ(project.crsName.ToUtf8(), "EUREF89 UTM32");
  EXPECT_EQ(project.crsDescription.ToUtf8(), "kept");
  // Koordinatsystem gives both the system's name and the geodetic datum, which is why the two
  // texts are equal.
  EXPECT_EQ(project.geodeticDatum.ToUtf8(), "EUREF89 UTM32");
  EXPECT_EQ(project.verticalDatum.ToUtf8(), "NN2000");
  EXPECT_EQ(project.mapProjection.ToUtf8(), "UTM");
  EXPECT_EQ(project.mapZone.ToUtf8(), "32");
  EXPECT_EQ(sim::TheGeoLocation().writes, 1);
  EXPECT_TRUE(Report().empty());
  const nlohmann::json json = sim::ProjectJson()["geolocation"];
  EXPECT_EQ(json["latitude"], 59.91);
  EXPECT_EQ(json["map_zone"], "32");
}

// Asked only when the file replaces a latitude or longitude the project already has.
TEST_F(GeoLocationTest, AlreadyLocatedOnlyWhenAPlaceIsReplaced) {
  struct Case {
    double latitude, longitude;
    std::string text;
    bool located;
  } cases[] = {
      {0.000001, 0, full, false},
      {59.0, 0, full, true},
      {0, -10.0, full, true},
      {59.0, 10.0, "Sone: 32\nGlobalt nullpunkt øst: 1\n", false},
      {59.0, 0, "Global lon: 10.75\n", false},
      {0, 10.0, "Global lon: 10.75\n", true},
  };
  // Zero, or a value as near to it as 0.000001, counts as no place. Project 59, 0 with a file that
  // gives only the longitude 10.75 is therefore not located, since the longitude it replaces is 0;
  // project 0, 10 with the same file is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " over " + std::to_string(c.latitude) + ", " + std::to_string(c.longitude));
    sim::TheGeoLocation().record.latitude = c.latitude;
    sim::TheGeoLocation().record.longitude = c.longitude;
    API_GeoLocation geo;
    bool has = false;
    bool located = !c.located;
    ASSERT_EQ(ReadGeoLocation(File(c.text), geo, has, &located), NoError);
    EXPECT_EQ(located, c.located);
  }
}

TEST_F(GeoLocationTest, NothingToWriteIsNoFailureToReport) {
  API_GeoLocation geo;
  bool has = false;
  EXPECT_EQ(ReadGeoLocation(File("Lokalt nullpunkt\nno keys here\n"), geo, has, nullptr), NoError);
  EXPECT_FALSE(has);
  // With the flag false the write ends in an error code but adds nothing to the report, so a
  // caller can go on quietly.
  EXPECT_EQ(ApplyGeoLocation(geo, has), APIERR_BADDATABASE);

  // A package without the file: the read failure, and still nothing written.
  EXPECT_EQ(ReadGeoLocation(IO::Location(), geo, has, nullptr), IO::FileNotFound);
  EXPECT_FALSE(has);
  EXPECT_EQ(ApplyGeoLocation(geo, has), APIERR_BADDATABASE);
  EXPECT_EQ(sim::TheGeoLocation().writes, 0);
  EXPECT_TRUE(Report().empty());
}

// A file that places the project on the grid but not on the earth says so; the rest is written.
TEST_F(GeoLocationTest, AFileWithoutLatitudeOrLongitudeSaysTheProjectsPlaceStays) {
  const std::string warning =
      "Warning: the local origin file gives no latitude and longitude: the project's latitude and longitude are left "
      "as they were.";
  for (const char* text : {"Globalt nullpunkt øst: 598000\nSone: 32\n", "Koordinatsystem: EUREF89\nSone: 32\n"}) {
    SCOPED_TRACE(text);
    // Emptied so that the comparison below sees this pass's messages alone.
    sim::TheOutput().report.clear();
    sim::TheGeoLocation().record.latitude = 1.5;
    sim::TheGeoLocation().record.longitude = 2.5;
    API_GeoLocation geo;
    bool has = false;
    ASSERT_EQ(ReadGeoLocation(File(text), geo, has, nullptr), NoError);
    EXPECT_TRUE(has);
    EXPECT_EQ(Report(), std::vector<std::string>{warning});
    ASSERT_EQ(ApplyGeoLocation(geo, has), NoError);
    EXPECT_EQ(sim::TheGeoLocation().record.mapZone.ToUtf8(), "32");
  }
  EXPECT_EQ(sim::TheGeoLocation().record.latitude, 1.5);
  EXPECT_EQ(sim::TheGeoLocation().record.longitude, 2.5);
  // One of the two is enough to place the project.
  for (const char* text : {"Global lat: 59.91\nSone: 32\n", "Global lon: 10.75\n"}) {
    sim::TheOutput().report.clear();
    API_GeoLocation geo;
    bool has = false;
    ASSERT_EQ(ReadGeoLocation(File(text), geo, has, nullptr), NoError);
    EXPECT_TRUE(Report().empty()) << text;
  }
}

TEST_F(GeoLocationTest, ARefusedWriteIsReported) {
  API_GeoLocation geo;
  bool has = false;
  ASSERT_EQ(ReadGeoLocation(File(full), geo, has, nullptr), NoError);
  // Armed after the read, so the refusal meets the write alone; the write count then stays at 0.
  Faults().FailAt("ACAPI_SetGeoLocation", 1, APIERR_REFUSEDCMD);
  EXPECT_EQ(ApplyGeoLocation(geo, has), APIERR_REFUSEDCMD);
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0], "Error while setting the project geolocation: ACAPI_SetGeoLocation *" +
                             std::to_string(APIERR_REFUSEDCMD) + ":APIERR_REFUSEDCMD:" +
                             ErrorDescription(APIERR_REFUSEDCMD) + "*");
  EXPECT_EQ(sim::TheGeoLocation().writes, 0);
}

// A latitude off the earth is the file's fault, not the host's: it is reported by its key, the
// project keeps its own, and every other key is still written.
TEST_F(GeoLocationTest, ALatitudeOffTheEarthLeavesTheProjectsAndTheRestIsWritten) {
  sim::TheGeoLocation().record.latitude = 59;
  sim::TheGeoLocation().record.longitude = 10;
  API_GeoLocation geo;
  bool has = false;
  bool located = false;
  ASSERT_EQ(ReadGeoLocation(File("Global lat: 9999.5\nGlobal lon: 10.75\nGlobalt nullpunkt øst: 598000\nSone: 32\n"),
                            geo, has, &located),
            NoError);
  EXPECT_TRUE(located) << "the longitude replaces the project's";
  ASSERT_EQ(ApplyGeoLocation(geo, has), NoError);
  const API_GeoLocation& project = sim::TheGeoLocation().record;
  EXPECT_EQ(project.latitude, 59);
  EXPECT_EQ(project.longitude, 10.75);
  EXPECT_EQ(project.eastings, 598000);
  EXPECT_EQ(project.mapZone.ToUtf8(), "32");
  EXPECT_EQ(sim::TheGeoLocation().writes, 1);
  EXPECT_EQ(Report(), std::vector<std::string>{"Error: the value of Global lat: in the local origin file is outside -90 "
                                               "to 90: 9999.5: the project's latitude is left as it was"});

  // Nothing else in the file: nothing to write, and the project asked nothing.
  sim::TheOutput().report.clear();
  // Both flags start reversed. A latitude of 95 is dropped, so it counts neither as something to
  // write nor as replacing the project's place, although the project has latitude 59.
  located = true;
  has = false;
  ASSERT_EQ(ReadGeoLocation(File("Global lat: 95\n"), geo, has, &located), NoError);
  EXPECT_FALSE(located);
  EXPECT_FALSE(has);
  EXPECT_EQ(ApplyGeoLocation(geo, has), APIERR_BADDATABASE);
  EXPECT_EQ(sim::TheGeoLocation().writes, 1);
  EXPECT_EQ(Report().size(), 1u);
}

// A host that gives no geolocation leaves the record as the import started it.
TEST_F(GeoLocationTest, ARefusedReadKeepsTheRecordsValues) {
  sim::TheGeoLocation().record.latitude = 59;
  Faults().FailAt("ACAPI_GetGeoLocation", 1, APIERR_GENERAL);
  API_GeoLocation geo;
  geo.mapProjection = "from before";
  bool has = false;
  bool located = true;
  ASSERT_EQ(ReadGeoLocation(File("Global lat: 60\n"), geo, has, &located), NoError);
  // The project does have latitude 59, but the host refused to give it, so there is nothing to
  // compare the file's 60 with and no replacement is seen.
  EXPECT_FALSE(located);
  EXPECT_EQ(geo.latitude, 60);
  EXPECT_EQ(geo.mapProjection.ToUtf8(), "from before");
  EXPECT_TRUE(Report().empty());
}

}  // namespace
