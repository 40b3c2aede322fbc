// dxflib reading the same drawing into a document of the same content as ours keeps.
#pragma once
#include <string>

// The number of entities kept, or -1 when dxflib failed; `bytes` is the whole file.
long ReadWithDxflib(const std::string& bytes);
