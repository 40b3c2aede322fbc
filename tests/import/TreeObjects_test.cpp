// The tree list turned into objects of the provider's tree parts: the species table, the
// eleven parameters of a tree, each unreadable value reported with its row dropped, a list
// refused whole, missing parts, and the trees placed with their parameter script run.
#include "import/TreeObjects.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "ACAPI/ACAPinc.hpp"
#include "import/ObjectPlacement.hpp"
#include "import/ProviderLibrary.hpp"
#include "sim/Attributes.hpp"
#include "sim/LibraryParts.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ObjectRecords.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

// Eight columns, and the data rows below keep this order: position, diameter, height, size, type
// number, type text. The header counts as row 1, so the first data row is row 2 in the messages.
// The bytes C3 B8 are the UTF-8 form of the letter in the size column's name.
const std::string Header = "x,y,z,tre_diameter,tre_hoyde,tre_st\xC3\xB8rrelse,tre_type,tre_type_tekst\n";
// Starts with the closing quote, because the tests put "Can't find '" and the part's name in front
// of it.
const std::string PartMissing =
    "' object! The library is not loaded or the product library is outdated!";

// Each test writes a list into its own folder, collects it into records and compares the records
// and the lines of Report(). The last two tests pass the same records on to PlaceObjectElements
// and look at the project that results.
class TreeObjectsTest : public AddOnTest {
protected:
  IO::Location WriteList(const std::string& content) {
    WriteFile(Path(), content);
    return IO::Location(GS::UniString(Path().c_str(), GS::CC_UTF8));
  }
  std::string Path() { return TestFolder() + "/Vegetasjon.csv"; }
  // The numbers are the layer, the contour pen, the fill pen, the background pen and the fill
  // type. They all differ, so two swapped arguments show up in TheRecordOfOneTree. The 3 is
  // expected twice there, in GS_CONT_PEN and in PEN3D.
  int Collect(const std::string& content) {
    return CollectTreeObjects(WriteList(content), records, 7, 3, 4, 5, 6);
  }
  // Goes back from the stored index to the part's name. An index that leads to no part gives an
  // empty text, so a wrong index fails the comparison and nothing is dereferenced.
  std::string PartOf(const ObjectGenerationInfo& record) {
    const sim::LibPart* part = sim::TheLibraryParts().Find(record.libPart.index);
    return part == nullptr ? "" : part->name.ToUtf8();
  }
  double Value(const ObjectGenerationInfo& record, const char* key) { return record.params.Get(key).value; }

  // A member of the fixture, so it outlives a ResetHost(); the tests that loop over cases clear it
  // themselves.
  GS::Array<ObjectGenerationInfo> records;
};

TEST_F(TreeObjectsTest, SpeciesTable) {
  // The match is exact: a capital, a space on either side or a different spelling is enough to
  // miss it. What is not matched gets 1, the same code as furu, so "EIK" gives 1 and not 4.
  const std::vector<std::pair<const char16_t*, int>> cases = {
      {u"furu", 1}, {u"gran", 2}, {u"bjork", 3}, {u"eik", 4},   {u"Furu", 1},
      {u"EIK", 1},  {u" gran", 1}, {u"eik ", 1}, {u"", 1},      {u"bj\u00F8rk", 1}};
  for (const auto& [text, code] : cases) EXPECT_EQ(TreeTypeFromName(GS::UniString(text)), code) << GS::UniString(text).ToUtf8();
}

TEST_F(TreeObjectsTest, EachSpeciesItsPart) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  // The text in the last column picks the part, not the number before it. The last three rows all
  // carry the number 4, yet only "eik" gives the oak; "Eik" and the empty text fall back to the
  // spruce.
  ASSERT_EQ(Collect(Header + "1,2,3,4,9,1,1,furu\n" + "1,2,3,4,9,1,2,gran\n" + "1,2,3,4,9,1,3,bjork\n" +
                    "1,2,3,4,9,1,4,eik\n" + "1,2,3,4,9,1,4,Eik\n" + "1,2,3,4,9,1,4,\n"),
            NoError);
  const std::vector<std::string> expected = {"Tundrel_Spruce_Tree", "Tundrel_Pine_Tree", "Tundrel_Birch_Tree",
                                             "Tundrel_Oak_Tree",    "Tundrel_Spruce_Tree", "Tundrel_Spruce_Tree"};
  // Must stop the test on a mismatch, since the loop below uses the record's position as an index
  // into expected.
  ASSERT_EQ(records.GetSize(), expected.size());
  for (UIndex i = 0; i < records.GetSize(); ++i) EXPECT_EQ(PartOf(records[i]), expected[i]) << "row " << i + 2;
  EXPECT_TRUE(Report().empty());
}

TEST_F(TreeObjectsTest, TheRecordOfOneTree) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  // Spaces around a number are accepted and 3e1 reads as 30. The size "stor" is no number, yet the
  // row still gives a tree: the size is not read as a number.
  ASSERT_EQ(Collect(Header + " 10.5 ,-20,3e1,4,9,stor,2,gran\n"), NoError);
  ASSERT_EQ(records.GetSize(), 1u);
  const ObjectGenerationInfo& tree = records[0];
  EXPECT_EQ(tree.kind, 6);
  EXPECT_EQ(tree.layer, 7);
  EXPECT_EQ(tree.x, 10.5);
  EXPECT_EQ(tree.y, -20);
  EXPECT_EQ(tree.z, 30);
  // The record refers to its part by index alone and carries no location pointer that somebody
  // would have to free.
  EXPECT_EQ(tree.libPart.location, nullptr);
  // The first text is the key the record is searched by, in capitals; the second is the spelling
  // that the placed object shows in the last test. The diameter 4 goes whole into A and B and
  // halved, as 2, into the two temp_ parameters; the height 9 goes into ZZYZX.
  const ExpectedParameter parameters[] = {{"A", "A", APIParT_Length, 4},
                                          {"B", "B", APIParT_Length, 4},
                                          {"TEMP_AA", "temp_AA", APIParT_Length, 2},
                                          {"TEMP_BB", "temp_BB", APIParT_Length, 2},
                                          {"ZZYZX", "ZZYZX", APIParT_Length, 9},
                                          {"HTRUNK", "hTrunk", APIParT_Length, 3},
                                          {"GS_CONT_PEN", "gs_cont_pen", APIParT_PenCol, 3},
                                          {"GS_FILL_TYPE", "gs_fill_type", APIParT_FillPat, 6},
                                          {"GS_FILL_PEN", "gs_fill_pen", APIParT_PenCol, 4},
                                          {"GS_BACK_PEN", "gs_back_pen", APIParT_PenCol, 5},
                                          {"PEN3D", "pen3D", APIParT_PenCol, 3}};
  // The loop only looks for the parameters it expects, so an extra one would be noticed here and
  // nowhere else.
  EXPECT_EQ(tree.params.GetSize(), std::size(parameters));
  for (const ExpectedParameter& p : parameters) ExpectParameter(tree, p);
}

TEST_F(TreeObjectsTest, AnUnreadableValueDropsItsRowOnly) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  struct Case {
    const char* row;
    const char* report;
  };
  // One report for each row, even with several bad cells: "x,y,z,4,9,1,q" names x alone. The
  // number of cells is checked before any value, a number must fill its whole cell (12abc fails),
  // and nan, inf and overflowing numbers such as 1e999 count as unreadable. The type must be a
  // whole number even where the text already names the species.
  const Case cases[] = {
      {"a,2,3,4,9,1,1,furu", "Error: Failed to parse tree x value"},
      {"1,12abc,3,4,9,1,1,furu", "Error: Failed to parse tree y value"},
      {"1,2,,4,9,1,1,furu", "Error: Failed to parse tree z value"},
      {"1,2,3,nan,9,1,1,furu", "Error: Failed to parse tree diameter value"},
      {"1,2,3,4,1e999,1,1,furu", "Error: Failed to parse tree height value"},
      {"1,2,3,inf,9,1,1,furu", "Error: Failed to parse tree diameter value"},
      {"1,2,3,4,-1e400x,1,1,furu", "Error: Failed to parse tree height value"},
      {"1,2,3,4,9,1,2.5,furu", "Error: Failed to parse tree type value"},
      {"1,2,3,4,9,1,,furu", "Error: Failed to parse tree type value"},
      {"x,y,z,4,9,1,q,furu", "Error: Failed to parse tree x value"},
      {"1,2,3", "Error: tree list row 2 has 3 cells, 8 expected"},
      {"1,2,3,4,9,1,1", "Error: tree list row 2 has 7 cells, 8 expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // A fresh host for each case, so that Report() holds the lines of this case only. The library
    // is loaded again after the reset, because without its spruce no list is read.
    ResetHost();
    ASSERT_EQ(LoadProviderLibrary(), NoError);
    records.Clear();
    // The good row comes after the bad one, to show that reading goes on. A dropped row does not
    // change the result, which stays NoError.
    EXPECT_EQ(Collect(Header + c.row + "\n5,6,7,8,9,1,4,eik\n"), NoError);
    EXPECT_EQ(Report(), std::vector<std::string>{c.report});
    ASSERT_EQ(records.GetSize(), 1u) << "the next row is still read";
    EXPECT_EQ(records[0].x, 5);
    EXPECT_EQ(PartOf(records[0]), "Tundrel_Oak_Tree");
  }
}

// A row that reads but holds a value no map can hold, or a size below zero, is reported with its
// row number and not placed; a size of 0 is placed, as is every value up to the bound.
TEST_F(TreeObjectsTest, AValueNoMapCanHoldDropsItsRowWithItsNumber) {
  struct Case {
    const char* row;
    const char* report;  // null: placed
  };
  // The bound is 1e8 in size and belongs to the accepted range, as the last case shows at both
  // ends. The message prints six significant digits, so 100000000.5 appears as 1e+08 although it
  // lies above the bound. A height of -1e300 breaks both rules and is reported as below zero, so
  // that check comes first.
  const Case cases[] = {
      {"1e300,2,3,4,9,1,1,furu", "Error: tree list row 3: the x 1e+300 is not a value a map can hold: the tree is not placed"},
      {"1,-1e300,3,4,9,1,1,furu", "Error: tree list row 3: the y -1e+300 is not a value a map can hold: the tree is not placed"},
      {"1,2,100000000.5,4,9,1,1,furu", "Error: tree list row 3: the z 1e+08 is not a value a map can hold: the tree is not placed"},
      {"1,2,3,1e300,9,1,1,furu", "Error: tree list row 3: the diameter 1e+300 is not a value a map can hold: the tree is not placed"},
      {"1,2,3,4,2e8,1,1,furu", "Error: tree list row 3: the height 2e+08 is not a value a map can hold: the tree is not placed"},
      {"1,2,3,-0.5,9,1,1,furu", "Error: tree list row 3: the diameter -0.5 is below zero: the tree is not placed"},
      {"1,2,3,4,-2,1,1,furu", "Error: tree list row 3: the height -2 is below zero: the tree is not placed"},
      {"1,2,3,4,-1e300,1,1,furu", "Error: tree list row 3: the height -1e+300 is below zero: the tree is not placed"},
      {"1,2,3,0,0,1,1,furu", nullptr},
      {"-1e8,1e8,-1e8,1e8,1e8,1,1,furu", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ResetHost();
    ASSERT_EQ(LoadProviderLibrary(), NoError);
    records.Clear();
    // The good row is row 2 here, which makes the tested one row 3, the number in the messages.
    EXPECT_EQ(Collect(Header + "5,6,7,8,9,1,4,eik\n" + c.row + "\n"), NoError);
    if (c.report == nullptr) {
      EXPECT_TRUE(Report().empty());
      ASSERT_EQ(records.GetSize(), 2u);
      const double diameter = records[1].params.Get("A").value;
      // Compared with the record's own diameter, so that one line serves both placed cases: 0
      // gives 0 and 1e8 gives 5e7.
      EXPECT_EQ(records[1].params.Get("TEMP_AA").value, diameter * 0.5);
      continue;
    }
    EXPECT_EQ(Report(), std::vector<std::string>{c.report});
    ASSERT_EQ(records.GetSize(), 1u) << "the row before it is placed";
    EXPECT_EQ(records[0].x, 5);
  }
}

// Ten bad rows of any kind are reported one by one, the rest by their count; the good rows
// among them are placed.
TEST_F(TreeObjectsTest, AfterTenBadRowsTheRestAreCounted) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  std::string list = Header;
  std::vector<std::string> expected;
  for (int k = 0; k < 16; ++k) {
    // Bad and good rows alternate after the header, so bad row k stands at 2 + 2k: k = 1 is row 4
    // and k = 5 is row 12. Only two of the four messages carry the number.
    const std::string number = std::to_string(2 + 2 * k);
    // Four kinds of bad row in turn, to show that they share one limit of ten and do not get ten
    // each.
    switch (k % 4) {
      case 0:
        list += "a,2,3,4,9,1,1,furu\n";
        expected.push_back("Error: Failed to parse tree x value");
        break;
      case 1:
        list += "1,2,3\n";
        expected.push_back("Error: tree list row " + number + " has 3 cells, 8 expected");
        break;
      case 2:
        list += "1,2,3,4,9,1,x,furu\n";
        expected.push_back("Error: Failed to parse tree type value");
        break;
      default:
        list += "1,2,3,4,-9,1,1,furu\n";
        expected.push_back("Error: tree list row " + number + ": the height -9 is below zero: the tree is not placed");
    }
    list += "5,6,7,8,9,1,4,eik\n";
  }
  EXPECT_EQ(Collect(list), NoError);
  // All sixteen lines were collected above; only the first ten are reported singly, and the other
  // six become the count in the closing line.
  expected.resize(10);
  expected.push_back("Error: the tree list (" + Path() +
                     ") has 6 more bad rows, not reported one by one: their trees are not placed");
  EXPECT_EQ(Report(), expected);
  EXPECT_EQ(records.GetSize(), 16u);

  // Exactly ten bad rows need no count.
  ResetHost();
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  std::string ten = Header;
  for (int k = 0; k < 10; ++k) ten += "1,2,3,4,9,1,x,furu\n";
  EXPECT_EQ(Collect(ten), NoError);
  // Ten lines and no eleventh: the closing line appears only when there is something left to
  // count.
  EXPECT_EQ(Report(), std::vector<std::string>(10, "Error: Failed to parse tree type value"));
}

// A valid header over megabytes of binary rows: a screenful of lines, not thousands.
TEST_F(TreeObjectsTest, AJunkListDoesNotFloodTheReport) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  std::string list = Header;
  // A shift-and-xor generator with a fixed start, so each run reads the same bytes and a failure
  // can be repeated. The state must not be zero, or it would stay zero.
  uint64_t state = 88172645463325252u;
  // The shift binds tighter than the comparison, so the limit is 2 * 1048576 = 2097152 bytes.
  while (list.size() < 2u << 20) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    list += char(state >> 56);
  }
  EXPECT_EQ(Collect(list), NoError);
  // Ten rows reported one by one and one line with the count of the rest.
  ASSERT_EQ(Report().size(), 11u);
  EXPECT_NE(Report().back().find("more bad rows, not reported one by one"), std::string::npos) << Report().back();
  EXPECT_TRUE(records.IsEmpty());
}

TEST_F(TreeObjectsTest, BlankRowsAreSilent) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  // Blank means empty or nothing but spaces, tabs and a carriage return. Such a row is not
  // reported as having too few cells.
  ASSERT_EQ(Collect(Header + "\n  \r\n1,2,3,4,9,1,1,furu\r\n\t\n"), NoError);
  // The message is evaluated only when the expectation fails, so Report()[0] is not touched while
  // the report is empty.
  EXPECT_TRUE(Report().empty()) << Report()[0];
  EXPECT_EQ(records.GetSize(), 1u);
}

TEST_F(TreeObjectsTest, AListThatCannotBeReadGivesNoTree) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  // The size column has to be in the header although its cells need not be numbers. Its absence
  // refuses the whole list, even the row that is otherwise complete, with one line for the cause
  // and one for the file.
  const std::string withoutSize = "x,y,z,tre_diameter,tre_hoyde,tre_type,tre_type_tekst\n1,2,3,4,9,1,furu\n";
  EXPECT_EQ(Collect(withoutSize), APIERR_GENERAL);
  EXPECT_EQ(Report(), (std::vector<std::string>{"Field tre_st\xC3\xB8rrelse not found in CSV headers.",
                                                "Error: Failed to load (" + Path() + ")"}));
  EXPECT_TRUE(records.IsEmpty());

  ResetHost();
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  std::filesystem::remove(Path());
  // Called directly, because Collect() would write the file again before reading it.
  EXPECT_EQ(CollectTreeObjects(IO::Location(GS::UniString(Path().c_str())), records, 1, 1, 1, 1, 1), APIERR_GENERAL);
  ASSERT_EQ(Report().size(), 2u);
  EXPECT_EQ(Report()[1], "Error: Failed to load (" + Path() + ")");
  EXPECT_TRUE(records.IsEmpty());
}

TEST_F(TreeObjectsTest, WithoutTheSpruceNothingIsRead) {
  // Not even the list: a missing one is not reported.
  EXPECT_EQ(CollectTreeObjects(IO::Location(GS::UniString("/nowhere/Vegetasjon.csv")), records, 1, 1, 1, 1, 1),
            APIERR_BADNAME);
  // The spruce is looked for before the file is opened, and its absence ends the call at once: the
  // other three parts, missing as well, are not reported.
  EXPECT_EQ(Report(), std::vector<std::string>{"Can't find 'Tundrel_Spruce_Tree" + PartMissing});
  EXPECT_TRUE(records.IsEmpty());
}

TEST_F(TreeObjectsTest, AMissingOakIsReportedOnceAndItsTreesPlacedOneByOne) {
  sim::TheAttributes().layers[7] = "TUNDREL Vegetation";
  // Three of the four parts exist, and the spruce is among them, without which nothing would be
  // collected. Its index is kept to recognise its tree later.
  const Int32 spruce = SeedObjectPart("Tundrel_Spruce_Tree");
  SeedObjectPart("Tundrel_Pine_Tree");
  SeedObjectPart("Tundrel_Birch_Tree");
  ASSERT_EQ(Collect(Header + "1,2,3,4,9,1,4,eik\n1,2,3,4,9,1,1,furu\n1,2,3,4,9,1,4,eik\n"), NoError);
  EXPECT_EQ(Report(), std::vector<std::string>{"Can't find 'Tundrel_Oak_Tree" + PartMissing});
  ASSERT_EQ(records.GetSize(), 3u);
  // A tree whose part is missing stays in the list with index 0; it is neither dropped nor given
  // the spruce in its place.
  EXPECT_EQ(records[0].libPart.index, 0) << "as the failed search left it";
  EXPECT_EQ(records[1].libPart.index, spruce);

  API_Guid road = APINULLGuid, water = APINULLGuid;
  // Archicad lets an add-on change the project only inside an undoable command, so the placing is
  // wrapped in one.
  ASSERT_EQ(ACAPI_CallUndoableCommand("Placing TUNDREL elements",
                                      [&] { return PlaceObjectElements(records, 0, 0, 0, 0, road, water); }),
            NoError);
  const std::string refused = "Error while getting parameters of TUNDREL geometries: " + std::to_string(APIERR_BADINDEX);
  // The report goes on from the collecting. The missing part is named once for both oaks, but each
  // oak is refused on its own when index 0 yields no parameters, and the command still returns
  // NoError.
  EXPECT_EQ(Report(), (std::vector<std::string>{"Can't find 'Tundrel_Oak_Tree" + PartMissing, refused, refused}));
  // The spruce stands between the two oaks, so a refused tree does not stop the ones after it.
  EXPECT_EQ(sim::ProjectJson()["elements"].size(), 1u);
}

TEST_F(TreeObjectsTest, PlacedTreesTakeTheirParametersAndRunTheScript) {
  sim::TheAttributes().layers[7] = "TUNDREL Vegetation";
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  ASSERT_EQ(Collect(Header + "1,2,3,4,9,1,3,bjork\n"), NoError);
  API_Guid road = APINULLGuid, water = APINULLGuid;
  // The first two numbers are added to the position, 1 + 100 = 101 and 2 + 200 = 202. The third is
  // taken off the height: z is 3, so the level becomes 3 - 1 = 2.
  ASSERT_EQ(ACAPI_CallUndoableCommand("Placing TUNDREL elements",
                                      [&] { return PlaceObjectElements(records, 100, 200, 1, 0, road, water); }),
            NoError);
  EXPECT_TRUE(Report().empty());
  const nlohmann::json elements = sim::ProjectJson()["elements"];
  ASSERT_EQ(elements.size(), 1u);
  const nlohmann::json& tree = elements[0];
  EXPECT_EQ(tree["library_part"], "Tundrel_Birch_Tree");
  EXPECT_EQ(tree["layer"], "TUNDREL Vegetation");
  EXPECT_EQ(tree["pos"], nlohmann::json({101, 202}));
  EXPECT_EQ(tree["level"], 2);
  EXPECT_EQ(tree["a"], 4);
  EXPECT_EQ(tree["b"], 4);
  // Exactly one run: none would leave the script's values out of date, and more would be wasted
  // work on each tree.
  EXPECT_EQ(tree["parameter_script_runs"], 1);
  const nlohmann::json& p = tree["parameters"];
  EXPECT_EQ(p["A"], 4);
  EXPECT_EQ(p["temp_AA"], 2);
  EXPECT_EQ(p["temp_BB"], 2);
  EXPECT_EQ(p["ZZYZX"], 9);
  EXPECT_EQ(p["hTrunk"], 3);
  EXPECT_EQ(p["gs_cont_pen"], 3);
  EXPECT_EQ(p["gs_fill_type"], 6);
  EXPECT_EQ(p["gs_fill_pen"], 4);
  EXPECT_EQ(p["gs_back_pen"], 5);
  EXPECT_EQ(p["pen3D"], 3);
}

}  // namespace
