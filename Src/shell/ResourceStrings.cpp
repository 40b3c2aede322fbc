#include "shell/ResourceStrings.hpp"

#include "ACAPI/Environment.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "RS/RS.hpp"

namespace {

constexpr GSSize ResStringBytes = 512;

}  // namespace

char* GetResString(Int16 listId, Int16 index) {
  char* buffer = BMAllocatePtr(ResStringBytes, ALLCLEAR, 0);
  if (buffer == nullptr) return nullptr;
  if (!RSGetIndString(buffer, listId, index, ACAPI_GetOwnResModule(), 0)) BMKillPtr(&buffer);
  return buffer;
}

GS::UniString GetResUniString(Int16 listId, Int16 index) {
  char buffer[ResStringBytes] = {};
  if (!RSGetIndString(buffer, listId, index, ACAPI_GetOwnResModule(), 0)) buffer[0] = '\0';
  return GS::UniString(buffer, GS::CC_Default);
}
