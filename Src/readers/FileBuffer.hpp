// Whole-file reading and the line reader of terminated texts.
#pragma once
#include <vector>

#include "InputOutput/Location.hpp"

using FileBytes = std::vector<char>;

// Files larger than this are refused before anything is read.
constexpr UInt64 MaxFileBytes = UInt64(2) << 30;
// The result when the file delivered another number of bytes than its length.
constexpr int FileLengthMismatch = -39;

// Appends the file's bytes to `out`; 0, a file-layer code, or FileLengthMismatch.
int ReadFileToBuffer(FileBytes& out, const IO::Location& location);
// All the bytes and a terminating 0, from the host's memory manager (free with GS::MemoryManager::Free).
char* BufferToCString(const FileBytes& bytes);
// Takes one line (with its '\n') of at most capacity - 1 bytes from the cursor; null when none is left.
char* ReadBufferLine(char* line, int capacity, const char** cursor);
