#include "sim/ProjectFiles.hpp"

#include <exception>
#include <system_error>
#include <thread>

#include "sim/Host.hpp"
#include "sim/PlanSvg.hpp"

namespace sim {

bool WriteProjectAndPlan(const std::string& folder, std::vector<std::string>* errors) {
  std::string error;
  if (!MakeFolder(folder, &error)) {
    errors->push_back(error);
    return false;
  }
  std::string projectError, planError;
  bool planWritten = false;
  auto writePlan = [&] { planWritten = WritePlanSvg(folder + "/plan.svg", &planError); };
  std::thread plan;
  try {
    plan = std::thread(writePlan);
  } catch (const std::system_error&) {
    writePlan();  // one thread writes both
  }
  bool projectWritten = false;
  try {
    projectWritten = WriteProject(folder, &projectError);
  } catch (const std::exception& e) {
    projectError = "cannot write the project into " + folder + ": " + e.what();
  }
  if (plan.joinable()) plan.join();
  if (!projectWritten) errors->push_back(projectError);
  if (!planWritten) errors->push_back(planError);
  return projectWritten && planWritten;
}

}  // namespace sim
