/*
 * Makes the folder, runs both writers together, then turns their two outcomes into one result and
 * a list of reasons.
 */
#include "sim/ProjectFiles.hpp"

#include <exception>

#include "sim/Host.hpp"
#include "sim/PlanSvg.hpp"
#include "sim/Workers.hpp"

namespace sim {

bool WriteProjectAndPlan(const std::string& folder, std::vector<std::string>* errors) {
  std::string error;
  if (!MakeFolder(folder, &error)) {
    errors->push_back(error);
    return false;
  }
  // Each task writes only its own flag and reason, so neither needs a lock; `errors` is left alone
  // until both are done.
  std::string projectError, planError;
  bool planWritten = false, projectWritten = false;
  RunTogether({[&] { planWritten = WritePlanSvg(folder + "/plan.svg", &planError); },
               [&] {
                 // A throw leaves projectWritten false, so its text is reported below like an
                 // ordinary failure.
                 try {
                   projectWritten = WriteProject(folder, &projectError);
                 } catch (const std::exception& e) {
                   projectError = "cannot write the project into " + folder + ": " + e.what();
                 }
               }});
  // The project's reason comes first, whichever task ended first.
  if (!projectWritten) errors->push_back(projectError);
  if (!planWritten) errors->push_back(planError);
  return projectWritten && planWritten;
}

}  // namespace sim
