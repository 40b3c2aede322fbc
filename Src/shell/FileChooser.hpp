// Folder and .zip choosers on the host's file dialog; a cancelled chooser leaves the location empty.
#pragma once
#include "InputOutput/Location.hpp"

void ChooseFolder(IO::Location& location);
void ChooseZipFile(IO::Location& location);
