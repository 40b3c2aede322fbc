// The language rule: Norwegian resources when the host runs in Norwegian, English otherwise.
#pragma once
#include "GSRoot/Definitions.hpp"

bool IsNorwegianLanguage();

