/*
 * Gives each test a fresh simulated host with the add-on connected, and fails the test for what it
 * leaves behind. SetUp marks the memory, empties a folder named after the test and calls
 * ResetHost, which also renews the shared update checker; starting the add-on is a separate step.
 * Scripted answers are queued before the menu handler is called, because they are used while it
 * runs. TearDown checks memory, contract violations and GDL errors before its final reset, which
 * would otherwise clear the evidence.
 */
#include "support/AddOnTest.hpp"

#include <filesystem>

#include "ACAPI/Exports.hpp"
#include "Tundrel/MenuCommandHandler.hpp"
#include "shell/CheckForUpdate.hpp"
#include "sim/GdlChecker.hpp"
#include "sim/Menus.hpp"
#include "sim/OpenedDocuments.hpp"
#include "sim/Slots.hpp"
#include "support/Files.hpp"

std::string AddOnFolder() { return TUNDREL_ADDON_DIR; }

void AddOnTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised tests have slashes in their names, as in "Ports/UnansweredCheckTest", and each
  // would otherwise start a nested folder.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  memoryAtStart = sim::MarkMemory();
  folder = std::string(TUNDREL_TEST_TMP) + "/" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ResetHost();
}

void AddOnTest::ResetHost() {
  sim::Reset();
  ASSERT_NE(closedPort.Port(), 0);
  // This flag and the checker outlive a single test, so both are put back by hand.
  UpdateCheckDone = false;
  UpdateChecker& checker = UpdateChecker::GetInstance();
  checker = UpdateChecker{};
  // A local address, so a test that sets up no server of its own never asks the real service.
  checker.Init("https://127.0.0.1:" + std::to_string(closedPort.Port()) + "/kimro_update/kimro_update.php?id=tundrel",
               3, 0, 5);
  sim::Settings() = sim::HostSettings{};
  sim::Settings().home = folder + "/home";
  std::string error;
  ASSERT_TRUE(sim::InstallOpenRecorder(folder + "/recorder", &error)) << error;
  ASSERT_TRUE(sim::ConnectAddOn(GetExportedFuncAddrs, SetImportedFuncAddrs, AddOnFolder() + "/Tundrel.so", &error))
      << error;
}

void AddOnTest::TearDown() {
  sim::CheckMemoryLeftSince("the test", memoryAtStart);
  FailForWhatIsLeftBehind();
  sim::Reset();
}

void AddOnTest::FailForWhatIsLeftBehind() {
  for (const sim::ContractViolation& v : sim::TheViolations())
    ADD_FAILURE() << "contract violation left behind: " << v.operation << " answered " << v.code << ": " << v.detail;
  for (const sim::GdlError& e : sim::TheGdlErrors())
    ADD_FAILURE() << "GDL error left behind: " << e.part << " " << e.section << " line " << e.line << ": " << e.message;
}

GSErrCode AddOnTest::RunMenuCommand(Int16 menuId, const std::vector<nlohmann::json>& steps) {
  for (const nlohmann::json& step : steps) sim::TheUser().Push(step);
  return sim::CallMenuHandler(MenuCommandHandler, menuId, 1);
}

void AddOnTest::RunScripted(Int16 menuId, const std::vector<nlohmann::json>& steps) {
  EXPECT_EQ(RunMenuCommand(menuId, steps), NoError);
  // The handler can answer NoError although the script went wrong or has steps left, so both are
  // checked separately.
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  EXPECT_TRUE(sim::TheUser().IsEmpty());
}

std::vector<std::string> AddOnTest::StepTitles() {
  std::vector<std::string> titles;
  for (const sim::UndoStep& step : sim::TheUndo().steps) titles.push_back(step.title);
  return titles;
}

bool AddOnTest::Reported(const std::string& part) const {
  for (const std::string& line : Report()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string AddOnTest::UserSettingsFolder() const { return sim::Settings().home + "/CommonDocuments/Tundrel"; }

void AddOnTest::WriteUserSettings(const std::string& bytes) const {
  std::filesystem::create_directories(UserSettingsFolder());
  WriteFile(UserSettingsFile(), bytes);
}

void AddOnTest::StartAddOn() {
  std::string error;
  ASSERT_EQ(sim::StartAddOn(&error), NoError) << error;
}

void AddOnTest::EmptySlot(const std::string& name) {
  sim::EmptySlot(name);
  // The table has to be handed over again for the add-on to meet the emptied slot.
  ASSERT_EQ(sim::HandTable(), NoError);
}
