// The update check's request and the reading of the service's reply.
#include "shell/UpdateChecker.hpp"

#include <cstring>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "shell/UpdateServerTest.hpp"

namespace {

// ---------------------------------------------------------------------------------------------
// The reply, judged against the local version 3.0.5.

struct ReplyCase {
  // Becomes the last part of the generated test's name through the lambda at the end of the
  // instantiation, so it must be unique in the list and hold only letters, digits and underscores.
  const char* name;
  std::string body;
  bool updateAvailable;
  std::string update_location;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its messages;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class UpdateReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(UpdateReplyTest, DecidesFromTheReplyAlone) {
  const ReplyCase& c = GetParam();
  // The local version goes in as major, minor, patch. For newer_patch the reply's 3.0.6 has the
  // same major and minor, so the patch decides, and 6 against 5 gives an update.
  UpdateResult result = EvaluateUpdateReply(c.body, 3, 0, 5);
  EXPECT_EQ(result.updateAvailable, c.updateAvailable);
  // Compared as std::string, so the length counts: location_with_nul expects three bytes, a, NUL
  // and b, which a C string comparison would cut to the first.
  EXPECT_EQ(result.update_location, c.update_location);
}

// A part read as 0 can go either way: patch_missing becomes 3.1.0, newer than 3.0.5, while
// major_missing becomes 0.9.9, older. The deep_nesting body opens 60000 arrays and closes none, so
// the parser has to give up in an orderly way and not exhaust the stack. The body with a NUL
// passes its length, 24, because the constructor from a plain literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Replies, UpdateReplyTest,
    ::testing::Values(
        ReplyCase{"newer_patch", R"({"version":{"major":3,"minor":0,"patch":6},"update_location":"u"})", true, "u"},
        ReplyCase{"same_version", R"({"version":{"major":3,"minor":0,"patch":5}})", false, ""},
        ReplyCase{"older_everywhere", R"({"version":{"major":2,"minor":9,"patch":9}})", false, ""},
        ReplyCase{"older_major_wins_over_newer_minor", R"({"version":{"major":2,"minor":99,"patch":99}})", false, ""},
        ReplyCase{"older_patch", R"({"version":{"major":3,"minor":0,"patch":4}})", false, ""},
        ReplyCase{"newer_minor", R"({"version":{"major":3,"minor":1,"patch":0}})", true, ""},
        ReplyCase{"newer_major", R"({"version":{"major":4,"minor":0,"patch":0}})", true, ""},
        ReplyCase{"largest_major", R"({"version":{"major":4294967295,"minor":0,"patch":0}})", true, ""},
        // Numbers that are no unsigned 32-bit integer count as 0.
        ReplyCase{"major_as_string", R"({"version":{"major":"4","minor":0,"patch":0}})", false, ""},
        ReplyCase{"major_as_real", R"({"version":{"major":4.0,"minor":0,"patch":0}})", false, ""},
        ReplyCase{"major_negative_minor_newer", R"({"version":{"major":-4,"minor":9,"patch":9}})", false, ""},
        ReplyCase{"major_past_32_bits", R"({"version":{"major":4294967296,"minor":0,"patch":0}})", false, ""},
        ReplyCase{"patch_missing", R"({"version":{"major":3,"minor":1}})", true, ""},
        ReplyCase{"major_missing", R"({"version":{"minor":9,"patch":9}})", false, ""},
        ReplyCase{"version_missing_location_kept", R"({"update_location":"https://example.com/get"})", false,
                  "https://example.com/get"},
        ReplyCase{"version_not_an_object", R"({"version":"4.0.0"})", false, ""},
        ReplyCase{"version_as_array", R"({"version":[4,0,0]})", false, ""},
        ReplyCase{"changelog_of_any_kind", R"({"version":{"major":3,"minor":0,"patch":6},"changelog":[1,{"a":null}]})",
                  true, ""},
        // update_location is kept as the reply gave it; what may be opened is decided later.
        ReplyCase{"location_kept_for_an_older_version",
                  R"({"version":{"major":1,"minor":0,"patch":0},"update_location":"https://example.com/old"})", false,
                  "https://example.com/old"},
        ReplyCase{"location_plain_http_kept", R"({"version":{"major":4},"update_location":"http://example.com/u"})",
                  true, "http://example.com/u"},
        ReplyCase{"location_empty", R"({"version":{"major":4},"update_location":""})", true, ""},
        ReplyCase{"location_not_a_string", R"({"version":{"major":4},"update_location":7})", true, ""},
        ReplyCase{"location_escaped_utf8", R"({"version":{"major":4},"update_location":"https://example.com/\u00f8"})",
                  true, "https://example.com/\xC3\xB8"},
        ReplyCase{"location_with_nul", R"({"version":{"major":4},"update_location":"a\u0000b"})", true,
                  std::string("a\0b", 3)},
        // No object, no update.
        ReplyCase{"empty_body", "", false, ""},
        ReplyCase{"array", "[1,2]", false, ""},
        ReplyCase{"object_inside_array", R"([{"version":{"major":4}}])", false, ""},
        ReplyCase{"string", R"("4.0.0")", false, ""},
        ReplyCase{"number", "400", false, ""},
        ReplyCase{"null", "null", false, ""},
        ReplyCase{"html_error_page", "<html><body>502 Bad Gateway</body></html>", false, ""},
        ReplyCase{"cut_short", R"({"version":{"major":4})", false, ""},
        ReplyCase{"second_document_after_the_first", R"({"version":{"major":4}}{})", false, ""},
        ReplyCase{"deep_nesting", std::string(60000, '['), false, ""},
        ReplyCase{"nul_inside_the_body", std::string("{\"version\":{\"major\":4}\0}", 24), false, ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// Before the calls that must fail, the output holds a marker, 99 or "kept", that the document does
// not contain. A getter that wrote first and found the wrong type afterwards would be caught by
// it.
TEST(JsonGettersTest, SetTheOutputOnlyForAnObjectHoldingTheAskedType) {
  rapidjson::Document document;
  document.Parse(R"({"n":7,"s":"text","big":4294967296,"neg":-1,"real":1.5,"list":[1]})");
  // The test has to stop here if the parse failed, because the document["list"] lookup below is a
  // RapidJSON assertion on anything but an object.
  ASSERT_TRUE(document.IsObject());

  UInt32 number = 99;
  EXPECT_TRUE(GetJsonUint(document, "n", &number));
  EXPECT_EQ(number, 7u);
  // One name for each way to miss: a string, 4294967296, which is one past the largest 32-bit
  // value, a negative number, a fraction, an array, and a member that does not exist.
  for (const char* name : {"s", "big", "neg", "real", "list", "missing"}) {
    // Set again in each round, so a name that wrongly changes the output does not also fail the
    // names after it.
    number = 99;
    EXPECT_FALSE(GetJsonUint(document, name, &number)) << name;
    EXPECT_EQ(number, 99u) << name;
  }
  // Here the searched value is itself an array. The getter must check for an object before it
  // looks up the member, since RapidJSON's lookup requires one. The 99 is still there from the
  // loop's last round.
  EXPECT_FALSE(GetJsonUint(document["list"], "n", &number));
  EXPECT_EQ(number, 99u);

  std::string text = "kept";
  EXPECT_TRUE(GetJsonString(document, "s", &text));
  EXPECT_EQ(text, "text");
  for (const char* name : {"n", "list", "missing"}) {
    text = "kept";
    EXPECT_FALSE(GetJsonString(document, name, &text)) << name;
    EXPECT_EQ(text, "kept") << name;
  }
  // The same for a searched value that is a string; "kept" remains from the loop's last round.
  EXPECT_FALSE(GetJsonString(document["s"], "s", &text));
  EXPECT_EQ(text, "kept");
}

// ---------------------------------------------------------------------------------------------
// Collecting the body.

TEST(UpdateWriteCallbackTest, AppendsUpToTheCapAndRefusesTheByteBeyond) {
  std::string body;
  std::string chunk(1000, 'a');
  EXPECT_EQ(UpdateChecker::WriteCallback(chunk.data(), 1, 3, &body), 3u);
  // Returning 0 means success here, because it equals the byte count given. The 0 for a one-byte
  // chunk at the end of this test is a refusal.
  EXPECT_EQ(UpdateChecker::WriteCallback(chunk.data(), 1, 0, &body), 0u);
  EXPECT_EQ(body, "aaa");

  // Fills the body to exactly the cap: three bytes are in already, so MaxUpdateReplyBytes - 3 more
  // must still be accepted in one piece.
  std::string rest(MaxUpdateReplyBytes - body.size(), 'b');
  EXPECT_EQ(UpdateChecker::WriteCallback(rest.data(), 1, rest.size(), &body), rest.size());
  EXPECT_EQ(body.size(), MaxUpdateReplyBytes);

  // Any answer but the byte count stops the transfer; the body stays as it was.
  EXPECT_EQ(UpdateChecker::WriteCallback(chunk.data(), 1, 1, &body), 0u);
  EXPECT_EQ(body.size(), MaxUpdateReplyBytes);
}

TEST(UpdateWriteCallbackTest, RefusesAChunkLargerThanTheCapAtOnce) {
  std::string body;
  std::string chunk(MaxUpdateReplyBytes + 1, 'a');
  EXPECT_EQ(UpdateChecker::WriteCallback(chunk.data(), 1, chunk.size(), &body), 0u);
  // The product of size and count is what must be held against the cap. With a cap of 1000 this
  // would be 501 items of 2 bytes, 1002 bytes, although the count alone is far below the cap.
  EXPECT_EQ(UpdateChecker::WriteCallback(chunk.data(), 2, MaxUpdateReplyBytes / 2 + 1, &body), 0u);
  // size * count past the size type: refused, not wrapped round to a small count.
  EXPECT_EQ(UpdateChecker::WriteCallback(chunk.data(), SIZE_MAX / 2 + 2, 2, &body), 0u);
  // With a 64-bit size type, SIZE_MAX / 2 + 2 is 2^63 + 1, and twice that wraps to 2, which would
  // pass a plain comparison with the cap. The empty body shows that none of the three chunks was
  // taken even in part.
  EXPECT_TRUE(body.empty());
}

TEST(UpdateCheckerTest, AskNothingUntilInitAndForgetsTheLastReply) {
  UpdateChecker checker;
  // Planted to show that Check clears the old reply even when there is no address to ask;
  // otherwise a stale body could be taken for the answer to this check.
  checker.response = "left from before";
  UpdateResult result = checker.Check();
  EXPECT_FALSE(result.updateAvailable);
  EXPECT_TRUE(result.update_location.empty());
  EXPECT_TRUE(checker.response.empty());
}

TEST(UpdateCheckerTest, TheServiceAddressIsHttpsWithTheServicePathAndQuery) {
  std::string address = UpdateServiceUrl;
  // With position 0, rfind can only match at the very start, which makes it a starts-with test.
  EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
  // Guards the subtractions below: for a shorter address the unsigned difference would wrap and
  // substr would throw.
  ASSERT_GT(address.size(), std::strlen(ServicePathAndQuery));
  EXPECT_EQ(address.substr(address.size() - std::strlen(ServicePathAndQuery)), ServicePathAndQuery);
  // The first slash after the scheme must be the one that begins ServicePathAndQuery, so only the
  // host, with a port if there is one, stands between the two.
  EXPECT_EQ(address.find('/', std::strlen("https://")), address.size() - std::strlen(ServicePathAndQuery));
}

// ---------------------------------------------------------------------------------------------
// Real transfers against a server of the test's own.

// A reply offering 4.0.0, padded with spaces to exactly `size` bytes.
std::string PaddedUpdate(std::size_t size) {
  std::string json = R"({"version":{"major":4,"minor":0,"patch":0},"update_location":"https://example.com/get"})";
  // JSON allows white space after the value, so the padding changes the length and not the
  // meaning. The size must be at least json.size(), or the unsigned subtraction wraps.
  return json + std::string(size - json.size(), ' ');
}

// The complete text expected on standard error, so comparing for equality also rules out further
// output. Taking the wording from curl_easy_strerror keeps it in step with the libcurl linked in.
std::string FailureLine(CURLcode code) {
  return std::string("curl_easy_perform() failed: ") + curl_easy_strerror(code) + "\n";
}

// A redirect to `path` of the test's server; "{port}" stands for its port until served.
std::string Redirect(const std::string& scheme, const std::string& path) {
  return HttpReply("302 Found", "Location: " + scheme + "://127.0.0.1:{port}" + path + "\r\n", "");
}

class UpdateTransferTest : public UpdateServerTest {
protected:
  // Starts the server, with its port put into the redirects, and points the test's own checker at it.
  void Serve(std::vector<std::string> replies) {
    // Read before the server is started below, since the replies must carry the port when they are
    // handed over.
    const std::string port = std::to_string(server.Port());
    for (std::string& reply : replies) {
      // Each search goes on from the place just filled. The digits put there cannot form a new
      // placeholder, so the loop ends.
      for (size_t at = reply.find("{port}"); at != std::string::npos; at = reply.find("{port}", at))
        reply.replace(at, std::strlen("{port}"), port);
    }
    // The qualified name is needed because this Serve hides the inherited one. The base also sets
    // checker.caFile, so a test that wants another value must change it after this call.
    UpdateServerTest::Serve(std::move(replies), checker);
  }
  // Runs the check and keeps what it wrote to standard error.
  UpdateResult CheckCapturingStderr() {
    ::testing::internal::CaptureStderr();
    // Nothing may leave this function between the two capture calls: GoogleTest allows one capture
    // of standard error at a time and aborts when a second one starts.
    UpdateResult result = checker.Check();
    // Overwritten by each check, so after two checks a test sees the output of the second only.
    errors = ::testing::internal::GetCapturedStderr();
    return result;
  }

  // Handed to the base's Serve in place of its default, the shared instance, so these tests can
  // read response and change caFile without touching shared state.
  UpdateChecker checker;
  std::string errors;
};

TEST_F(UpdateTransferTest, AnUpdateIsOfferedFromTheServiceReply) {
  Serve({JsonReply(R"({"version":{"major":3,"minor":0,"patch":6},"update_location":"https://example.com/get"})")});
  UpdateResult result = CheckCapturingStderr();
  EXPECT_TRUE(result.updateAvailable);
  EXPECT_EQ(result.update_location, "https://example.com/get");
  EXPECT_EQ(errors, "");

  std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")),
            std::string("GET ") + ServicePathAndQuery + " HTTP/1.1");
  // The leading line break ties the match to the start of a header line, and the port shows that
  // the request was made to this server.
  EXPECT_NE(requests[0].find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port())), std::string::npos);
}

TEST_F(UpdateTransferTest, EachCheckReadsOnlyItsOwnReply) {
  Serve({JsonReply(R"({"version":{"major":4}})"), JsonReply(R"({"version":{"major":5}})")});
  EXPECT_TRUE(CheckCapturingStderr().updateAvailable);
  // Appended to the first, the second reply would not parse.
  EXPECT_TRUE(CheckCapturingStderr().updateAvailable);
  // Exactly the second body, with nothing left of the first.
  EXPECT_EQ(checker.response, R"({"version":{"major":5}})");
  EXPECT_EQ(errors, "");
}

TEST_F(UpdateTransferTest, AReplyOfExactlyTheCapIsRead) {
  Serve({JsonReply(PaddedUpdate(MaxUpdateReplyBytes))});
  UpdateResult result = CheckCapturingStderr();
  EXPECT_TRUE(result.updateAvailable);
  EXPECT_EQ(checker.response.size(), MaxUpdateReplyBytes);
  EXPECT_EQ(errors, "");
}

TEST_F(UpdateTransferTest, AReplyPastTheCapStopsTheTransferAndGivesNoUpdate) {
  // The surplus byte is a space, so the bytes up to the cap already form a complete document
  // offering 4.0.0. The test therefore fails if Check evaluates what was collected before the
  // transfer broke off.
  Serve({JsonReply(PaddedUpdate(MaxUpdateReplyBytes + 1))});
  UpdateResult result = CheckCapturingStderr();
  EXPECT_FALSE(result.updateAvailable);
  EXPECT_TRUE(result.update_location.empty());
  // Not an exact size: libcurl decides how the body is split into chunks, and the chunk that would
  // cross the cap is dropped whole.
  EXPECT_LE(checker.response.size(), MaxUpdateReplyBytes);
  EXPECT_EQ(errors, FailureLine(CURLE_WRITE_ERROR));
}

TEST_F(UpdateTransferTest, AnHttpsRedirectIsFollowed) {
  Serve({Redirect("https", "/moved"), JsonReply(R"({"version":{"major":4}})")});
  EXPECT_TRUE(CheckCapturingStderr().updateAvailable);
  EXPECT_EQ(errors, "");
  std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The path must be exactly the one in the Location header, with no query carried over from the
  // first request.
  EXPECT_EQ(requests[1].rfind("GET /moved HTTP/1.1\r\n", 0), 0u) << requests[1];
}

// Transfers that end with no update: the message on standard error, and how many requests
// reached the server.
struct TransferCase {
  const char* name;
  // Given in turn, one to a request. In redirect_loop the single redirect has to answer all four
  // requests.
  std::vector<std::string> replies;
  bool trusted;      // the checker is pointed at the server's certificate
  CURLcode failure;  // CURLE_OK: no message
  // A connection that fails in the TLS handshake carries no HTTP request, hence the 0 for the
  // untrusted certificate.
  size_t requests;
};

void PrintTo(const TransferCase& c, std::ostream* out) { *out << c.name; }

// UpdateTransferTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class NoUpdateTransferTest : public UpdateTransferTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(NoUpdateTransferTest, GivesNoUpdateWithItsMessage) {
  const TransferCase& c = GetParam();
  Serve(c.replies);
  // Has to follow Serve, which sets caFile. Without the file, nothing vouches for the server's own
  // certificate and verification fails.
  if (!c.trusted) checker.caFile.clear();
  EXPECT_FALSE(CheckCapturingStderr().updateAvailable);
  EXPECT_EQ(errors, c.failure == CURLE_OK ? "" : FailureLine(c.failure));
  EXPECT_EQ(server.Requests().size(), c.requests);
}

// In redirect_to_plain_http a reply offering 4.0.0 stands ready behind the redirect, but the
// transfer must end after the first request. The reply that is no object arrives whole, so it
// counts as no transfer failure and prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Transfers, NoUpdateTransferTest,
    ::testing::Values(TransferCase{"reply_that_is_no_object", {JsonReply("[1,2]")}, true, CURLE_OK, 1},
                      TransferCase{"redirect_to_plain_http",
                                   {Redirect("http", "/plain"), JsonReply(R"({"version":{"major":4}})")},
                                   true,
                                   CURLE_UNSUPPORTED_PROTOCOL,
                                   1},
                      // The first request and three redirects.
                      TransferCase{"redirect_loop", {Redirect("https", ServicePathAndQuery)}, true,
                                   CURLE_TOO_MANY_REDIRECTS, 4},
                      TransferCase{"server_certificate_not_trusted", {JsonReply(R"({"version":{"major":4}})")}, false,
                                   CURLE_PEER_FAILED_VERIFICATION, 0}),
    [](const ::testing::TestParamInfo<TransferCase>& info) { return std::string(info.param.name); });

// Nothing answers on these ports: the check ends with its message and no update.
struct UnansweredCase {
  const char* name;
  const char* scheme;
  bool listening;  // connections wait in the backlog; otherwise they are refused
  CURLcode code;
};

void PrintTo(const UnansweredCase& c, std::ostream* out) { *out << c.name; }

// Built on AddOnTest and not on UpdateServerTest, because these cases need a port without a server
// behind it.
class UnansweredCheckTest : public AddOnTest, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredCheckTest, GivesTheMessageOnStandardErrorAndNoUpdate) {
  const UnansweredCase& c = GetParam();
  IdleLocalPort port(c.listening);
  ASSERT_NE(port.Port(), 0);
  UpdateChecker checker;
  // No caFile is set, as none of the cases gets far enough to see a certificate.
  checker.Init(std::string(c.scheme) + "://127.0.0.1:" + std::to_string(port.Port()) + ServicePathAndQuery, 3, 0, 5);
  ::testing::internal::CaptureStderr();
  UpdateResult result = checker.Check();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), FailureLine(c.code));
  EXPECT_FALSE(result.updateAvailable);
  EXPECT_TRUE(result.update_location.empty());
}

// In server_never_answers the system completes the TCP connection from the backlog and the TLS
// handshake then waits in vain, so this case lasts as long as the checker's own time limit.
INSTANTIATE_TEST_SUITE_P(
    Ports, UnansweredCheckTest,
    ::testing::Values(UnansweredCase{"closed_local_port", "https", false, CURLE_COULDNT_CONNECT},
                      UnansweredCase{"server_never_answers", "https", true, CURLE_OPERATION_TIMEDOUT},
                      // Refused before any connection is made.
                      UnansweredCase{"plain_http_service_address", "http", true, CURLE_UNSUPPORTED_PROTOCOL}),
    [](const ::testing::TestParamInfo<UnansweredCase>& info) { return std::string(info.param.name); });

}  // namespace
