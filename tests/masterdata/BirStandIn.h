// A stand-in for the business-register search service, for tests: an HTTPS server on 127.0.0.1 (its own
// certificate authority in a PEM file) that answers the four operations of a look-up the way the real service
// does: a multipart frame around a SOAP 1.2 envelope, results as an XML document escaped as text with "&#xD;"
// line ends, values sent as given (padding included). It knows the businesses a test adds, checks the user key
// and the session id, can be told to fail an operation (status 500 or 302, an answer too late for the
// client, a gzip bomb or an endless answer), to refuse the log-in, to compress its replies or to send a search result text of the test's own,
// and records every call it saw.
//
// A test (or a window test) starts one, adds businesses and points the client at it:
//   BirStandIn service;
//   service.add("5170359458", entity);
//   GusSettings = service.settings();
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HttpsTestServer.h"
#include "QJ_GUS.h"

using BirFields = std::vector<std::pair<std::string, std::string>>;

// One business of the stand-in's register.
struct BirEntity {
  BirFields search;        // the search result fields, in order ("Regon", "Nazwa", ..., "Typ", "SilosID")
  std::string reportName;  // the full report it answers
  BirFields report;        // that report's fields
};

// How an operation can be made to fail: an error status, an answer later than the client waits, a gzip answer
// that inflates to 256 MB, an answer that never ends.
enum class BirFault { None, Status500, Status302, TooLate, GzipBomb, Endless };

// The stand-in's gzip bomb: 256 MB of zeros in a few hundred kilobytes (made once).
const std::string& BirGzipBomb();

// One call the stand-in saw.
struct BirCall {
  std::string operation;                      // "Zaloguj", "DaneSzukaj", ...; empty when the body was no SOAP
  std::map<std::string, std::string> params;  // the operation's parameters by local name ("Nip", "pRegon", ...)
  std::string wsaTo, wsaAction;               // the envelope's addressing header
  TestHttpRequest http;                       // the request as received

  std::optional<std::string> sid() const;  // the "Sid" header
};

class BirStandIn {
 public:
  BirStandIn();

  void add(const std::string& nip, BirEntity entity);
  void setFault(const std::string& operation, BirFault fault);
  void refuseLogin() {
    locked([&] { refuseLogin_ = true; });
  }
  void compressReplies(std::string encoding) {
    locked([&] { encoding_ = std::move(encoding); });
  }
  // A NIP it does not know is answered with an empty element instead of a self-closed one.
  void answerNotFoundWithEmptyElement() {
    locked([&] { emptyElement_ = true; });
  }
  // The search answers every NIP with this text as the content of its result element, verbatim.
  void setSearchResultText(std::string escaped) {
    locked([&] { searchResultText_ = std::move(escaped); });
  }

  // The session id it hands out.
  static constexpr const char* SessionId = "s7x2k9q4m1w8z5r3t6yb";
  // How late a TooLate answer comes (the client's timeout in settings() is far shorter).
  static constexpr std::chrono::milliseconds LateBy{5000};

  // The client's settings for this stand-in: its address and CA file, a short timeout.
  TGUSSettings settings(std::chrono::milliseconds timeout = std::chrono::milliseconds{2000}) const;
  std::vector<BirCall> calls() const;
  // The operations seen, in order.
  std::vector<std::string> operations() const;

 private:
  TestHttpReply answer(const TestHttpRequest& request);
  template <class F>
  void locked(F f) {
    std::lock_guard lock(mutex_);
    f();
  }

  mutable std::mutex mutex_;
  std::map<std::string, BirEntity> entities_;
  std::map<std::string, BirFault> faults_;
  bool refuseLogin_ = false;
  bool emptyElement_ = false;
  bool sessionOpen_ = false;
  std::string encoding_;
  std::optional<std::string> searchResultText_;
  std::vector<BirCall> calls_;
  int replyNo_ = 0;
  HttpsTestServer server_;  // last: it stops before the state its handler reads goes away
};

// The escaped result text of a list of fields, as the service writes it: "<root><dane>...</dane></root>" with
// CR LF line ends, empty values self-closed, then escaped as element text ("&lt;", "&amp;", "&#xD;").
std::string BirResultText(const BirFields& fields);
