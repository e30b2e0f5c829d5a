// The test HTTPS server: OpenSSL for the certificate and the TLS side of each connection, plain sockets,
// one thread accepting and one per connection, zlib for compressed bodies.
#include "HttpsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// Takes the oldest entry from OpenSSL's error queue of this thread and adds its text to the
// message; with an empty queue the message is just the failed step.
[[noreturn]] void fail(const std::string& what) {
  unsigned long code = ERR_get_error();
  char detail[256] = {};
  if (code != 0) ERR_error_string_n(code, detail, sizeof detail);
  throw std::runtime_error("test server: " + what + (code != 0 ? std::string(": ") + detail : std::string()));
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values, which a plain char above 127
  // can have.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string trim(std::string_view s) {
  size_t from = s.find_first_not_of(" \t");
  if (from == std::string_view::npos) return {};
  size_t to = s.find_last_not_of(" \t");
  return std::string(s.substr(from, to - from + 1));
}

// Parses the request head (request line and header lines, without the blank line).
TestHttpRequest parseHead(std::string_view head) {
  TestHttpRequest request;
  size_t lineEnd = head.find("\r\n");
  std::string_view requestLine = head.substr(0, lineEnd);
  size_t sp1 = requestLine.find(' ');
  // The first and last space bound the target. In "GET /a HTTP/1.1" they are at 3 and 6, so the
  // target is the 6 - 3 - 1 = 2 characters from 4. With fewer than two spaces all three fields
  // stay empty.
  size_t sp2 = requestLine.rfind(' ');
  if (sp1 != std::string_view::npos && sp2 > sp1) {
    request.method = requestLine.substr(0, sp1);
    request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    request.version = requestLine.substr(sp2 + 1);
  }
  // lineEnd is the line break before the next header line. The head comes without its blank line,
  // so the last header has no break after it and is taken to the end of the view.
  while (lineEnd != std::string_view::npos) {
    size_t from = lineEnd + 2;
    lineEnd = head.find("\r\n", from);
    std::string_view line =
        head.substr(from, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - from);
    size_t colon = line.find(':');
    // lineEnd has already moved on, so skipping a line without a colon cannot loop forever.
    if (colon == std::string_view::npos) continue;
    request.headers.emplace_back(std::string(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return request;
}

}  // namespace

// Returns the first match when a name is repeated. The pointer leads into headers and holds only
// while the request lives and that list is unchanged.
const std::string* TestHttpRequest::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (equalNoCase(n, name)) return &v;
  return nullptr;
}

std::vector<std::string> TestHttpRequest::headerLines() const {
  std::vector<std::string> lines;
  for (const auto& [n, v] : headers) lines.push_back(n + ": " + v);
  return lines;
}

std::string compressBody(std::string_view body, std::string_view encoding) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper; plain 15 writes a zlib wrapper,
  // which any encoding other than "gzip" gets.
  int windowBits = encoding == "gzip" ? 15 + 16 : 15;
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("test server: deflateInit2");
  // deflateBound gives the worst-case size, so a single Z_FINISH call can complete the stream.
  std::string out(deflateBound(&z, body.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = static_cast<uInt>(body.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("test server: deflate");
  return out;
}

// Feeds the same 1 MiB block of zeros again and again, so the inflated body never exists in
// memory. For 2.5 MiB the input goes in as 1, 1 and 0.5 MiB, the last with Z_FINISH. A size of 0
// still makes one pass and yields a complete empty gzip stream.
std::string gzipOfZeros(std::size_t inflated) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("test server: deflateInit2");
  static const std::string zeros(1u << 20, '\0');
  std::string out;
  char chunk[1u << 16];
  std::size_t left = inflated;
  int rc = Z_OK;
  do {
    const std::size_t n = left < zeros.size() ? left : zeros.size();
    left -= n;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(n);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A full chunk means that zlib may hold more output, so the same input round goes on until
    // space is left over. Only then may next_in be set again.
    do {
      z.next_out = reinterpret_cast<Bytef*>(chunk);
      z.avail_out = sizeof chunk;
      rc = deflate(&z, flush);
      out.append(chunk, sizeof chunk - z.avail_out);
    } while (z.avail_out == 0);
  } while (left > 0);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("test server: deflate");
  return out;
}

// The server's key, certificate and TLS context.
struct HttpsTestServer::Tls {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  SSL_CTX* context = nullptr;

  // Makes a new key and a self-signed certificate for each server, and writes only the certificate
  // to pemFile, for a client to trust. The key stays in memory.
  explicit Tls(const std::string& pemFile) {
    key = EVP_EC_gen("P-256");
    if (key == nullptr) fail("key");
    certificate = X509_new();
    // All these certificates share one issuer name, so the serial number tells those of several
    // servers in a process apart.
    static std::atomic<long> serial{1};
    // The field counts from zero: 2 means X.509 version 3, which the extensions need.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject here. Its public key is already set because the
    // "hash" key identifier below is computed from it.
    X509V3_set_ctx(&ctx, certificate, certificate, nullptr, nullptr, 0);
    // The CA flag and keyCertSign let the certificate serve as its own trust anchor; the IP entry
    // matches the host that url() gives.
    const std::pair<int, const char*> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"},
        {NID_ext_key_usage, "serverAuth"},
        {NID_subject_key_identifier, "hash"},
        {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
    };
    for (const auto& [nid, value] : extensions) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      if (ext == nullptr) fail("certificate extension");
      // X509_add_ext stores a copy, so the extension is still ours to free.
      X509_add_ext(certificate, ext, -1);
      X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field set above.
    if (X509_sign(certificate, key, EVP_sha256()) == 0) fail("signing");

    FILE* file = std::fopen(pemFile.c_str(), "w");
    if (file == nullptr) throw std::runtime_error("test server: cannot write " + pemFile);
    PEM_write_X509(file, certificate);
    std::fclose(file);

    context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr || SSL_CTX_use_certificate(context, certificate) != 1 ||
        SSL_CTX_use_PrivateKey(context, key) != 1)
      fail("TLS context");
  }
  // The context holds its own references to the certificate and key, so each of the three is
  // released once here.
  ~Tls() {
    SSL_CTX_free(context);
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
};

HttpsTestServer::HttpsTestServer(Handler handler) : handler_(std::move(handler)) {
  // A client that gave up must not end the test process when the server writes to it; a proxy set in the
  // environment must not take the loopback requests.
  std::signal(SIGPIPE, SIG_IGN);
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  setenv("NO_PROXY", "127.0.0.1,localhost", 1);

  tls_ = std::make_unique<Tls>(caFile());

  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("test server: socket");
  int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers can run side by side; getsockname below
  // puts the chosen one into address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listenFd_);
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // The thread starts last, since it uses the listening socket and its connections use tls_.
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

// Stops in a fixed order. Setting the flag and shutting the open sockets down wakes blocked reads
// and writes, the notification ends delays in wait(), and shutting the listener down wakes
// accept4. The lock is released before the joins because serve() takes it to finish. The accept
// thread is joined first, so connections_ no longer grows while it is walked.
HttpsTestServer::~HttpsTestServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  shutdown(listenFd_, SHUT_RDWR);
  acceptThread_.join();
  for (std::thread& t : connections_) t.join();
  close(listenFd_);
}

std::string HttpsTestServer::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<TestHttpRequest> HttpsTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void HttpsTestServer::acceptLoop() {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    std::lock_guard lock(mutex_);
    // Checked under the lock that the destructor holds while setting the flag: a new connection is
    // either listed in time to be shut down there, or closed here.
    if (stopping_) {
      if (fd >= 0) close(fd);
      return;
    }
    if (fd < 0) continue;
    openFds_.push_back(fd);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

// Returns true when the whole delay has passed and false when the server is stopping. The
// predicate also covers a stop that came before the wait began.
bool HttpsTestServer::wait(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

// Serves one connection on its own thread, request after request, until either side ends it. Bytes
// read beyond the current request stay in buffer for the next one.
void HttpsTestServer::serve(int fd) {
  SSL* ssl = SSL_new(tls_->context);
  SSL_set_fd(ssl, fd);
  std::string buffer;
  auto readMore = [&]() {
    char chunk[16384];
    int n = SSL_read(ssl, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
  };
  bool open = SSL_accept(ssl) == 1;
  while (open) {
    size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos && (open = readMore())) {}
    if (!open) break;
    TestHttpRequest request = parseHead(std::string_view(buffer).substr(0, headEnd));
    size_t bodyLength = 0;
    if (const std::string* length = request.header("Content-Length")) bodyLength = std::stoul(*length);
    // The 4 is the blank line's "\r\n\r\n". With headEnd 40 and a length of 10, 54 bytes must be
    // present, and those 54 are erased below. Without a Content-Length the body counts as empty.
    while (buffer.size() < headEnd + 4 + bodyLength && (open = readMore())) {}
    if (!open) break;
    request.body = buffer.substr(headEnd + 4, bodyLength);
    buffer.erase(0, headEnd + 4 + bodyLength);
    {
      // Recorded before the handler runs, so requests() shows it even if the reply is delayed or
      // cut off. The lock is dropped first; handlers of different connections may run at the same
      // time.
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }

    TestHttpReply reply = handler_(request);
    if (reply.delay.count() > 0 && !wait(reply.delay)) break;
    // A body marked as compressed is sent as it is, such as one from gzipOfZeros, but the
    // Content-Encoding line is still added.
    std::string body = reply.contentEncoding.empty() || reply.compressed
                           ? reply.body
                           : compressBody(reply.body, reply.contentEncoding);
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& [n, v] : reply.headers) out += n + ": " + v + "\r\n";
    if (!reply.contentEncoding.empty()) out += "Content-Encoding: " + reply.contentEncoding + "\r\n";
    if (reply.endless) {
      // No length: the reply ends when the connection does.
      out += "Connection: close\r\n\r\n";
      bool sending = SSL_write(ssl, out.data(), static_cast<int>(out.size())) > 0;
      // Repeats the body until the client is gone or the server stops. An empty body would never
      // make progress, so only the head is sent then.
      while (sending && !body.empty()) {
        {
          std::lock_guard lock(mutex_);
          if (stopping_) break;
        }
        sending = SSL_write(ssl, body.data(), static_cast<int>(body.size())) > 0;
      }
      break;
    }
    // The length is that of the body after compression, as it goes over the wire.
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (SSL_write(ssl, out.data(), static_cast<int>(out.size())) <= 0) break;
    // HTTP/1.1 connections stay open by default, so only an explicit "close" ends the loop after a
    // reply.
    const std::string* connection = request.header("Connection");
    if (connection != nullptr && equalNoCase(*connection, "close")) break;
  }
  SSL_shutdown(ssl);
  SSL_free(ssl);
  ERR_clear_error();
  // SSL_free leaves the descriptor open, as SSL_set_fd does not hand over ownership. Delisting and
  // closing it under one lock keeps the destructor from shutting down a number the system has
  // already given to another socket.
  std::lock_guard lock(mutex_);
  std::erase(openFds_, fd);
  close(fd);
}
