// The project's geolocation as the stand-in takes it: a place on the earth, and coordinates a map
// can hold; a value a map cannot hold is the add-on's fault and a violation, and nothing is written.
#include <functional>
#include <limits>

#include "ACAPI/ACAPinc.hpp"
#include "sim/GeoLocation.hpp"
#include "support/AddOnTest.hpp"

namespace {

using GeoLocationTest = AddOnTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

API_GeoLocation Oslo() {
  API_GeoLocation g;
  g.latitude = 59.91;
  g.longitude = 10.75;
  g.positionX = 120;
  g.positionY = -40;
  g.eastings = 597000;
  g.northings = 6643000;
  return g;
}

TEST_F(GeoLocationTest, ValuesAMapCannotHoldAreViolationsAndWriteNothing) {
  const struct {
    const char* name;
    std::function<void(API_GeoLocation&)> spoil;
    const char* field;  // as the violation names it; null: refused as no place on the earth, or taken
    GSErrCode result;
  } cases[] = {
      {"eastings past the bound", [](API_GeoLocation& g) { g.eastings = 1e300; }, "eastings", APIERR_BADVALUE},
      {"northings not a number", [](API_GeoLocation& g) { g.northings = kNaN; }, "northings", APIERR_BADVALUE},
      {"survey point at infinity", [](API_GeoLocation& g) { g.positionX = kInfinity; }, "positionX", APIERR_BADVALUE},
      {"survey point far out", [](API_GeoLocation& g) { g.positionY = -2e8; }, "positionY", APIERR_BADVALUE},
      {"latitude not a number", [](API_GeoLocation& g) { g.latitude = kNaN; }, "latitude", APIERR_BADVALUE},
      {"longitude at infinity", [](API_GeoLocation& g) { g.longitude = -kInfinity; }, "longitude", APIERR_BADVALUE},
      {"latitude off the earth", [](API_GeoLocation& g) { g.latitude = 9999.5; }, nullptr, APIERR_BADVALUE},
      {"the far corners of a map", [](API_GeoLocation& g) {
         g.latitude = -90;
         g.longitude = 180;
         g.eastings = -1e8;
         g.northings = 1e8;
       },
       nullptr, NoError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    API_GeoLocation g = Oslo();
    c.spoil(g);
    const int writes = sim::TheGeoLocation().writes;
    EXPECT_EQ(ACAPI_SetGeoLocation(&g), c.result);
    EXPECT_EQ(sim::TheGeoLocation().writes, writes + (c.result == NoError ? 1 : 0));
    const std::vector<sim::ContractViolation> violations = TakeViolations();
    if (c.field == nullptr) {
      EXPECT_TRUE(violations.empty());
      continue;
    }
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].operation, "ACAPI_SetGeoLocation");
    EXPECT_EQ(violations[0].code, APIERR_BADVALUE);
    EXPECT_EQ(violations[0].detail.rfind(std::string("the geolocation: ") + c.field + " = ", 0), 0u)
        << violations[0].detail;
  }
}

}  // namespace
