// A small HTTPS server on 127.0.0.1 for the update check's transfer tests: a self-signed
// certificate made at start, written where the client can trust it, and a thread that
// answers a bounded number of connections with canned replies, then stops by itself.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalPort.hpp"

class LocalHttpsServer {
public:
  // Takes a free port of 127.0.0.1 at once; Port() is 0 when there was none.
  explicit LocalHttpsServer(int maxConnections);
  ~LocalHttpsServer();
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  // Makes the certificate for 127.0.0.1 and localhost, writes it as PEM to `certificateFile`,
  // and starts answering: connection i gets replies[i], later ones the last reply. At most
  // `maxConnections` are answered.
  bool Start(const std::string& certificateFile, std::vector<std::string> replies, std::string* error);
  int Port() const { return port; }
  // "https://127.0.0.1:<port>" followed by `path`.
  std::string Address(const std::string& path) const;
  // The head of every request received, in order.
  std::vector<std::string> Requests();

private:
  void Serve();
  void Answer(int connection, const std::string& reply);

  std::vector<std::string> replies;
  int maxConnections;
  int listener = -1;
  int port = 0;
  void* context = nullptr;  // SSL_CTX
  std::atomic<bool> stopping{false};
  std::mutex lock;
  std::vector<std::string> requests;
  std::thread thread;
};

// An HTTP/1.1 reply that closes its connection: status line, `headers` (each ending in
// "\r\n"), Content-Length and the body.
std::string HttpReply(const std::string& status, const std::string& headers, const std::string& body);
