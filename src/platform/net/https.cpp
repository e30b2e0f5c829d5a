// The HTTPS client over libcurl: one easy handle per request, HTTP/1.1, peer and host verification always on.
// libcurl's global state is set up once, on the first request.
#include "net/https.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <new>

namespace net {

namespace {

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the transfer's callbacks share: the body and its cap. No exception leaves a callback (libcurl is C):
// a failed allocation stops the transfer as the cap does.
struct Receiver {
  std::string* body = nullptr;
  std::size_t cap = 0;
  bool overCap = false;
  bool outOfMemory = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* target) noexcept {
  auto* r = static_cast<Receiver*>(target);
  const size_t n = size * count;
  if (r->body->size() + n > r->cap) {
    r->overCap = true;
    return 0;  // libcurl stops with a write error
  }
  try {
    r->body->append(data, n);
  } catch (...) {
    r->outOfMemory = true;
    return 0;
  }
  return n;
}

// The bytes as they arrive (before decoding) against the cap.
int watchTransfer(void* target, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) noexcept {
  auto* r = static_cast<Receiver*>(target);
  if (received > 0 && static_cast<std::size_t>(received) > r->cap) {
    r->overCap = true;
    return 1;  // libcurl stops as aborted
  }
  return 0;
}

// The header line's name, without regard to case, is `name`.
bool isHeader(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

std::string headerValue(std::string_view line) {
  size_t from = line.find(':') + 1;
  while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
  return std::string(line.substr(from));
}

struct HandleDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

bool Reply::succeeded() const { return error == 0 && status >= 100 && status <= 299; }

std::string Reply::failureText() const {
  if (error == ReplyTooLarge) return "Odpowiedź serwera przekracza dopuszczalną wielkość.";
  if (error != 0) return std::to_string(error);
  if (succeeded()) return {};
  return reasonPhrase(status);
}

std::string reasonPhrase(long status) {
  if (status >= 100 && status <= 299) return {};
  switch (status) {
    case 300: return "Multiple choices";
    case 301: return "Moved permanently";
    case 302: return "Found";
    case 303: return "See other";
    case 304: return "Not modified";
    case 305: return "Use proxy";
    case 307: return "Temporary redirect";
    case 308: return "Permanent redirect";
    case 400: return "Bad request";
    case 401: return "Not authorised";
    case 402: return "Payment required";
    case 403: return "Forbidden";
    case 404: return "Not found";
    case 405: return "Method not allowed";
    case 406: return "Not acceptable";
    case 407: return "Proxy authentication required";
    case 408: return "Request timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length required";
    case 412: return "Precondition failed";
    case 413: return "Request entity too large";
    case 414: return "Request URI too long";
    case 415: return "Unsupported media type";
    case 416: return "Requested range not satisfiable";
    case 417: return "Expectation failed";
    case 418: return "I'm a teapot";
    case 421: return "Misdirected request";
    case 422: return "Unprocessable entity";
    case 423: return "Locked";
    case 424: return "Failed dependency";
    case 425: return "Too early";
    case 426: return "Upgrade required";
    case 428: return "Precondition required";
    case 429: return "Too many requests";
    case 431: return "Request header fields too large";
    case 451: return "Unavailable for legal reasons";
    case 500: return "Internal server error";
    case 501: return "Not implemented";
    case 502: return "Bad gateway";
    case 503: return "Service unavailable";
    case 504: return "Gateway timeout";
    case 505: return "HTTP version not supported";
    case 506: return "Variant also negotiates";
    case 507: return "Insufficient storage";
    case 508: return "Loop detected";
    case 510: return "Not extended";
    case 511: return "Network authentication required";
    default: return "HTTP status " + std::to_string(status);
  }
}

std::string hostOf(std::string_view url) {
  size_t from = url.find("://");
  from = from == std::string_view::npos ? 0 : from + 3;
  size_t to = url.find_first_of("/?#", from);
  return std::string(url.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
}

namespace {

// The header lines to send, and the encodings the caller's Accept-Encoding line announces.
struct HeaderLines {
  std::unique_ptr<curl_slist, ListDeleter> list;
  std::string acceptEncoding;
};

// The caller's lines as they stand; libcurl's own defaults are switched off by empty lines of their names.
// A caller's Host line keeps its place in the list: the empty "Host:" in front stops libcurl from putting
// a Host line of its own (or the caller's) first, and the caller's line is then passed on where it stands.
HeaderLines headerLines(const std::vector<std::string>& lines) {
  curl_slist* raw = nullptr;
  for (const std::string& line : lines)
    if (isHeader(line, "Host")) {
      raw = curl_slist_append(raw, "Host:");
      break;
    }
  std::string acceptEncoding;
  bool hasAccept = false, hasExpect = false, hasContentType = false;
  for (const std::string& line : lines) {
    raw = curl_slist_append(raw, line.c_str());
    if (isHeader(line, "Accept-Encoding")) acceptEncoding = headerValue(line);
    hasAccept = hasAccept || isHeader(line, "Accept");
    hasExpect = hasExpect || isHeader(line, "Expect");
    hasContentType = hasContentType || isHeader(line, "Content-Type");
  }
  if (!hasAccept) raw = curl_slist_append(raw, "Accept:");
  if (!hasExpect) raw = curl_slist_append(raw, "Expect:");
  if (!hasContentType) raw = curl_slist_append(raw, "Content-Type:");
  HeaderLines result;
  result.list.reset(raw);
  result.acceptEncoding = std::move(acceptEncoding);
  return result;
}

// A POST of the request's body over HTTP/1.1, verified, not following redirects, the reply into the receiver.
void setTransfer(CURL* h, const Request& request, const HeaderLines& headers, Receiver& receiver, char* errorBuffer) {
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list.get());
  // Announced encodings are decoded; the caller's own Accept-Encoding line is the one sent.
  if (!headers.acceptEncoding.empty()) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, headers.acceptEncoding.c_str());
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver);
  // The cap on the bytes as they arrive: a declared length past it is refused at once, a stream without one
  // is watched as it comes.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, watchTransfer);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &receiver);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
}

// A failed transfer: no body, and why (over the cap, out of memory, or libcurl's reason).
void setFailure(Reply& reply, CURLcode code, const Receiver& receiver, const Request& request,
                const char* errorBuffer) {
  reply.body.clear();
  reply.body.shrink_to_fit();
  if (receiver.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    reply.error = ReplyTooLarge;
    reply.errorDetail = "reply body over " + std::to_string(request.maxBodyBytes) + " bytes";
  } else if (receiver.outOfMemory) {
    reply.error = CURLE_OUT_OF_MEMORY;
    reply.errorDetail = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
  } else {
    reply.error = static_cast<int>(code);
    reply.errorDetail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
  }
}

Reply exchange(const Request& request) {
  initialiseOnce();
  Reply reply;
  std::unique_ptr<CURL, HandleDeleter> handle(curl_easy_init());
  if (!handle) {
    reply.error = CURLE_FAILED_INIT;
    reply.errorDetail = curl_easy_strerror(CURLE_FAILED_INIT);
    return reply;
  }
  CURL* h = handle.get();
  const HeaderLines headers = headerLines(request.headers);
  Receiver receiver;
  receiver.body = &reply.body;
  receiver.cap = request.maxBodyBytes;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  setTransfer(h, request, headers, receiver, errorBuffer);

  CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) {
    setFailure(reply, code, receiver, request, errorBuffer);
    return reply;
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

}  // namespace

Reply post(const Request& request) {
  try {
    return exchange(request);
  } catch (const std::bad_alloc&) {
    // Out of memory outside the transfer (the header list, the reply's strings): a transport failure as well.
    Reply reply;
    reply.error = CURLE_OUT_OF_MEMORY;
    return reply;
  }
}

}  // namespace net
