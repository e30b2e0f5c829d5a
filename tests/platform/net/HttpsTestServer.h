// A small HTTPS server for tests, run in threads of the test process on 127.0.0.1 and a free port. It makes
// its own certificate at start (a self-signed authority for "127.0.0.1" and "localhost", written as a PEM file
// that a client trusts through its CA-file setting), records every request it reads and answers each with what
// the test's handler returns: any status, header lines, a body compressed on request (or sent as compressed
// bytes the test made), a body sent without end, and an optional delay that outlasts a client's timeout. Connections are kept alive; each is served in a thread of its own. The
// destructor stops everything, a delayed answer included.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "TempFolder.h"

struct TestHttpRequest {
  std::string method, target, version;
  std::vector<std::pair<std::string, std::string>> headers;  // as received, in order
  std::string body;

  // The value of the first header of that name (without regard to case); nullptr when there is none.
  const std::string* header(std::string_view name) const;
  // The header lines as "Name: value", in order.
  std::vector<std::string> headerLines() const;
};

struct TestHttpReply {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;  // Content-Length is added by the server
  std::string body;                                          // before compression
  std::string contentEncoding;  // "gzip" or "deflate": the body is sent compressed, with its header
  bool compressed = false;      // the body is compressed already (a test's own bytes): sent as it stands
  // The body is sent again and again, with no length, until the client hangs up or the server stops.
  bool endless = false;
  std::chrono::milliseconds delay{0};  // waited before answering; a stopping server answers nothing
};

class HttpsTestServer {
 public:
  using Handler = std::function<TestHttpReply(const TestHttpRequest&)>;

  explicit HttpsTestServer(Handler handler);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  int port() const { return port_; }
  // "https://127.0.0.1:<port>" + path.
  std::string url(std::string_view path = "") const;
  // The PEM file of the server's own authority.
  std::string caFile() const { return folder_.file("ca.pem"); }
  // Every request read so far, in order of arrival.
  std::vector<TestHttpRequest> requests() const;

 private:
  struct Tls;
  void acceptLoop();
  void serve(int fd);
  bool wait(std::chrono::milliseconds delay);  // false when the server stops during the wait

  Handler handler_;
  TempFolder folder_;
  std::unique_ptr<Tls> tls_;
  int listenFd_ = -1;
  int port_ = 0;
  std::thread acceptThread_;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<int> openFds_;
  std::vector<std::thread> connections_;
  std::vector<TestHttpRequest> requests_;
};

// Compresses a body for a Content-Encoding of "gzip" or "deflate" (zlib format).
std::string compressBody(std::string_view body, std::string_view encoding);

// A gzip body of `inflated` zero bytes, made without holding them: a "bomb" that a few hundred kilobytes
// carry for every hundred megabytes it inflates to.
std::string gzipOfZeros(std::size_t inflated);
