#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/Files.hpp"
#include "support/HostSim.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The host program runs the web shop, Help with its three links, Support and About on the
// built add-on with the url.txt and user guide shipped beside it.
TEST(LinksSession, OpensTheShippedAddressesAndTheGuideAndShowsTheVersion) {
  const std::string out = std::string(TUNDREL_TEST_TMP) + "/e2e-links";
  fs::remove_all(out);
  const std::string arguments = "--script " + std::string(TUNDREL_SOURCE_DIR) +
                              "/tests/e2e/sessions/links.json --out " + out + " 2> " + out + ".stderr";
  ASSERT_EQ(RunHostSim(arguments).exitCode, 0) << ReadFile(out + ".stderr");

  json project = json::parse(ReadFile(out + "/project.json"));
  const std::string guide = std::string(TUNDREL_ADDON_DIR) + "/TundrelUserGuide.pdf";
  EXPECT_EQ(project["opened"], json({"https://example.com/veltra", guide, "https://example.com/tundrel/videos",
                                     "https://example.com/tundrel", "https://example.com/tundrel/support"}));
  const json& dialogs = project["dialogs"];
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0]["id"], 32503);
  EXPECT_EQ(dialogs[0]["closed_by"], 1);
  EXPECT_EQ(dialogs[1]["id"], 32504);
  EXPECT_EQ(dialogs[1]["texts"]["4"], "Plug-in version: 3.0.5");
  EXPECT_EQ(dialogs[1]["texts"]["5"], "Plug-in date: 2025.10.15");
  EXPECT_EQ(project["report"], json::array());
  // The build's update host is a placeholder that no name server knows: no alert.
  EXPECT_EQ(project["alerts"], json::array());
}

}  // namespace
