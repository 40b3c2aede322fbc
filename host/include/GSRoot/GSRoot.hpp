#pragma once
#include "GSRoot/Array.hpp"
#include "GSRoot/Debug.hpp"
#include "GSRoot/Definitions.hpp"
#include "GSRoot/Exceptions.hpp"
#include "GSRoot/HashTable.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "GSRoot/UniString.hpp"
