// What the host program writes before its pictures: the project's record and its plan.
#pragma once
#include <string>
#include <vector>

namespace sim {

// project.json with report.txt, and plan.svg, written into `folder` side by side on two threads
// over a project that nothing changes meanwhile. False with each writer's reason when either
// fails, the other written still; a file that fails is not left half written.
bool WriteProjectAndPlan(const std::string& folder, std::vector<std::string>* errors);

}  // namespace sim
