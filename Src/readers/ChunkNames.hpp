// Names of 3DS chunk ids, for the trace only.
#pragma once
#include "GSRoot/Definitions.hpp"

struct ChunkNameEntry {
  UInt16 id;
  const char* name;
};

// In ascending id order, each id once; null when the id has no name.
const char* FindChunkName(UInt16 id);
// The whole table, for its own checks.
const ChunkNameEntry* ChunkNameTableBegin();
const ChunkNameEntry* ChunkNameTableEnd();
