/*
 * Drives the Settings command through whole host sessions and judges them by what they leave
 * behind: project.json, the saved settings file and the error output. One session follows a script
 * that answers its dialogs, so the recorded dialogs can be compared with the file on disk. The
 * other gives no answer for the dialog and must fail with a message that names it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/Files.hpp"
#include "support/HostSim.hpp"

namespace {

namespace fs = std::filesystem;

// The host program runs the Settings command twice: edits saved with OK, then seen again and
// dropped with Cancel.
TEST(SettingsSession, SavesTheEditsAndRecordsTheDialogs) {
  const std::string out = std::string(TUNDREL_TEST_TMP) + "/e2e-settings";
  fs::remove_all(out);
  // The settings file read below lies in this home folder, so one left by an earlier run could
  // pass the checks in place of a fresh one.
  fs::remove_all(out + "-home");
  const std::string arguments = "--script " + std::string(TUNDREL_SOURCE_DIR) +
                              "/tests/e2e/sessions/settings.json --out " + out + " 2> " + out + ".stderr";
  ASSERT_EQ(RunHostSim(arguments).exitCode, 0) << ReadFile(out + ".stderr");

  nlohmann::json project = nlohmann::json::parse(ReadFile(out + "/project.json"));
  const nlohmann::json& dialogs = project["dialogs"];
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0], nlohmann::json({{"kind", "folder"}, {"filters", nlohmann::json::array()}, {"chosen", nullptr}}));
  EXPECT_EQ(dialogs[1]["id"], 32502);
  EXPECT_EQ(dialogs[1]["closed_by"], 1);
  EXPECT_EQ(dialogs[1]["values"]["61"], 5);
  EXPECT_EQ(dialogs[2]["closed_by"], 2);
  // Item 60 holds 9 when the second dialog is cancelled, yet the file checked below still has
  // pen_terrain=1 beside the pen_houses=5 saved with OK: the dropped edit never reached it.
  EXPECT_EQ(dialogs[2]["values"]["60"], 9);
  EXPECT_EQ(project["report"], nlohmann::json::array());
  EXPECT_EQ(project["alerts"], nlohmann::json::array());

  const std::string saved = ReadFile(out + "-home/CommonDocuments/Tundrel/terrainsettings.txt");
  // Searching backwards from position 0 can match only at the start, so this tests how the file
  // begins, CRLF line ends included.
  EXPECT_EQ(saved.rfind("[include_terrain=0]\r\n[include_houses=1]\r\n", 0), 0u);
  EXPECT_NE(saved.find("[pen_terrain=1]\r\n[pen_houses=5]\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[layer_terrain=3]\r\n"), std::string::npos);
  // "/data/Kart Øst" as UTF-8 hex.
  EXPECT_NE(saved.find("[user_import_folder=2F646174612F4B61727420C3987374]\r\n"), std::string::npos) << saved;
}

TEST(SettingsSession, AnUnexpectedDialogFailsTheSession) {
  const std::string out = std::string(TUNDREL_TEST_TMP) + "/e2e-unexpected";
  const std::string script = out + ".json";
  // The script opens the dialog and ends there, so nothing is left to close it.
  WriteFile(script, R"({"steps": [{"menu": "Settings"}]})");
  const std::string arguments = "--script " + script + " --out " + out + " 2> " + out + ".stderr";
  EXPECT_NE(RunHostSim(arguments).exitCode, 0);
  EXPECT_NE(ReadFile(out + ".stderr")
                .find("during \"Settings\": dialog 32502 \"Terrain Import Settings\" opened, but the script has no "
                      "step left for it"),
            std::string::npos)
      << ReadFile(out + ".stderr");
}

}  // namespace
