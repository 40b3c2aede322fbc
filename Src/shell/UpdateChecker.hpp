// The update check's network side: one HTTPS GET of the update service and the reading of
// its JSON reply. The caller decides what to show; nothing here touches the host.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/fwd.h>

#include "GSRoot/Definitions.hpp"

// The update service: the build's update host with the service's path and query.
extern const char UpdateServiceUrl[];

// A reply longer than this is not the service's: the transfer is stopped and nothing offered.
constexpr std::size_t MaxUpdateReplyBytes = 64 * 1024;

struct UpdateResult {
  bool updateAvailable = false;
  std::string update_location;
};

class UpdateChecker {
public:
  static UpdateChecker& GetInstance();

  void Init(const std::string& serviceUrl, UInt32 localMajor, UInt32 localMinor, UInt32 localPatch);
  // One request and its evaluation; any failure gives no update.
  UpdateResult Check();
  // Appends size * count bytes to the std::string that `target` points to. Answers a
  // different count, which stops the transfer, when the reply would pass
  // MaxUpdateReplyBytes or cannot be stored; never throws into libcurl.
  static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* target);

  bool configured = false;
  UInt32 major = 0;
  UInt32 minor = 0;
  UInt32 patch = 0;
  std::string url;
  std::string response;
  // A certificate file trusted besides the system's store; used only when not empty.
  std::string caFile;
};

// Decides from a reply body whether it offers a version newer than the local one. A body
// that does not parse, or whose top level is not an object, offers nothing.
UpdateResult EvaluateUpdateReply(std::string_view body, UInt32 localMajor, UInt32 localMinor, UInt32 localPatch);

// Set `out` only when `object` is an object holding `name` with a value of the asked type.
bool GetJsonUint(const rapidjson::Value& object, const char* name, UInt32* out);
bool GetJsonString(const rapidjson::Value& object, const char* name, std::string* out);
