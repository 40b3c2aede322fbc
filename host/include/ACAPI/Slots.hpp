// One slot of the host's function table: its name and signature, shared by host and kit.
// Every slot takes the API context first.
#pragma once
#include "ACAPI/APIdefs.hpp"

#define API_SLOT(NAME, ...)                       \
  struct NAME##_Slot {                            \
    static constexpr const char* name = #NAME;    \
    using Fn = __VA_ARGS__;                       \
  };
