// The update check of one run of the host: made at the first menu command, offering a newer
// version in an alert whose "Update" opens the service's download address.
#pragma once
#include <string>

#include "shell/UpdateChecker.hpp"

// True once the check of this run has been made; it never goes back.
extern bool UpdateCheckDone;

// Points the checker at the update service with the add-on's own version, unless it was
// pointed somewhere already in this run.
void ConfigureUpdateChecker(UpdateChecker& checker);
// Only an https:// address without blanks or control characters is opened.
bool IsOpenableUpdateAddress(const std::string& location);
// Makes the check when it has not been made yet; asks the host at every call to keep the
// add-on in memory, so that the flag and the checker last for the run. Returns 0.
int CheckForUpdateOnce();
