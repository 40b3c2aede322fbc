// The four callbacks that every add-on defines; the kit calls them once the host is ready.
#pragma once
#include "ACAPI/APIdefs.hpp"

API_AddonType CheckEnvironment(API_EnvirParams* envir);
GSErrCode RegisterInterface();
GSErrCode Initialize();
GSErrCode FreeData();
