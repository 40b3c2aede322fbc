/*
 * Asks the update service for a version and compares it with the local one. Init must store the
 * address and the local version before Check, which otherwise returns an empty result without a
 * request. During the transfer libcurl hands the reply in pieces to WriteCallback, which collects
 * them in the shared response string; EvaluateUpdateReply then parses the whole. A failed transfer
 * or an unreadable reply ends as no update offered.
 */
#include "shell/UpdateChecker.hpp"

#include <cstdio>
#include <limits>
#include <memory>
#include <tuple>

#include <curl/curl.h>
#include <rapidjson/document.h>

const char UpdateServiceUrl[] = "https://" TUNDREL_UPDATE_HOST "/kimro_update/kimro_update.php?id=tundrel";

namespace {

// Enough for the service moving once; more is a loop or someone else's server.
constexpr long MaxRedirects = 3;

// Lets unique_ptr close the handle on every return path of Check.
struct CurlCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

UpdateChecker& UpdateChecker::GetInstance() {
  static UpdateChecker checker;
  return checker;
}

void UpdateChecker::Init(const std::string& serviceUrl, UInt32 localMajor, UInt32 localMinor, UInt32 localPatch) {
  url = serviceUrl;
  major = localMajor;
  minor = localMinor;
  patch = localPatch;
  configured = true;
}

std::size_t UpdateChecker::WriteCallback(char* data, std::size_t size, std::size_t count, void* target) {
  // Tests the product by division first, since a wrapped size * count could look small and pass
  // the limit below.
  if (count != 0 && size > std::numeric_limits<std::size_t>::max() / count) return 0;
  std::size_t bytes = size * count;
  auto* body = static_cast<std::string*>(target);
  // Check starts with an empty body and this test precedes each append, so the subtraction cannot
  // wrap. With 65000 bytes held, 536 more fit and 537 stop the transfer.
  if (bytes > MaxUpdateReplyBytes - body->size()) return 0;
  try {
    body->append(data, bytes);
  } catch (...) {
    return 0;
  }
  return bytes;
}

UpdateResult UpdateChecker::Check() {
  UpdateResult result;
  response.clear();
  if (!configured) return result;
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (curl == nullptr) return result;

  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &UpdateChecker::WriteCallback);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
  // Limits the whole transfer to one second, because curl_easy_perform blocks the caller until it
  // ends.
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
  // Never plain HTTP, not even after a redirect; no signals in the host's process.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MaxRedirects);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // A name lookup still running at the timeout is left behind rather than waited for.
  curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
  if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());

  CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) {
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(code));
    return result;
  }
  return EvaluateUpdateReply(response, major, minor, patch);
}

UpdateResult EvaluateUpdateReply(std::string_view body, UInt32 localMajor, UInt32 localMinor, UInt32 localPatch) {
  UpdateResult result;
  rapidjson::Document reply;
  // Iterative parsing: a deeply nested reply costs heap, not the host's stack.
  reply.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
  if (reply.HasParseError() || !reply.IsObject()) return result;

  // Stands in for a missing version member: a null value is no object, so the lookups fail and the
  // three numbers stay 0.
  const rapidjson::Value none;
  auto member = reply.FindMember("version");
  const rapidjson::Value& version = member != reply.MemberEnd() ? member->value : none;
  UInt32 remoteMajor = 0;
  UInt32 remoteMinor = 0;
  UInt32 remotePatch = 0;
  GetJsonUint(version, "major", &remoteMajor);
  GetJsonUint(version, "minor", &remoteMinor);
  GetJsonUint(version, "patch", &remotePatch);
  GetJsonString(reply, "update_location", &result.update_location);

  // Major decides first, then minor, then patch: 3.1.0 is newer than 3.0.5 despite its lower
  // patch, while an equal version offers nothing.
  result.updateAvailable =
      std::tie(remoteMajor, remoteMinor, remotePatch) > std::tie(localMajor, localMinor, localPatch);
  return result;
}

bool GetJsonUint(const rapidjson::Value& object, const char* name, UInt32* out) {
  if (!object.IsObject()) return false;
  auto member = object.FindMember(name);
  // IsUint refuses negative numbers, fractions and quoted digits; the caller's value then stays as
  // it was.
  if (member == object.MemberEnd() || !member->value.IsUint()) return false;
  *out = member->value.GetUint();
  return true;
}

bool GetJsonString(const rapidjson::Value& object, const char* name, std::string* out) {
  if (!object.IsObject()) return false;
  auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsString()) return false;
  // The text is copied because the parsed document ends with EvaluateUpdateReply.
  out->assign(member->value.GetString(), member->value.GetStringLength());
  return true;
}
