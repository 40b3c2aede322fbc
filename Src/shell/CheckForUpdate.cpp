/*
 * Asks the update service once per run whether a newer version exists and offers its download
 * address. CheckForUpdateOnce guards the check with a flag; the check configures the shared
 * checker, queries it and shows the alert only when an update is reported.
 */
#include "shell/CheckForUpdate.hpp"

#include <strings.h>

#include "ACAPI/Environment.hpp"
#include "DG/DG.hpp"
#include "shell/Language.hpp"
#include "shell/ResourceStrings.hpp"
#include "shell/ShellOpen.hpp"
#include "shell/Version.hpp"

bool UpdateCheckDone = false;

namespace {

constexpr Int16 EnglishAlertTexts = 130;
constexpr Int16 NorwegianAlertTexts = 131;
constexpr short UpdateAlertType = -2;
constexpr short UpdateButton = 1;

void OfferUpdate(Int16 texts, const std::string& location) {
  short answer = DGAlert(UpdateAlertType, GetResUniString(texts, 1), GetResUniString(texts, 2), GS::UniString(),
                         GetResUniString(texts, 3), GetResUniString(texts, 4), GS::UniString());
  // The address comes from the service's answer, so it is tested before the shell gets it.
  if (answer == UpdateButton && IsOpenableUpdateAddress(location))
    ShellOpen(GS::UniString(location.c_str(), GS::CC_Default));
}

void CheckForUpdate() {
  Int16 texts = IsNorwegianLanguage() ? NorwegianAlertTexts : EnglishAlertTexts;
  UpdateChecker& checker = UpdateChecker::GetInstance();
  ConfigureUpdateChecker(checker);
  UpdateResult result = checker.Check();
  if (result.updateAvailable) OfferUpdate(texts, result.update_location);
}

}  // namespace

void ConfigureUpdateChecker(UpdateChecker& checker) {
  if (checker.configured) return;
  AddOnVersion version = OwnVersion();
  checker.Init(UpdateServiceUrl, version.major, version.minor, version.patch);
}

bool IsOpenableUpdateAddress(const std::string& location) {
  constexpr char scheme[] = "https://";
  // Without the terminating null: 8 characters.
  constexpr size_t schemeLength = sizeof scheme - 1;
  if (location.size() <= schemeLength || strncasecmp(location.c_str(), scheme, schemeLength) != 0) return false;
  for (char c : location) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) return false;
  }
  return true;
}

int CheckForUpdateOnce() {
  try {
    if (!UpdateCheckDone) {
      CheckForUpdate();
      // Reached only when the check did not throw.
      UpdateCheckDone = true;
    }
  } catch (...) {
    // Left undone, the next command tries again; the add-on stays loaded all the same.
    ACAPI_KeepInMemory(true);
    throw;
  }
  ACAPI_KeepInMemory(true);
  return 0;
}
