/*
 * Starts the local HTTPS server with the given replies, then points a checker at it; a failed
 * start leaves the checker untouched.
 */
#include "shell/UpdateServerTest.hpp"

std::string JsonReply(const std::string& json) {
  return HttpReply("200 OK", "Content-Type: application/json\r\n", json);
}

void UpdateServerTest::Serve(std::vector<std::string> replies, UpdateChecker& checker) {
  std::string error;
  ASSERT_TRUE(server.Start(CaFile(), std::move(replies), &error)) << error;
  checker.Init(server.Address(ServicePathAndQuery), 3, 0, 5);
  checker.caFile = CaFile();
}
