// The HTTPS client over libcurl: one easy handle per request, HTTP/1.1, peer and host verification always on.
// libcurl's global state is set up once, on the first request.
#include "net/https.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace net {

namespace {

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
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
  if (error != 0) return std::to_string(error);
  if (succeeded()) return {};
  return std::string(reasonPhrase(status));
}

std::string_view reasonPhrase(long status) {
  switch (status) {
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
    case 500: return "Internal server error";
    case 501: return "Not implemented";
    case 502: return "Bad gateway";
    case 503: return "Service unavailable";
    case 504: return "Gateway timeout";
    case 505: return "HTTP version not supported";
    default: return {};
  }
}

std::string hostOf(std::string_view url) {
  size_t from = url.find("://");
  from = from == std::string_view::npos ? 0 : from + 3;
  size_t to = url.find_first_of("/?#", from);
  return std::string(url.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
}

Reply post(const Request& request) {
  initialiseOnce();
  Reply reply;
  std::unique_ptr<CURL, HandleDeleter> handle(curl_easy_init());
  if (!handle) {
    reply.error = CURLE_FAILED_INIT;
    reply.errorDetail = curl_easy_strerror(CURLE_FAILED_INIT);
    return reply;
  }
  CURL* h = handle.get();

  // The caller's lines as they stand; libcurl's own defaults are switched off by empty lines of their names.
  // A caller's Host line keeps its place in the list: the empty "Host:" in front stops libcurl from putting
  // a Host line of its own (or the caller's) first, and the caller's line is then passed on where it stands.
  curl_slist* raw = nullptr;
  for (const std::string& line : request.headers)
    if (isHeader(line, "Host")) {
      raw = curl_slist_append(raw, "Host:");
      break;
    }
  std::string acceptEncoding;
  bool hasAccept = false, hasExpect = false, hasContentType = false;
  for (const std::string& line : request.headers) {
    raw = curl_slist_append(raw, line.c_str());
    if (isHeader(line, "Accept-Encoding")) acceptEncoding = headerValue(line);
    hasAccept = hasAccept || isHeader(line, "Accept");
    hasExpect = hasExpect || isHeader(line, "Expect");
    hasContentType = hasContentType || isHeader(line, "Content-Type");
  }
  if (!hasAccept) raw = curl_slist_append(raw, "Accept:");
  if (!hasExpect) raw = curl_slist_append(raw, "Expect:");
  if (!hasContentType) raw = curl_slist_append(raw, "Content-Type:");
  std::unique_ptr<curl_slist, ListDeleter> headers(raw);

  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  // Announced encodings are decoded; the caller's own Accept-Encoding line is the one sent.
  if (!acceptEncoding.empty()) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, acceptEncoding.c_str());
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply.body);

  CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) {
    reply.error = static_cast<int>(code);
    reply.errorDetail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    reply.body.clear();
    return reply;
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

}  // namespace net
