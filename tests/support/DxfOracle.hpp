// The counts of an independent reader for the sample drawings, from their .entities.txt files.
#pragma once
#include <map>
#include <string>

using Counts = std::map<std::string, int>;

struct Oracle {
  int modelspaceTotal = 0;
  Counts byType;
  // Model space with every block reference expanded, recursively.
  Counts expandedByType;
  Counts byLayer;
  Counts insertBlocks;
};

Oracle ReadOracle(const std::string& path);
