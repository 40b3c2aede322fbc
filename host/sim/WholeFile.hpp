// The stand-in's own whole-file reads (library parts, the resource module, the openers' log): a
// file that cannot be read is an answer with the system's reason, never an exception thrown out
// of a host call.
#pragma once
#include <string>

namespace sim {

// Reads the file at `path` into `bytes`; 0 when it was read to its end, else the errno of the
// open or read that failed (ENOENT: not there), `bytes` then holding what was read before.
// `opened`, when given, tells whether the failure came after the file was opened.
int ReadWholeFile(const std::string& path, std::string* bytes, bool* opened = nullptr);

}  // namespace sim
