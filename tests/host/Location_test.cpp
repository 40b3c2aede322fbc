// Names and the path steps that the import's folder scan and source search take.
#include "InputOutput/Location.hpp"

#include <gtest/gtest.h>

namespace {

// The tests take names apart into base and extension, and walk locations down and up by one path
// step at a time. A step that cannot be done answers an error code and leaves the path unchanged.
TEST(Name, BaseAndExtension) {
  struct Case {
    const char* name;
    const char* base;
    const char* extension;
  };
  // The last dot divides the name: "archive.tar.gz" gives "archive.tar" and "gz". A leading dot
  // belongs to the base, so ".hidden" has no extension, while a dot at the end is dropped from the
  // base.
  const Case cases[] = {
      {"Terreng.3ds", "Terreng", "3ds"},
      {"ortofoto_scale_x1_y2.JPG", "ortofoto_scale_x1_y2", "JPG"},
      {"archive.tar.gz", "archive.tar", "gz"},
      {"Visualiseringsterreng", "Visualiseringsterreng", ""},
      {".hidden", ".hidden", ""},
      {"trailing.", "trailing", ""},
      {"Alle data.dxf", "Alle data", "dxf"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    IO::Name name(c.name);
    EXPECT_EQ(name.GetBase().ToUtf8(), c.base) << c.name;
    EXPECT_EQ(name.GetExtension().ToUtf8(), c.extension) << c.name;
  }
}

TEST(Location, StepsDownAndUpAgain) {
  // The slash at the end is not kept, so it adds no empty step to the path.
  IO::Location location(GS::UniString("/import/"));
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), "/import");
  for (const char* name : {"P", "3D-modell", "3ds", "Hekk.3ds"}) ASSERT_EQ(location.AppendToLocal(name), NoError);
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), "/import/P/3D-modell/3ds/Hekk.3ds");

  IO::Name last;
  ASSERT_EQ(location.GetLastLocalName(&last), NoError);
  EXPECT_EQ(last.ToString().ToUtf8(), "Hekk.3ds");
  ASSERT_EQ(location.SetLastLocalName("Vegetasjon.3ds"), NoError);
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), "/import/P/3D-modell/3ds/Vegetasjon.3ds");

  ASSERT_EQ(location.DeleteLastLocalName(), NoError);
  ASSERT_EQ(location.DeleteLastLocalName(), NoError);
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), "/import/P/3D-modell");
}

TEST(Location, StepsThatFail) {
  IO::Location location(GS::UniString("/import"));
  // A step is exactly one name: neither empty nor containing a separator.
  EXPECT_EQ(location.AppendToLocal(""), IO::IllegalLocation);
  EXPECT_EQ(location.AppendToLocal("a/b"), IO::IllegalLocation);
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), "/import");

  // Removing the only name leaves the root, from which nothing more can be removed.
  ASSERT_EQ(location.DeleteLastLocalName(), NoError);
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), "/");
  EXPECT_EQ(location.DeleteLastLocalName(), IO::NameNotFound);
  IO::Name last;
  EXPECT_EQ(location.GetLastLocalName(&last), IO::NameNotFound);

  // A location without a path is not the root; even appending a valid name to it fails.
  IO::Location empty;
  EXPECT_EQ(empty.AppendToLocal("a"), IO::IllegalLocation);
  EXPECT_EQ(empty.DeleteLastLocalName(), IO::NameNotFound);
  EXPECT_EQ(empty.GetLastLocalName(&last), IO::NameNotFound);
}

}  // namespace
