// What the generated part's scripts share.
#pragma once

// "!", a space and 78 hyphens.
inline constexpr const char* RuleLine =
    "! ------------------------------------------------------------------------------";
