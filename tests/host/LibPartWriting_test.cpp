// Writing library parts into the stand-in: a part kept as a folder of the library format, the
// refusals of a careful host as contract violations, and the text helpers the writers use.
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "ACAPI/ACAPinc.hpp"
#include "GSRoot/CH.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryFolder.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

namespace fs = std::filesystem;

class LibPartWritingTest : public AddOnTest {
protected:
  // The folder lies under the embedded library's path because a part whose location is outside the
  // libraries is refused.
  void SetUp() override {
    AddOnTest::SetUp();
    folderPath = sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library";
    fs::create_directories(folderPath);
    folder = IO::Location(GS::UniString(folderPath.c_str(), GS::CC_UTF8));
  }

  // The record points at the fixture's own folder, so copies of it stay valid for the length of
  // the test. The name is copied with its terminator and without a length check, so it must fit
  // docu_UName.
  API_LibPart Record(const char16_t* name) {
    API_LibPart part;
    BNZeroMemory(&part, sizeof(part));
    part.typeID = APILib_ObjectID;
    part.isPlaceable = true;
    std::memcpy(part.docu_UName, name, (std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t));
    std::strcpy(part.parentUnID, "{103E8D2C-8230-42E1-9597-46F84CCE28C0}-{00000000-0000-0000-0000-000000000000}");
    part.location = &folder;
    return part;
  }

  // Writes one whole section and stops at the first error. No call names a part, so the text goes
  // to the one that ACAPI_LibPart_Create left open.
  static GSErrCode Script(const char* code, const std::string& text) {
    API_LibPartSection section = {};
    // API_FourCC is given an array of five characters, so code must point to four characters and a
    // terminator.
    section.sectType = API_FourCC(*reinterpret_cast<const char(*)[5]>(code));
    if (GSErrCode err = ACAPI_LibPart_NewSection(&section); err != NoError) return err;
    if (GSErrCode err = ACAPI_LibPart_WriteSection(Int32(text.size()), text.data()); err != NoError) return err;
    return ACAPI_LibPart_EndSection();
  }

  std::string folderPath;
  IO::Location folder;
};

// A list of two records: a length and an array of two rows of two lengths.
API_AddParType** TwoParameters() {
  // ALLCLEAR zeroes both records, so fields not set below, such as the first one's typeMod and
  // dimensions, are zero.
  auto list = reinterpret_cast<API_AddParType**>(BMAllocateHandle(2 * sizeof(API_AddParType), ALLCLEAR, 0));
  API_AddParType& height = (*list)[0];
  std::strcpy(height.name, "ZZYZX");
  height.typeID = APIParT_Length;
  height.value.real = 2.5;
  std::memcpy(height.uDescname, u"Height", sizeof(u"Height"));
  API_AddParType& array = (*list)[1];
  std::strcpy(array.name, "stringCenterPos");
  array.typeID = APIParT_Length;
  array.typeMod = API_ParArray;
  array.flags = 129;
  array.dim1 = 2;
  array.dim2 = 2;
  // The cells have a handle of their own, which KillList frees. They run row by row, so index 3 is
  // the second row's second cell and the array reads {{0, 0}, {0, 7}}.
  array.value.array = BMAllocateHandle(4 * sizeof(double), ALLCLEAR, 0);
  reinterpret_cast<double*>(*array.value.array)[3] = 7;
  return list;
}

void KillList(API_AddParType** list) {
  // The cells go first, as their handle can be reached only through the list. The caller's own
  // pointer is not cleared and must not be used afterwards.
  BMKillHandle(&(*list)[1].value.array);
  BMKillHandle(reinterpret_cast<GSHandle*>(&list));
}

TEST_F(LibPartWritingTest, ASavedPartIsAFolderOfTheLibraryFormat) {
  // Taken before any handle is made, so the same count after the save shows that neither the test
  // nor the host kept one.
  const long handles = sim::TheMemory().liveHandles;
  API_LibPart part = Record(u"P_Veg");
  ASSERT_EQ(ACAPI_LibPart_Create(&part), NoError);
  EXPECT_NE(part.ownUnID[0], 0) << "the host names the part";
  ASSERT_EQ(Script("3DSC", "BODY -1\n"), NoError);

  API_AddParType** list = TwoParameters();
  GSHandle data = nullptr;
  // 12 and 8 are the part's A and B, checked below in the stored part.
  ASSERT_EQ(ACAPI_LibPart_GetSect_ParamDef(&part, list, 12, 8, nullptr, &data), NoError);
  API_LibPartDetails details = {};
  details.object = true;
  details.autoHotspot = true;
  // The details are put into the section's data, so this has to come before the data is added to
  // the part.
  ASSERT_EQ(ACAPI_LibPart_SetDetails_ParamDef(&part, data, &details), NoError);
  API_LibPartSection pard = {};
  pard.sectType = API_FourCC("PARD");
  ASSERT_EQ(ACAPI_LibPart_AddSection(&pard, data, nullptr), NoError);
  // The test frees the data before the save, and the parameters must still reach PARD.json.
  BMKillHandle(&data);
  KillList(list);
  ASSERT_EQ(Script("2DSC", "PROJECT2 3, 270, 2\n"), NoError);
  ASSERT_EQ(Script("1DSC", "A = 12\n"), NoError);
  // An empty script is still a section, and VLSC.gdl is expected in the list below.
  ASSERT_EQ(Script("VLSC", ""), NoError);
  ASSERT_EQ(ACAPI_LibPart_Save(&part), NoError);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);

  const std::string partFolder = folderPath + "/P_Veg";
  EXPECT_EQ(ReadFile(partFolder + "/3DSC.gdl"), "BODY -1\n");
  EXPECT_EQ(ReadFile(partFolder + "/1DSC.gdl"), "A = 12\n");
  const nlohmann::json pardJson = nlohmann::json::parse(ReadFile(partFolder + "/PARD.json"));
  EXPECT_EQ(pardJson["parent"], part.parentUnID);
  EXPECT_EQ(pardJson["details"], nlohmann::json({{"object", true}, {"fixSize", false}, {"autoHotspot", true}}));
  EXPECT_EQ(pardJson["parameters"][1],
            nlohmann::json({{"name", "stringCenterPos"}, {"type", 2}, {"flags", 129}, {"description", ""},
                            {"value", {{0, 0}, {0, 7}}}}));

  const sim::LibPart* stored = sim::TheLibraryParts().Find(part.index);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->name, "P_Veg");
  EXPECT_EQ(stored->a, 12);
  EXPECT_EQ(stored->b, 8);
  ASSERT_EQ(stored->params.size(), 2u);
  EXPECT_EQ(stored->params[0].description, u"Height");
  const nlohmann::json shown = sim::ProjectJson()["library_parts"].back();
  EXPECT_EQ(shown["folder"], partFolder);
  // Sections are listed in the order they were written, not by name or type.
  EXPECT_EQ(shown["sections"], nlohmann::json({"3DSC.gdl", "PARD.json", "2DSC.gdl", "1DSC.gdl", "VLSC.gdl"}));

  // What the host wrote, it reads again as a library.
  std::vector<sim::LibPart> read;
  std::string error;
  // This reads the files alone, so it checks that the folder is complete without the parts held in
  // memory.
  ASSERT_TRUE(sim::ReadLibraryFolder(folderPath, &read, &error)) << error;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].params.size(), 2u);
  EXPECT_EQ(read[0].a, 12);
}

TEST_F(LibPartWritingTest, OverwritingReplacesThePartUnderItsIndex) {
  API_LibPart first = Record(u"P_Vann");
  ASSERT_EQ(ACAPI_LibPart_Create(&first), NoError);
  ASSERT_EQ(Script("3DSC", "first = 1\n"), NoError);
  ASSERT_EQ(Script("2DSC", "old = 1\n"), NoError);
  ASSERT_EQ(ACAPI_LibPart_Save(&first), NoError);

  // The name differs from the stored one only in case and still counts as used.
  API_LibPart second = Record(u"p_vann");
  EXPECT_EQ(ACAPI_LibPart_Create(&second), APIERR_NAMEALREADYUSED);
  ASSERT_EQ(TakeViolations().size(), 1u);
  // Overwriting is allowed just around the Create call. It is off again before the save, so the
  // replacement has to rest on what Create accepted.
  ASSERT_EQ(ACAPI_OverwriteLibPart(true), NoError);
  second = Record(u"P_Vann");
  ASSERT_EQ(ACAPI_LibPart_Create(&second), NoError);
  ASSERT_EQ(ACAPI_OverwriteLibPart(false), NoError);
  ASSERT_EQ(Script("3DSC", "second = 2\n"), NoError);
  ASSERT_EQ(ACAPI_LibPart_Save(&second), NoError);
  // Keeping the index means that whatever refers to the part by it now finds the new one.
  EXPECT_EQ(second.index, first.index);
  EXPECT_EQ(sim::TheLibraryParts().All().size(), 1u);
  EXPECT_EQ(ReadFile(folderPath + "/P_Vann/3DSC.gdl"), "second = 2\n");
  EXPECT_FALSE(fs::exists(folderPath + "/P_Vann/2DSC.gdl")) << "nothing of the earlier part is left";
}

// Declared ahead because the case's steps take the fixture, while the fixture needs the case type
// as its parameter.
class LibPartRefusalTest;
struct RefusalCase {
  const char* name;
  std::function<GSErrCode(LibPartRefusalTest&)> steps;  // the last call is the refused one
  const char* operation;
};

// The helpers are public because the steps are lambdas outside the class, which cannot reach the
// protected Record themselves.
class LibPartRefusalTest : public LibPartWritingTest, public ::testing::WithParamInterface<RefusalCase> {
public:
  // A null location means the usual library folder here, so a part with no folder at all needs
  // CreateWithNoFolder.
  GSErrCode Create(const char16_t* name, IO::Location* location = nullptr) {
    part = Record(name);
    if (location != nullptr) part.location = location;
    return ACAPI_LibPart_Create(&part);
  }
  GSErrCode CreateWithNoFolder() {
    part = Record(u"P");
    part.location = nullptr;
    return ACAPI_LibPart_Create(&part);
  }
  GSErrCode CreateOutside() {
    // Kept in the fixture because the record holds a pointer to it after this function returns.
    outside = IO::Location(GS::UniString(TestFolder().c_str(), GS::CC_UTF8));
    return Create(u"P", &outside);
  }
  API_LibPart part;
  IO::Location outside;
};

GSErrCode Open(GSType code) {
  API_LibPartSection section = {};
  section.sectType = code;
  return ACAPI_LibPart_NewSection(&section);
}

// Every row must cause exactly one violation, in its last call. Results of the preparing calls are
// ignored, since a refusal there would raise the count and fail the test. The names become test
// names, so they may hold only letters, digits and underscores.
const RefusalCase refusalCases[] = {
    {"SectionWhileAnotherIsOpen",
     [](LibPartRefusalTest& t) {
       t.Create(u"P");
       Open(API_FourCC("3DSC"));
       return Open(API_FourCC("2DSC"));
     },
     "ACAPI_LibPart_NewSection"},
    {"WriteWithNoOpenSection",
     [](LibPartRefusalTest& t) {
       t.Create(u"P");
       return ACAPI_LibPart_WriteSection(3, "abc");
     },
     "ACAPI_LibPart_WriteSection"},
    {"EndWithNoOpenSection",
     [](LibPartRefusalTest& t) {
       t.Create(u"P");
       return ACAPI_LibPart_EndSection();
     },
     "ACAPI_LibPart_EndSection"},
    {"SaveWithNoPartCreated",
     [](LibPartRefusalTest&) {
       API_LibPart none = {};
       return ACAPI_LibPart_Save(&none);
     },
     "ACAPI_LibPart_Save"},
    {"CreateWhileAnotherIsOpen",
     [](LibPartRefusalTest& t) {
       t.Create(u"P");
       return t.Create(u"Q");
     },
     "ACAPI_LibPart_Create"},
    {"SectionWithNoPart", [](LibPartRefusalTest&) { return Open(API_FourCC("3DSC")); }, "ACAPI_LibPart_NewSection"},
    {"SectionAddedWithNoPart",
     [](LibPartRefusalTest&) {
       API_LibPartSection section = {};
       section.sectType = API_FourCC("1DSC");
       GS::UniString text("A = 1");
       return ACAPI_LibPart_AddSection(&section, nullptr, &text);
     },
     "ACAPI_LibPart_AddSection"},
    {"PartWithNoFolder", [](LibPartRefusalTest& t) { return t.CreateWithNoFolder(); }, "ACAPI_LibPart_Create"},
    {"PartOutsideTheLibraries", [](LibPartRefusalTest& t) { return t.CreateOutside(); }, "ACAPI_LibPart_Create"},
    {"SectionWrittenTwice",
     [](LibPartRefusalTest& t) {
       t.Create(u"P");
       Open(API_FourCC("3DSC"));
       // Closing the section first leaves its repeated type as the sole reason for the refusal.
       ACAPI_LibPart_EndSection();
       return Open(API_FourCC("3DSC"));
     },
     "ACAPI_LibPart_NewSection"},
};

TEST_P(LibPartRefusalTest, RefusedAsTheHostRefusesIt) {
  EXPECT_NE(GetParam().steps(*this), NoError);
  const std::vector<sim::ContractViolation> violations = TakeViolations();
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].operation, GetParam().operation);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, LibPartRefusalTest, ::testing::ValuesIn(refusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(LibPartWritingTest, AFailedSaveClosesThePartAndStoresNothing) {
  API_LibPart part = Record(u"P_Objekter");
  ASSERT_EQ(ACAPI_LibPart_Create(&part), NoError);
  // The first call of the save is made to fail, and the later one below goes through.
  Faults().FailAt("ACAPI_LibPart_Save", 1, APIERR_GENERAL);
  EXPECT_EQ(ACAPI_LibPart_Save(&part), APIERR_GENERAL);
  EXPECT_FALSE(fs::exists(folderPath + "/P_Objekter"));
  EXPECT_TRUE(sim::TheLibraryParts().All().empty());
  // The same record is created again without leave to overwrite, which works only if the failed
  // save closed the part and kept nothing under its name.
  ASSERT_EQ(ACAPI_LibPart_Create(&part), NoError) << "no part is left open";
  ASSERT_EQ(ACAPI_LibPart_Save(&part), NoError);
}

TEST_F(LibPartWritingTest, AParameterListThatDoesNotHoldWhatItSaysIsRefused) {
  // No part is created here, as the parameter section is built from the record and the list alone.
  API_LibPart part = Record(u"P");
  API_AddParType** list = TwoParameters();
  (*list)[1].dim1 = 3;  // the handle holds two rows
  GSHandle data = nullptr;
  // Three rows of two lengths need 48 bytes, but the handle holds 4 * 8 = 32, so trusting the
  // dimensions would read past its end.
  EXPECT_EQ(ACAPI_LibPart_GetSect_ParamDef(&part, list, 1, 1, nullptr, &data), APIERR_BADPARS);
  EXPECT_EQ(data, nullptr);
  (*list)[1].dim1 = 2;
  // Filling the whole field leaves the name without a terminator. The dimension was put right just
  // before, so the name is the only fault left.
  std::memset((*list)[0].name, 'x', sizeof((*list)[0].name));
  EXPECT_EQ(ACAPI_LibPart_GetSect_ParamDef(&part, list, 1, 1, nullptr, &data), APIERR_BADPARS);
  EXPECT_EQ(TakeViolations().size(), 2u);
  KillList(list);
}

// A part's sizes and its length, real and angle parameters are values of the map; a section
// with one it cannot hold is refused as a violation and gives no data.
TEST_F(LibPartWritingTest, AParameterSectionWithAValueAMapCannotHoldIsRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each case starts from a sound list, which spoil may change, and the field is the text expected
  // in the violation's detail. Array cells are named by their flat index from zero, so [2] is the
  // second row's first cell.
  const struct {
    const char* name;
    double a, b;
    std::function<void(API_AddParType**)> spoil;
    const char* field;  // null: taken
  } cases[] = {
      {"A past the bound", 1.8e19, 1, [](API_AddParType**) {}, "a = "},
      {"B not a number", 1, nan, [](API_AddParType**) {}, "b = "},
      {"height", 1, 1, [](API_AddParType** l) { (*l)[0].value.real = 1.8e19; }, "ZZYZX = "},
      {"an array's cell", 1, 1, [](API_AddParType** l) { reinterpret_cast<double*>(*(*l)[1].value.array)[2] = -1e300; },
       "stringCenterPos[2] = "},
      {"an angle that is a number", 1, 1,
       [](API_AddParType** l) {
         (*l)[0].typeID = APIParT_Angle;
         (*l)[0].value.real = 1e9;
       },
       nullptr},
      {"an angle that is none", 1, 1,
       [nan](API_AddParType** l) {
         (*l)[0].typeID = APIParT_Angle;
         (*l)[0].value.real = nan;
       },
       "ZZYZX = "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    API_LibPart part = Record(u"P");
    API_AddParType** list = TwoParameters();
    c.spoil(list);
    GSHandle data = nullptr;
    const GSErrCode result = ACAPI_LibPart_GetSect_ParamDef(&part, list, c.a, c.b, nullptr, &data);
    // The list is freed before anything is checked, so a failed assertion that leaves the test
    // early does not leak it.
    KillList(list);
    const std::vector<sim::ContractViolation> violations = TakeViolations();
    if (c.field == nullptr) {
      EXPECT_EQ(result, NoError);
      EXPECT_TRUE(violations.empty());
      // Only an accepted list gives data to free; the refused ones must leave the pointer null.
      BMKillHandle(&data);
      continue;
    }
    EXPECT_EQ(result, APIERR_BADPARS);
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].operation, "ACAPI_LibPart_GetSect_ParamDef");
    EXPECT_NE(violations[0].detail.find(c.field), std::string::npos) << violations[0].detail;
  }
}

struct TruncateCase {
  const char* source;
  // The size counts the terminator, so 4 leaves room for three bytes of text.
  Int32 destSize;
  const char* expected;
};

TEST(CHTruncateTest, CutsAtACharacterBoundary) {
  const TruncateCase cases[] = {
      {"gs_cont_pen", 32, "gs_cont_pen"},
      {"abcdef", 4, "abc"},
      {"ab\xC3\xB8", 4, "ab"},          // "abø": the two bytes of ø do not fit in three
      {"\xE2\x82\xAC" "x", 4, "\xE2\x82\xAC"},  // the euro sign fits, the x does not
      {"", 1, ""},
  };
  for (const TruncateCase& c : cases) {
    SCOPED_TRACE(c.source);
    char dest[40];
    // The filler makes a missing terminator show, because the comparison would run on into the
    // z's.
    std::memset(dest, 'z', sizeof(dest));
    // The result counts bytes, not characters, and leaves out the terminator: the euro sign alone
    // gives 3.
    EXPECT_EQ(CHTruncate(c.source, dest, c.destSize), Int32(std::strlen(c.expected)));
    EXPECT_STREQ(dest, c.expected);
  }
}

}  // namespace
