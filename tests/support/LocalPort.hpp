// Ports of 127.0.0.1 for tests that talk to themselves, or to nobody.
#pragma once

// A socket on a free port of 127.0.0.1, listening when asked; -1 when there is none.
int BindLoopback(bool listening, int* port);

// Holds a port of 127.0.0.1 for as long as it lives, and never accepts on it: without
// `listening` connections are refused; with it they wait unanswered in the backlog.
class IdleLocalPort {
public:
  explicit IdleLocalPort(bool listening);
  ~IdleLocalPort();
  IdleLocalPort(const IdleLocalPort&) = delete;
  IdleLocalPort& operator=(const IdleLocalPort&) = delete;
  int Port() const { return port; }

private:
  int socket = -1;
  int port = 0;
};
