/*
 * Declares the one handler that Initialize installs for every menu.
 */
#pragma once
#include "ACAPI/APIdefs.hpp"

GSErrCode MenuCommandHandler(const API_MenuParams* menuParams);
