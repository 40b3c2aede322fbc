/*
 * Binds a TCP socket to port 0 of the loopback address, so that the system picks a free port, and
 * holds it for the owner's lifetime.
 */
#include "support/LocalPort.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int BindLoopback(bool listening, int* port) {
  int bound = socket(AF_INET, SOCK_STREAM, 0);
  if (bound < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The order matters: getsockname can tell the chosen port only after bind. On failure `*port` is
  // left untouched.
  if (bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listening && listen(bound, 8) != 0) ||
      getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(bound);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return bound;
}

// Bound, and never accepted on: no one else can take the port while the test runs.
IdleLocalPort::IdleLocalPort(bool listening) { socket = BindLoopback(listening, &port); }

IdleLocalPort::~IdleLocalPort() {
  if (socket >= 0) close(socket);
}
