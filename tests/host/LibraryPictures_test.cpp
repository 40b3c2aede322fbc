// The stand-in's library pictures: a JPEG or PNG file of an active library registered by its
// file, once, and listed among the library parts; anything else refused with its reason.
#include <filesystem>

#include "ACAPI/ACAPinc.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryParts.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

// Pictures are written into the embedded library's folder and registered through
// ACAPI_LibPart_Register, which takes a type and a file location. The first test follows accepted
// pictures into the project JSON and the name search. The second gives one failing input per case
// and checks that no part appears while the refusals are logged.
class LibraryPicturesTest : public AddOnTest {
protected:
  // A file of `bytes` in the embedded library's folder "TUNDREL Library".
  std::string InLibrary(const std::string& name, const std::string& bytes) {
    const std::string folder = sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library";
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/" + name, bytes);
    return folder + "/" + name;
  }
  static GSErrCode Register(const std::string& path, API_LibTypeID type, API_LibPart* part) {
    *part = {};
    part->typeID = type;
    IO::Location location(GS::UniString(path.c_str(), GS::CC_UTF8));
    part->location = &location;
    const GSErrCode err = ACAPI_LibPart_Register(part);
    // The location is a local of this function, so the caller's part must not keep a pointer to it
    // after the return.
    part->location = nullptr;
    return err;
  }
};

// Only the opening bytes resemble the real formats; the text after them is filler. Files like
// these are accepted, so the start of the file is what gets checked.
const std::string Jpeg = "\xFF\xD8\xFF\xE0 picture";
const std::string Png = "\x89PNG\r\n\x1A\n picture";

TEST_F(LibraryPicturesTest, APictureIsRegisteredOnceByItsFile) {
  const std::string ortofoto = InLibrary("Tundrel_ORTOFOTO_P.jpg", Jpeg);
  const std::string plan = InLibrary("Tundrel_PLAN_P.png", Png);
  API_LibPart part;
  ASSERT_EQ(Register(ortofoto, APILib_PictID, &part), NoError);
  EXPECT_EQ(part.index, 1);
  EXPECT_EQ(GS::UniString(part.docu_UName).ToUtf8(), "Tundrel_ORTOFOTO_P.jpg");
  EXPECT_FALSE(part.isPlaceable);
  ASSERT_EQ(Register(plan, APILib_PictID, &part), NoError);
  EXPECT_EQ(part.index, 2);
  // The contents change but the path does not. Registering the file again answers index 1, not 3,
  // because a picture is identified by its file.
  WriteFile(ortofoto, Jpeg + " again");
  ASSERT_EQ(Register(ortofoto, APILib_PictID, &part), NoError);
  EXPECT_EQ(part.index, 1) << "the file registered already keeps its part";

  const nlohmann::json parts = sim::ProjectJson()["library_parts"];
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]["name"], "Tundrel_ORTOFOTO_P.jpg");
  EXPECT_EQ(parts[0]["type"], 11);
  EXPECT_EQ(parts[0]["file"], ortofoto);
  API_LibPart found = LibPartNamed("Tundrel_PLAN_P.png");
  ASSERT_EQ(ACAPI_LibPart_Search(&found, false), NoError);
  EXPECT_EQ(found.index, 2);
  EXPECT_EQ(found.typeID, APILib_PictID);
}

TEST_F(LibraryPicturesTest, WhatIsNotAPictureOfAnActiveLibraryIsRefused) {
  const std::string outside = TestFolder() + "/outside.jpg";
  WriteFile(outside, Jpeg);
  struct RefusalCase {
    const char* what;
    std::string path;
    API_LibTypeID type;
    GSErrCode result;
  };
  // Each case is wrong in one respect. The outside file and the object have proper JPEG bytes, so
  // location and type alone decide there, while text.jpg has the right extension and the wrong
  // contents.
  const RefusalCase cases[] = {
      {"outside every library", outside, APILib_PictID, APIERR_BADPARS},
      {"missing", sim::TheLibraries().EmbeddedPath() + "/none.jpg", APILib_PictID, APIERR_BADPARS},
      {"not a picture", InLibrary("text.jpg", "GIF89a"), APILib_PictID, APIERR_BADPARS},
      {"empty", InLibrary("empty.jpg", ""), APILib_PictID, APIERR_BADPARS},
      {"an object", InLibrary("object.jpg", Jpeg), APILib_ObjectID, APIERR_NOTSUPPORTED},
      {"a folder", sim::TheLibraries().EmbeddedPath(), APILib_PictID, APIERR_BADPARS},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    API_LibPart part;
    EXPECT_EQ(Register(c.path, c.type, &part), c.result);
    // Register clears the part first, so 0 shows that a refused call assigned no index.
    EXPECT_EQ(part.index, 0);
  }
  EXPECT_TRUE(sim::TheLibraryParts().All().empty());
  const nlohmann::json refusals = sim::ProjectJson()["library_refusals"];
  ASSERT_EQ(refusals.size(), std::size(cases));
  // Refusals are kept in the order of the calls, so entry 2 belongs to the case "not a picture".
  EXPECT_EQ(refusals[2]["reason"], cases[2].path + ": not a JPEG or PNG picture");
  // The cleared part has a null location, which is refused just as a null part is.
  API_LibPart none = {};
  none.typeID = APILib_PictID;
  EXPECT_EQ(ACAPI_LibPart_Register(&none), APIERR_BADPARS);
  EXPECT_EQ(ACAPI_LibPart_Register(nullptr), APIERR_BADPARS);
}

}  // namespace
