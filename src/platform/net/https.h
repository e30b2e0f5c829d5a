// The HTTPS client: one synchronous POST with a header list the caller builds, its status and its body. The
// body is decompressed by the reply's Content-Encoding (gzip or deflate) when the caller announced it in an
// "Accept-Encoding" header; certificates are verified against the system's authorities, or against a CA file
// the caller names (the tests' own authority). A reply that never came is a transport error with libcurl's
// error number; a reply that came is judged by its status with failureText(). A reply's body is bounded: past
// the request's cap - counted as the bytes arrive and again as they are decoded, so that a small compressed
// reply cannot inflate without end - the exchange stops as a transport failure (ReplyTooLarge), and no memory
// beyond the cap is taken.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// The largest reply body a request takes unless it says otherwise: many times what the business register
// answers.
inline constexpr std::size_t DefaultMaxBodyBytes = 4u << 20;

// The transport error of a reply whose body passed the request's cap (libcurl's number for a size limit).
inline constexpr int ReplyTooLarge = 63;

struct Request {
  std::string url;  // "https://host[:port]/path"
  // Header lines "Name: value", sent as given and in this order. The client adds only "Host" and
  // "Content-Length" when the list lacks them, never an "Accept", "Expect" or "Content-Type" of its own.
  std::vector<std::string> headers;
  std::string body;
  std::chrono::milliseconds timeout{30000};        // for the whole exchange, connection included
  std::string caFile;                              // PEM file of trusted authorities; empty: the system's
  std::size_t maxBodyBytes = DefaultMaxBodyBytes;  // the body's cap, as received and as decoded
};

struct Reply {
  int error = 0;            // transport error number (libcurl's code); 0 when a reply came
  std::string errorDetail;  // what went wrong in the transport, for a log or a test; empty when error is 0
  long status = 0;          // HTTP status of the reply
  std::string body;         // the reply's bytes, decompressed

  // A reply came with a status from 100 to 299.
  bool succeeded() const;

  // Text of a failed exchange: for a reply past the cap "Odpowiedź serwera przekracza dopuszczalną wielkość.",
  // for any other transport error its number as text, else the reason phrase of the status (reasonPhrase);
  // empty when the exchange succeeded.
  std::string failureText() const;
};

// Posts the request and waits for the reply. Never throws: a network, TLS or HTTP failure, a reply past the
// cap, even a failed allocation come back in the Reply.
Reply post(const Request& request);

// The reason phrase of a status that is no success: the fixed phrases of 400..417 and 500..505 ("Bad request",
// "Internal server error", ...), the standard ones of the other statuses HTTP names ("Found", "Too many
// requests", ...), and "HTTP status N" for any other; empty for 100..299.
std::string reasonPhrase(long status);

// The authority part "host[:port]" of an "https://host[:port]/path" address (for a Host header).
std::string hostOf(std::string_view url);

}  // namespace net
