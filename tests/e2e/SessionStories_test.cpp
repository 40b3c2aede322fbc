// The session script sets the project's stories between menu commands; what it cannot take ends
// the session with its reason.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Files.hpp"
#include "support/HostSim.hpp"

namespace {

using nlohmann::json;

// Two sessions check one rule from both sides. A stories step replaces the whole list rather than
// adding to it, so the first run ends with one story where three were set before. The second run
// stops after the first step to show what that step left.
TEST(SessionStories, ReplaceTheProjectsStoriesAndTheActiveOne) {
  const std::string folder = FreshRunFolder("e2e");
  const std::string script = folder + "/stories.json";
  // The last step gives only a level, so the expected result also pins the defaults: index 0, an
  // empty name, and the first story active. The dialog step answers the one About opens; with no
  // step for it the session would fail.
  WriteFile(script, R"({"steps": [
    {"stories": {"first": -1, "active": 1, "list": [{"name": "Kjeller", "level": -3}, {"name": "Plan 0", "level": 0},
                                                     {"name": "Plan 1", "level": 3.5}]}},
    {"menu": "About"}, {"dialog": {"actions": [{"click": 1}]}},
    {"stories": {"list": [{"level": 1.25}]}}
  ]})");
  const ShellRun run = RunHostSim("--script '" + script + "' --out '" + folder + "/out' --no-pictures");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json project = json::parse(ReadFile(folder + "/out/project.json"));
  // The last step wins: one story, index 0, active.
  EXPECT_EQ(project["stories"], json::parse(R"([{"index": 0, "name": "", "level": 1.25, "active": true}])"));

  // Indices count up from "first", so the three stories get -1, 0 and 1. "active" is such an index
  // and not a position in the list: 1 picks "Plan 1", the third entry.
  WriteFile(script, R"({"steps": [{"stories": {"first": -1, "active": 1, "list": [{"name": "Kjeller", "level": -3},
    {"name": "Plan 0", "level": 0}, {"name": "Plan 1", "level": 3.5}]}}]})");
  ASSERT_EQ(RunHostSim("--script '" + script + "' --out '" + folder + "/out2' --no-pictures").exitCode, 0);
  EXPECT_EQ(json::parse(ReadFile(folder + "/out2/project.json"))["stories"], json::parse(R"([
    {"index": -1, "name": "Kjeller", "level": -3, "active": false},
    {"index": 0, "name": "Plan 0", "level": 0, "active": false},
    {"index": 1, "name": "Plan 1", "level": 3.5, "active": true}])"));
}

TEST(SessionStories, WhatTheHostCannotKeepFailsTheSession) {
  const std::string folder = FreshRunFolder("e2e");
  // With "first" left out the list starts at 0, so two stories have indices 0 and 1 and an active
  // 2 is one past the end. A level given as the string "3" is refused, not converted.
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {R"({"list": []})", "the stories step needs a \"list\" of at least one story"},
      {R"({"active": 2, "list": [{"level": 0}, {"level": 3}]})", "the active story 2 is not in the list"},
      {R"({"first": 40000, "list": [{"level": 0}]})", "the stories' \"first\" is not a story index: 40000"},
      {R"({"list": [{"name": "Plan 1"}]})", "a story is an object with a \"level\" in metres"},
      {R"({"list": [{"level": "3"}]})", "a story is an object with a \"level\" in metres"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string script = folder + "/bad.json";
    // The body is the value of the "stories" key; the tail closes the step, the step list and the
    // script in that order.
    WriteFile(script, std::string(R"({"steps": [{"stories": )") + c.body + "}]}");
    const ShellRun run = RunHostSim("--script '" + script + "' --out '" + folder + "/out' --no-pictures");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

}  // namespace
