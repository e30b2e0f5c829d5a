// The HTTPS client against the local test server: what goes on the wire, status and body, decompression,
// certificate checks, and the failure texts of transport errors and error statuses.
#include "net/https.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "HttpsTestServer.h"

namespace {

using namespace std::chrono_literals;

// 256 MB of zeros as a gzip body (made once).
const std::string& BirGzipBomb256() {
  static const std::string bomb = gzipOfZeros(std::size_t{256} << 20);
  return bomb;
}

TestHttpReply okReply(std::string body) {
  TestHttpReply reply;
  reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
  reply.body = std::move(body);
  return reply;
}

net::Request requestTo(const HttpsTestServer& server, std::vector<std::string> headers, std::string body) {
  net::Request request;
  request.url = server.url("/svc/path");
  request.headers = std::move(headers);
  request.body = std::move(body);
  request.caFile = server.caFile();
  request.timeout = 10s;
  return request;
}

TEST(HttpsPost, SendsTheCallersHeadersInOrderAndNothingElse) {
  HttpsTestServer server([](const TestHttpRequest&) { return okReply("zażółć"); });
  std::string body = "<a>1</a>";
  std::vector<std::string> headers = {
      "Content-Type: application/soap+xml;charset=UTF-8;action=\"urn:x/Op\"",
      "User-Agent: tester SOAP 1.2",
      "Host: " + net::hostOf(server.url()),
      "Content-Length: " + std::to_string(body.size()),
      "Connection: Keep-Alive",
      "Cache-Control: no-cache",
      "Sid: abc123",
  };

  net::Reply reply = net::post(requestTo(server, headers, body));

  EXPECT_EQ(reply.error, 0) << reply.errorDetail;
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.succeeded());
  EXPECT_EQ(reply.body, "zażółć");
  EXPECT_EQ(reply.failureText(), "");
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/svc/path");
  EXPECT_EQ(seen[0].version, "HTTP/1.1");
  EXPECT_EQ(seen[0].headerLines(), headers);
  EXPECT_EQ(seen[0].body, body);
}

TEST(HttpsPost, HostIsTheAddressAuthority) {
  EXPECT_EQ(net::hostOf("https://wyszukiwarkaregon.stat.gov.pl/wsBIR/UslugaBIRzewnPubl.svc"),
            "wyszukiwarkaregon.stat.gov.pl");
  EXPECT_EQ(net::hostOf("https://127.0.0.1:8443/a/b"), "127.0.0.1:8443");
  EXPECT_EQ(net::hostOf("https://example.org"), "example.org");
}

TEST(HttpsPost, DecompressesAnnouncedEncodings) {
  std::string text = "<r>Łódź &amp; Żory</r>" + std::string(2000, 'x');
  for (std::string encoding : {"gzip", "deflate"}) {
    HttpsTestServer server([&](const TestHttpRequest&) {
      TestHttpReply reply = okReply(text);
      reply.contentEncoding = encoding;
      return reply;
    });
    net::Reply reply = net::post(requestTo(server, {"Accept-Encoding: gzip,deflate"}, "x"));
    EXPECT_EQ(reply.error, 0) << encoding << ": " << reply.errorDetail;
    EXPECT_EQ(reply.body, text) << encoding;
    EXPECT_EQ(server.requests().at(0).headerLines(),
              (std::vector<std::string>{"Host: " + net::hostOf(server.url()), "Accept-Encoding: gzip,deflate",
                                        "Content-Length: 1"}))
        << encoding;
  }
}

// Every status that is no success has a failure text, so that no failed look-up shows an empty error.
TEST(HttpsPost, ErrorStatusesCarryTheirReasonPhrase) {
  struct Case {
    int status;
    bool succeeded;
    std::string text;
  };
  const Case cases[] = {
      {200, true, ""},
      {299, true, ""},
      {301, false, "Moved permanently"},
      {302, false, "Found"},
      {399, false, "HTTP status 399"},
      {400, false, "Bad request"},
      {401, false, "Not authorised"},
      {416, false, "Requested range not satisfiable"},
      {417, false, "Expectation failed"},
      {418, false, "I'm a teapot"},
      {429, false, "Too many requests"},
      {451, false, "Unavailable for legal reasons"},
      {499, false, "HTTP status 499"},
      {500, false, "Internal server error"},
      {505, false, "HTTP version not supported"},
      {506, false, "Variant also negotiates"},
      {599, false, "HTTP status 599"},
  };
  int status = 0;
  HttpsTestServer server([&](const TestHttpRequest&) {
    TestHttpReply reply = okReply("<fault/>");
    reply.status = status;
    reply.reason = "Whatever";
    if (status == 302) reply.headers.emplace_back("Location", "https://127.0.0.1:1/elsewhere");
    return reply;
  });
  for (const Case& c : cases) {
    status = c.status;
    net::Reply reply = net::post(requestTo(server, {}, "x"));
    EXPECT_EQ(reply.error, 0) << c.status;
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.succeeded(), c.succeeded) << c.status;
    EXPECT_EQ(reply.failureText(), c.text) << c.status;
  }
  EXPECT_EQ(server.requests().size(), std::size(cases)) << "a redirection is not followed";
}

// Resident memory of this process now and at its peak since the peak was last reset, in bytes (Linux).
std::size_t residentBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field))) * 1024;
  return 0;
}

// A hostile server: a small gzip reply that inflates to 256 MB, a reply that never ends, a declared length past
// the cap. Each stops as a clear transport failure at the cap, without an exception and without the memory: the
// process's peak stays far under 64 MB above what it held before the exchange (the peak counts the test
// server's own buffers and, under the sanitizers, freed memory held back by them as well).
TEST(HttpsPost, RepliesPastTheCapStopAsATransportFailureWithinTheCapsMemory) {
  const std::string& bomb = BirGzipBomb256();
  const std::string endless(64 << 10, 'x');
  const std::string declared((64 << 10) + 1, 'x');
  enum class Hostile { Bomb, Endless, LongDeclared };
  Hostile kind = Hostile::Bomb;
  HttpsTestServer server([&](const TestHttpRequest&) {
    TestHttpReply reply = okReply("");
    if (kind == Hostile::Bomb) {
      reply.contentEncoding = "gzip";
      reply.compressed = true;
      reply.body = bomb;
    } else if (kind == Hostile::Endless) {
      reply.body = endless;
      reply.endless = true;
    } else {
      reply.body = declared;
    }
    return reply;
  });
  for (const Hostile k : {Hostile::Bomb, Hostile::Endless, Hostile::LongDeclared}) {
    SCOPED_TRACE(static_cast<int>(k));
    kind = k;
    net::Request request = requestTo(server, {"Accept-Encoding: gzip,deflate"}, "x");
    if (k == Hostile::LongDeclared) request.maxBodyBytes = 64 << 10;  // refused from the declared length
    std::ofstream("/proc/self/clear_refs") << "5";                    // the peak starts afresh
    const std::size_t before = residentBytes("VmRSS:");
    net::Reply reply;
    EXPECT_NO_THROW(reply = net::post(request));
    const std::size_t peak = residentBytes("VmHWM:");
    EXPECT_EQ(reply.error, net::ReplyTooLarge) << reply.errorDetail;
    EXPECT_EQ(reply.failureText(), "Odpowiedź serwera przekracza dopuszczalną wielkość.");
    EXPECT_FALSE(reply.succeeded());
    EXPECT_EQ(reply.body, "");
    EXPECT_LT(peak, before + (64u << 20)) << "peak " << (peak >> 20) << " MB, before " << (before >> 20) << " MB";
    std::cout << "peak " << ((peak - before) >> 10) << " KB above the start of the exchange\n";
  }
}

TEST(HttpsPost, TheCapIsTheCallersAndAReplyAtTheCapPasses) {
  HttpsTestServer server([](const TestHttpRequest&) { return okReply(std::string(100, 'y')); });
  net::Request request = requestTo(server, {}, "x");
  request.maxBodyBytes = 100;
  EXPECT_EQ(net::post(request).body, std::string(100, 'y'));
  request.maxBodyBytes = 99;
  EXPECT_EQ(net::post(request).error, net::ReplyTooLarge);
}

TEST(HttpsPost, TransportErrorsGiveTheErrorNumber) {
  HttpsTestServer server([](const TestHttpRequest&) {
    TestHttpReply reply = okReply("late");
    reply.delay = 3s;
    return reply;
  });

  net::Request slow = requestTo(server, {}, "x");
  slow.timeout = 500ms;
  net::Reply timedOut = net::post(slow);
  EXPECT_EQ(timedOut.error, 28) << timedOut.errorDetail;
  EXPECT_EQ(timedOut.failureText(), "28");
  EXPECT_FALSE(timedOut.succeeded());
  EXPECT_EQ(timedOut.body, "");

  // Without the test authority the server's certificate is not trusted: no request is sent.
  net::Request untrusted = requestTo(server, {}, "x");
  untrusted.caFile.clear();
  net::Reply refused = net::post(untrusted);
  EXPECT_EQ(refused.failureText(), "60") << refused.errorDetail;
  EXPECT_FALSE(refused.errorDetail.empty());
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpsPost, NoServerIsAConnectionError) {
  int port;
  {
    HttpsTestServer gone([](const TestHttpRequest&) { return okReply(""); });
    port = gone.port();
  }
  net::Request request;
  request.url = "https://127.0.0.1:" + std::to_string(port) + "/x";
  net::Reply reply = net::post(request);
  EXPECT_EQ(reply.failureText(), "7") << reply.errorDetail;
}

}  // namespace
