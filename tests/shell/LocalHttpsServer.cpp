/*
 * Runs a small HTTPS server on the loopback address that gives canned replies to a test's client.
 * The constructor binds the port, and Start makes a key and certificate, writes the certificate
 * out for the client and launches the thread, which takes one connection after another. Replies
 * and TLS context are set before the thread exists and only read by it, so they need no lock; the
 * recorded requests are shared and guarded. The destructor joins the thread before releasing what
 * it uses.
 */
#include "shell/LocalHttpsServer.hpp"

#include "support/LocalPort.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <algorithm>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

// Every wait is bounded, so that a client that never comes or never speaks cannot hang a test.
constexpr int PollMilliseconds = 50;
// 400 rounds of 50 ms give about 20 seconds of idle waiting before the thread ends by itself.
constexpr int MaxPolls = 400;
constexpr int SocketTimeoutSeconds = 3;
constexpr std::size_t MaxRequestHeadBytes = 16 * 1024;

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Free {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
struct SslFree {
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// Call it right after the failure: it takes the oldest entry from OpenSSL's error queue for this
// thread.
std::string OpenSslError(const char* what) {
  char text[256] = {};
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return std::string(what) + ": " + text;
}

// The certificate stands as both issuer and subject, as it signs itself. X509_add_ext stores a
// copy, so the extension is freed whether or not it was added.
bool AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A self-signed certificate that is its own authority, so the client can trust it as a CA file.
std::unique_ptr<X509, X509Free> MakeCertificate(EVP_PKEY* key) {
  std::unique_ptr<X509, X509Free> certificate(X509_new());
  if (certificate == nullptr) return nullptr;
  X509* cert = certificate.get();
  X509_NAME* name = X509_get_subject_name(cert);
  bool made = X509_set_version(cert, 2) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(cert), -3600) != nullptr &&
              X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600) != nullptr && X509_set_pubkey(cert, key) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0) == 1 &&
              X509_set_issuer_name(cert, name) == 1 &&
              AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
              AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
              X509_sign(cert, key, EVP_sha256()) > 0;
  if (!made) return nullptr;
  return certificate;
}

bool WritePem(const std::string& file, X509* certificate) {
  FILE* out = std::fopen(file.c_str(), "w");
  if (out == nullptr) return false;
  bool written = PEM_write_X509(out, certificate) == 1;
  // fclose stands first so that the file is closed even after a failed write; its result also
  // reveals data that could not be flushed.
  return std::fclose(out) == 0 && written;
}

}  // namespace

// The headers are placed directly before Content-Length, so they must be empty or end each line
// with CRLF. The body "hi" gives a length of 2.
std::string HttpReply(const std::string& status, const std::string& headers, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

LocalHttpsServer::LocalHttpsServer(int maxConnections) : maxConnections(maxConnections) {
  listener = BindLoopback(true, &port);
}

LocalHttpsServer::~LocalHttpsServer() {
  // The flag goes first so the thread leaves its loop after the current poll or connection.
  // Listener and context may go only after the join, because the thread still uses them.
  stopping = true;
  if (thread.joinable()) thread.join();
  if (listener >= 0) close(listener);
  SSL_CTX_free(static_cast<SSL_CTX*>(context));
}

bool LocalHttpsServer::Start(const std::string& certificateFile, std::vector<std::string> cannedReplies,
                             std::string* error) {
  if (port == 0) return *error = "cannot listen on 127.0.0.1", false;
  // Serve computes replies.size() - 1, which would wrap around on an empty list.
  if (cannedReplies.empty()) return *error = "no reply to give", false;
  // Assigning to a thread that is still joinable would terminate the program.
  if (thread.joinable()) return *error = "already started", false;
  replies = std::move(cannedReplies);
  // A client that hangs up mid-reply must not end the test program.
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_EC_gen("P-256"));
  if (key == nullptr) return *error = OpenSslError("EVP_EC_gen"), false;
  auto certificate = MakeCertificate(key.get());
  if (certificate == nullptr) return *error = OpenSslError("certificate"), false;
  if (!WritePem(certificateFile, certificate.get())) return *error = "cannot write " + certificateFile, false;

  SSL_CTX* ssl = SSL_CTX_new(TLS_server_method());
  // Stored before the checks, so the destructor frees it even if Start fails below.
  context = ssl;
  if (ssl == nullptr || SSL_CTX_use_certificate(ssl, certificate.get()) != 1 ||
      SSL_CTX_use_PrivateKey(ssl, key.get()) != 1) {
    return *error = OpenSslError("SSL_CTX"), false;
  }
  thread = std::thread([this] { Serve(); });
  return true;
}

std::string LocalHttpsServer::Address(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port) + path;
}

// Returns a copy made under the lock, so a test may call it while the server is still running.
std::vector<std::string> LocalHttpsServer::Requests() {
  std::lock_guard<std::mutex> guard(lock);
  return requests;
}

void LocalHttpsServer::Serve() {
  int answered = 0;
  for (int polls = 0; polls < MaxPolls && answered < maxConnections && !stopping; ++polls) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, PollMilliseconds) <= 0) continue;
    int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    timeval timeout{SocketTimeoutSeconds, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // Once the replies run out the last one is repeated: with two replies the third connection
    // gets index min(2, 1) = 1.
    Answer(connection, replies[std::min<std::size_t>(answered, replies.size() - 1)]);
    close(connection);
    // Counts every accepted connection, including one whose handshake failed, so that one uses up
    // a reply too.
    ++answered;
  }
}

void LocalHttpsServer::Answer(int connection, const std::string& reply) {
  std::unique_ptr<SSL, SslFree> ssl(SSL_new(static_cast<SSL_CTX*>(context)));
  if (ssl == nullptr || SSL_set_fd(ssl.get(), connection) != 1 || SSL_accept(ssl.get()) != 1) return;

  // The request head: up to the blank line, a bounded number of bytes.
  std::string head;
  char buffer[1024];
  while (head.size() < MaxRequestHeadBytes && head.find("\r\n\r\n") == std::string::npos) {
    int got = SSL_read(ssl.get(), buffer, sizeof buffer);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  {
    std::lock_guard<std::mutex> guard(lock);
    // Recorded before the reply is sent, so a client that has its answer can rely on finding its
    // request in Requests().
    requests.push_back(head.substr(0, head.find("\r\n\r\n")));
  }
  // The closing notice is sent only after a successful write, as OpenSSL forbids SSL_shutdown
  // after a fatal error on the connection.
  if (SSL_write(ssl.get(), reply.data(), static_cast<int>(reply.size())) > 0) {
    SSL_shutdown(ssl.get());
  }
}
