/*
 * Chooses dialog resources by the host's language; a failed query counts as not Norwegian.
 */
#include "shell/Language.hpp"

#include "ACAPI/Environment.hpp"

bool IsNorwegianLanguage() {
  API_ApplicationInfo info;
  info.serverApplication = 1;
  if (ACAPI_GetApplicationInfo(&info) != NoError) return false;
  GS::UniString language = info.language;
  return language == GS::UniString("NOR");
}

// For 32503 a Norwegian host gives 32523.
short LanguageDialogId(short englishId) {
  return static_cast<short>(englishId + (IsNorwegianLanguage() ? NorwegianDialogOffset : 0));
}
