// A fresh stand-in host for every test, with the add-on linked in and handed the host's table,
// and the add-on's update check not made yet and pointed at a closed local port.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/AddOn.hpp"
#include "sim/Checker.hpp"
#include "sim/Faults.hpp"
#include "sim/GdlChecker.hpp"
#include "sim/Host.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/LocalPort.hpp"

class AddOnTest : public ::testing::Test {
protected:
  void SetUp() override;
  // Fails the test for each contract violation and GDL error left behind, and for the host memory
  // handed out during the test and not taken back.
  void TearDown() override;

  // A fresh host as at the start of the test, the test's folder kept; the add-on handed the
  // table again and its update check not made yet.
  void ResetHost();
  // Runs CheckEnvironment, RegisterInterface and Initialize as the host does at start-up.
  void StartAddOn();
  // Empties a slot of the host's table and hands the table to the add-on again.
  void EmptySlot(const std::string& name);
  // Runs the menu command as the host does, the scripted user given `steps` first; its result.
  // The host memory it leaves behind is a contract violation.
  static GSErrCode RunMenuCommand(Int16 menuId, const std::vector<nlohmann::json>& steps = {});
  // Likewise for a command that must succeed, the scripted user taking every step and failing nowhere.
  static void RunScripted(Int16 menuId, const std::vector<nlohmann::json>& steps = {});
  // A failure of the running test for every contract violation and GDL error left behind.
  static void FailForWhatIsLeftBehind();
  sim::Faults& Faults() { return sim::TheFaults(); }
  // The contract violations recorded so far, which the test then answers for; any left at
  // the end fail the test.
  std::vector<sim::ContractViolation> TakeViolations() { return sim::TakeViolations(); }
  // Likewise the scripts of saved parts that the host's check refused.
  std::vector<sim::GdlError> TakeGdlErrors() { return sim::TakeGdlErrors(); }
  const std::vector<std::string>& Report() const { return sim::TheOutput().report; }
  // Whether a line of the report window holds `part`.
  bool Reported(const std::string& part) const;
  // The titles of the undoable steps the host has recorded, oldest first.
  static std::vector<std::string> StepTitles();
  // The user's own copy of the import settings, in the host's common documents.
  std::string UserSettingsFolder() const;
  std::string UserSettingsFile() const { return UserSettingsFolder() + "/terrainsettings.txt"; }
  void WriteUserSettings(const std::string& bytes) const;
  // A folder of this test's own, made empty.
  std::string TestFolder() const { return folder; }

private:
  std::string folder;
  sim::MemoryMark memoryAtStart = 0;
  // The update check of the first menu command is refused here at once, with no name lookup.
  IdleLocalPort closedPort{false};
};

// The built add-on's folder: Tundrel.so, its resource module and the files beside it.
std::string AddOnFolder();
