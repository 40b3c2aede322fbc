// The update check against a server of the test's own: the service's path and query, its JSON
// replies, and a checker pointed at the server as the add-on's own version 3.0.5.
#pragma once
#include <string>
#include <vector>

#include "shell/LocalHttpsServer.hpp"
#include "shell/UpdateChecker.hpp"
#include "support/AddOnTest.hpp"

constexpr const char* ServicePathAndQuery = "/kimro_update/kimro_update.php?id=tundrel";

// A 200 reply carrying `json`.
std::string JsonReply(const std::string& json);

class UpdateServerTest : public AddOnTest {
protected:
  // Starts the server and points `checker` at it with the add-on's own path, query and version.
  void Serve(std::vector<std::string> replies, UpdateChecker& checker = UpdateChecker::GetInstance());
  // The server's certificate, which a checker trusts when pointed at the file.
  std::string CaFile() const { return TestFolder() + "/ca.pem"; }

  LocalHttpsServer server{10};
};
