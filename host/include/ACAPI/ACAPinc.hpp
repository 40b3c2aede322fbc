// The host's application interface as the add-on sees it.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "ACAPI/Attributes.hpp"
#include "ACAPI/Elements.hpp"
#include "ACAPI/Environment.hpp"
#include "ACAPI/LibraryParts.hpp"
#include "ACAPI/Menus.hpp"
#include "ACAPI/Report.hpp"
#include "ACAPI/Stories.hpp"
#include "ACAPI/UndoableCommands.hpp"
#include "ACAPI/UserControl.hpp"
