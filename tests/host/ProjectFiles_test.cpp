// project.json and plan.svg written side by side: the same bytes from one thread as from many,
// and a writer that fails on either side leaves its reason and no half file, the other written.
#include "sim/ProjectFiles.hpp"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>

#include "sim/Elements.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Workers.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

namespace fs = std::filesystem;

class ProjectFilesTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    // Enough elements for the workers to share out many chunks and batches.
    const Int32 tree = SeedObjectPart("Tundrel_Spruce_Tree");
    for (int i = 0; i < 3000; ++i) {
      sim::StoredElement line;
      line.element = DefaultElement(API_LineID);
      line.element.line.begC = {double(i), 0.25 * i};
      line.element.line.endC = {double(i) + 0.5, 1e-3 * i};
      sim::TheElements().Add(line);
      sim::StoredElement object;
      object.element = DefaultElement(API_ObjectID);
      object.element.object.libInd = tree;
      object.element.object.pos = {0.5 * i, -double(i)};
      sim::TheElements().Add(object);
    }
    sim::TheOutput().report = {"Imported", "Done"};
  }
  void TearDown() override {
    sim::SetOutputWorkers(0);
    AddOnTest::TearDown();
  }
  // A late object whose parameter name is no UTF-8, which project.json cannot hold.
  void AddATextTheProjectCannotHold() {
    sim::StoredElement object;
    object.element = DefaultElement(API_ObjectID);
    object.params = {sim::ScalarParameter("\xff", APIParT_Length, 1)};
    sim::TheElements().Add(object);
  }
};

TEST_F(ProjectFilesTest, ManyThreadsWriteTheBytesOfOne) {
  const std::string out = TestFolder() + "/out";
  std::map<std::string, std::string> first;
  for (unsigned workers : {1u, 8u, 3u}) {
    SCOPED_TRACE(workers);
    sim::SetOutputWorkers(workers);
    std::vector<std::string> errors;
    ASSERT_TRUE(sim::WriteProjectAndPlan(out, &errors)) << errors.front();
    for (const char* file : {"project.json", "plan.svg", "report.txt"}) {
      const std::string bytes = ReadFile(out + "/" + file);
      if (workers == 1)
        first[file] = bytes;
      else
        EXPECT_TRUE(bytes == first[file]) << file << " differs";
    }
  }
  EXPECT_EQ(nlohmann::json::parse(first["project.json"])["elements"].size(), 6000u);
  EXPECT_EQ(first["report.txt"], "Imported\nDone\n");
}

TEST_F(ProjectFilesTest, AProjectThatFailsOnAWorkerLeavesNoFileAndThePlanIsWritten) {
  AddATextTheProjectCannotHold();
  for (unsigned workers : {1u, 8u}) {
    SCOPED_TRACE(workers);
    sim::SetOutputWorkers(workers);
    const std::string out = TestFolder() + "/out" + std::to_string(workers);
    std::vector<std::string> errors;
    EXPECT_FALSE(sim::WriteProjectAndPlan(out, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot write " + out + "/project.json: "), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(out + "/project.json"));
    const std::string plan = ReadFile(out + "/plan.svg");
    EXPECT_EQ(plan.substr(plan.size() - 7), "</svg>\n");
  }
}

TEST_F(ProjectFilesTest, APlanThatCannotBeWrittenLeavesTheProjectWhole) {
  const std::string out = TestFolder() + "/out";
  fs::create_directories(out + "/plan.svg");  // where no file can be opened
  for (unsigned workers : {1u, 8u}) {
    SCOPED_TRACE(workers);
    sim::SetOutputWorkers(workers);
    std::vector<std::string> errors;
    EXPECT_FALSE(sim::WriteProjectAndPlan(out, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "cannot write " + out + "/plan.svg");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(out + "/project.json"))["elements"].size(), 6000u);
    EXPECT_TRUE(fs::is_directory(out + "/plan.svg"));
  }
}

// The files may grow to 64 KB, as on a disk that fills up: each is refused part way.
TEST_F(ProjectFilesTest, FilesThatFillTheDiskPartWayAreRemoved) {
  const std::string out = TestFolder() + "/out";
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails rather than ends the program
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 1 << 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  sim::SetOutputWorkers(8);
  std::vector<std::string> errors;
  const bool written = sim::WriteProjectAndPlan(out, &errors);
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_FALSE(written);
  EXPECT_EQ(errors, (std::vector<std::string>{"cannot write the project into " + out, "cannot write " + out + "/plan.svg"}));
  EXPECT_FALSE(fs::exists(out + "/project.json"));
  EXPECT_FALSE(fs::exists(out + "/plan.svg"));
  EXPECT_EQ(ReadFile(out + "/report.txt"), "Imported\nDone\n") << "small enough to be written whole";
}

TEST_F(ProjectFilesTest, AFolderThatCannotBeMadeIsToldOnceAndNothingIsWritten) {
  std::ofstream(TestFolder() + "/file") << "not a folder";
  const std::string out = TestFolder() + "/file/out";
  std::vector<std::string> errors;
  EXPECT_FALSE(sim::WriteProjectAndPlan(out, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("cannot create " + out + ": ", 0), 0u) << errors[0];
}

}  // namespace
