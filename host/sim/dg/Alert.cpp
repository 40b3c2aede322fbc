// Alerts: the scripted user presses one of the buttons the alert shows.
#include "DG/DG.hpp"
#include "sim/Dialogs.hpp"
#include "sim/Faults.hpp"
#include "sim/ScriptedUser.hpp"

// Answers the number of the button pressed, from 1 to 3, or 0 when a fault is injected, no script
// step is taken or the step does not fit. Apart from the injected fault, each outcome is added to
// the alerts list, and "answer" stays 0 unless the step passes the checks.
short DGAlert(short type, const GS::UniString& title, const GS::UniString& largeText, const GS::UniString& smallText,
              const GS::UniString& button1, const GS::UniString& button2, const GS::UniString& button3) {
  if (sim::TheFaults().Hit("DGAlert") != NoError) return 0;
  const std::string buttons[] = {button1.ToUtf8(), button2.ToUtf8(), button3.ToUtf8()};
  nlohmann::json record = {{"type", type},
                           {"title", title.ToUtf8()},
                           {"large", largeText.ToUtf8()},
                           {"small", smallText.ToUtf8()},
                           {"buttons", {buttons[0], buttons[1], buttons[2]}},
                           {"answer", 0}};
  sim::ScriptedUser& user = sim::TheUser();
  std::string name = "alert \"" + record["title"].get<std::string>() + "\" (" + record["large"].get<std::string>() + ")";
  nlohmann::json step;
  if (user.Take("alert", name, &step)) {
    const nlohmann::json& what = step["alert"];
    int answer = what.is_object() ? what.value("answer", 0) : 0;
    std::string expect = what.is_object() ? what.value("expect", std::string()) : std::string();
    // An empty label means the alert has no such button: with button3 empty, answer 3 fails the
    // session. The range test comes first because it guards the index answer - 1.
    if (answer < 1 || answer > 3 || buttons[answer - 1].empty()) {
      user.Fail(name + ": the alert has no button " + std::to_string(answer) + " for " + step.dump());
    } else if (!expect.empty() && record["large"].get<std::string>().find(expect) == std::string::npos &&
               record["small"].get<std::string>().find(expect) == std::string::npos) {
      user.Fail(name + ": the script expects an alert saying \"" + expect + "\"");
    } else {
      record["answer"] = answer;
    }
  }
  // A failed step is recorded too, with its answer still 0.
  sim::TheDialogs().alerts.push_back(record);
  return record["answer"].get<short>();
}
