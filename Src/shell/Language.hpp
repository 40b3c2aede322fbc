// The language rule: Norwegian resources when the host runs in Norwegian, English otherwise.
#pragma once
#include "GSRoot/Definitions.hpp"

bool IsNorwegianLanguage();


// Norwegian dialogs are the English resource id plus 20.
constexpr short NorwegianDialogOffset = 20;
// The dialog of the host's language.
short LanguageDialogId(short englishId);
