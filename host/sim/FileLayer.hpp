// The stand-in's file layer: its start/end state and the quirks tests give to files.
#pragma once
#include <map>
#include <set>
#include <string>

#include "GSRoot/Definitions.hpp"

namespace sim {

struct FileLayer {
  int depth = 0;  // IO::Init calls not yet ended
  int inits = 0;
  int ends = 0;
  // A file whose reported length differs from what it delivers, by native path.
  std::map<std::string, Int64> lengthSkew;
  // A file whose short reads at its end answer NoError rather than the end-of-file code, by native path.
  std::set<std::string> quietEnd;
  // A file layer that takes a link to a folder for the folder: its walks report the link as a
  // folder and its deletion empties what the link points to. Some hosts' layers do.
  bool linksFollowed = false;
};
FileLayer& TheFileLayer();

}  // namespace sim
