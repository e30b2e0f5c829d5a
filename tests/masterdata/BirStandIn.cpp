// The business-register stand-in: reads the operation and its parameters from the request envelope, keeps one
// session, and writes the reply in the service's frame.
#include "BirStandIn.h"

#include <pugixml.hpp>

namespace {

// Ns serves twice in a reply: as the xmlns of the response element and as the start of its Action
// text.
const std::string Ns = "http://CIS/BIR/PUBL/2014/07";
const std::string Boundary = "uuid:3bb68645-241f-4cf0-9405-45e05189abef+id=";

// Covers element text only, so quotes stay as they are. An XML parser reads a raw CR LF as LF, so
// a CR that has to survive must travel as a character reference; lineEnds chooses that.
std::string escapeText(std::string_view s, bool lineEnds) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += lineEnds ? "&#xD;" : "\r"; break;
      default: out += c;
    }
  }
  return out;
}

// "s:Body" gives "Body", and a name without a colon comes back whole. The view points into the
// caller's text, so it must not outlive the document.
std::string_view localName(std::string_view name) {
  size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Prefixes are ignored, since the client may choose its own. No match gives a null node, on which
// pugixml answers further look-ups with empty results, so answer() can chain calls without checks.
pugi::xml_node child(pugi::xml_node node, std::string_view local) {
  for (pugi::xml_node c : node.children())
    if (c.type() == pugi::node_element && localName(c.name()) == local) return c;
  return {};
}

// Every element below `node` that has no element children, by local name.
void collectParams(pugi::xml_node node, std::map<std::string, std::string>& params) {
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element) continue;
    // A container is only descended into and gets no entry itself. When two leaves share a local
    // name, the later one overwrites the earlier.
    if (c.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) collectParams(c, params);
    else params[std::string(localName(c.name()))] = c.text().get();
  }
}

}  // namespace

// Escapes twice: each value inside the inner document, then the whole document as text. "A&B"
// becomes "A&amp;B" and leaves as "A&amp;amp;B". The first pass keeps CR raw, otherwise the second
// would turn its "&#xD;" into "&amp;#xD;".
std::string BirResultText(const BirFields& fields) {
  std::string document = "<root>\r\n  <dane>\r\n";
  for (const auto& [name, value] : fields) {
    if (value.empty()) document += "    <" + name + " />\r\n";
    else document += "    <" + name + ">" + escapeText(value, false) + "</" + name + ">\r\n";
  }
  document += "  </dane>\r\n</root>";
  return escapeText(document, true);
}

// A missing header gives nullopt, which stays distinct from a header that is present but empty.
std::optional<std::string> BirCall::sid() const {
  if (const std::string* value = http.header("Sid")) return *value;
  return std::nullopt;
}

const std::string& BirGzipBomb() {
  // 256 << 20 is 268,435,456 bytes. The static is built on the first call, and later calls return
  // the same string.
  static const std::string bomb = gzipOfZeros(std::size_t{256} << 20);
  return bomb;
}

// The handler captures this and uses the other members, so server_ must also be constructed after
// them; its place as the last member ensures that.
BirStandIn::BirStandIn() : server_([this](const TestHttpRequest& r) { return answer(r); }) {}

// The key is compared character for character with the request's "Nip" parameter. Adding a NIP
// again replaces its entity.
void BirStandIn::add(const std::string& nip, BirEntity entity) {
  locked([&] { entities_[nip] = std::move(entity); });
}

// The fault stays in force for each later call of the operation until another is set;
// BirFault::None clears it.
void BirStandIn::setFault(const std::string& operation, BirFault fault) {
  locked([&] { faults_[operation] = fault; });
}

TGUSSettings BirStandIn::settings(std::chrono::milliseconds timeout) const {
  TGUSSettings settings;
  settings.ServiceAddress = server_.url();
  settings.CaFile = server_.caFile();
  settings.Timeout = timeout;
  return settings;
}

// Returns a copy made under the lock, so a test can walk it while further requests are being
// recorded.
std::vector<BirCall> BirStandIn::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Works on the snapshot from calls() and takes no lock here: mutex_ is not recursive, so locking
// it around calls() would deadlock.
std::vector<std::string> BirStandIn::operations() const {
  std::vector<std::string> names;
  for (const BirCall& call : calls()) names.push_back(call.operation);
  return names;
}

// Holds the lock for the whole call, so requests are handled one at a time. The order is parse,
// record, check the address, apply a fault, run the operation, then frame the result.
TestHttpReply BirStandIn::answer(const TestHttpRequest& request) {
  std::lock_guard lock(mutex_);
  BirCall call;
  call.http = request;
  pugi::xml_document document;
  if (document.load_buffer(request.body.data(), request.body.size())) {
    pugi::xml_node envelope = document.document_element();
    pugi::xml_node header = child(envelope, "Header");
    call.wsaTo = child(header, "To").text().get();
    call.wsaAction = child(header, "Action").text().get();
    pugi::xml_node operation =
        child(envelope, "Body").find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    call.operation = localName(operation.name());
    collectParams(operation, call.params);
  }
  // Recorded before the early returns, so calls answered with 404 or a fault are listed too. It is
  // a copy: the empty entries that params[...] may add below stay out of the record.
  calls_.push_back(call);

  TestHttpReply reply;
  if (request.target != std::string(GusServicePath) || call.operation.empty()) {
    reply.status = 404;
    reply.reason = "Not Found";
    return reply;
  }
  BirFault fault = faults_.count(call.operation) ? faults_[call.operation] : BirFault::None;
  if (fault == BirFault::Status500) {
    reply.status = 500;
    reply.reason = "Internal Server Error";
    reply.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    // The last letter is written as \x64 because a plain d after \x85 would be read as one more
    // hex digit.
    reply.body =
        "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault>"
        "<s:Reason><s:Text xml:lang=\"pl-PL\">B\xC5\x82\xC4\x85\x64</s:Text></s:Reason></s:Fault>"
        "</s:Body></s:Envelope>";
    return reply;
  }
  if (fault == BirFault::Status302) {
    reply.status = 302;
    reply.reason = "Found";
    reply.headers = {{"Location", "https://127.0.0.1:1/elsewhere"}};
    return reply;
  }
  // Only the delay is set and the code goes on, so the operation takes effect: a late "Zaloguj"
  // still opens the session.
  if (fault == BirFault::TooLate) reply.delay = LateBy;
  if (fault == BirFault::GzipBomb) {
    reply.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    reply.contentEncoding = "gzip";
    reply.compressed = true;
    reply.body = BirGzipBomb();
    return reply;
  }
  if (fault == BirFault::Endless) {
    reply.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    reply.body = std::string(64 << 10, 'x');
    reply.endless = true;
    return reply;
  }

  // The result element's content; nullopt gives a self-closed element.
  std::optional<std::string> result;
  const std::optional<std::string> sid = call.sid();
  // Both parts are needed. After "Wyloguj" the same id is refused until the next log-in, and a
  // missing header compares unequal to SessionId.
  const bool inSession = sessionOpen_ && sid == SessionId;
  if (call.operation == "Zaloguj") {
    // A refused log-in answers with an empty element, not a self-closed one, and leaves a session
    // that is already open alone.
    result = "";
    if (!refuseLogin_ && call.params["pKluczUzytkownika"] == GusUserKey) {
      result = SessionId;
      sessionOpen_ = true;
    }
  } else if (call.operation == "DaneSzukaj") {
    auto found = entities_.find(call.params["Nip"]);
    // A text set by the test wins over everything, without a look at the session or the NIP.
    // Otherwise an unknown NIP and a missing session give the same answer.
    if (searchResultText_) result = *searchResultText_;
    else if (inSession && found != entities_.end()) result = BirResultText(found->second.search);
    else if (emptyElement_) result = "";
  } else if (call.operation == "DanePobierzPelnyRaport") {
    for (const auto& [nip, entity] : entities_) {
      // Entities are keyed by NIP, so a REGON is found by walking them all and reading the first
      // search field. A test must therefore put "Regon" first in search.
      bool sameRegon = !entity.search.empty() && entity.search.front().second == call.params["pRegon"];
      // The check for an empty reportName keeps an entity without a report from matching a request
      // that names none.
      if (inSession && sameRegon && !entity.reportName.empty() && entity.reportName == call.params["pNazwaRaportu"])
        result = BirResultText(entity.report);
    }
  } else if (call.operation == "Wyloguj") {
    result = inSession && call.params["pIdentyfikatorSesji"] == SessionId ? "true" : "false";
    if (inSession) sessionOpen_ = false;
  }

  const std::string element = call.operation + "Result";
  // Numbers start at 1, and only replies that reach the frame use one up.
  const std::string boundary = Boundary + std::to_string(++replyNo_);
  reply.headers = {
      {"Content-Type", "multipart/related; type=\"application/xop+xml\";start=\"<http://tempuri.org/0>\";boundary=\"" +
                           boundary + "\";start-info=\"application/soap+xml\""},
      {"Cache-Control", "private"},
      {"MIME-Version", "1.0"},
  };
  // The "start" parameter above must equal this part's Content-ID. The result goes in unescaped,
  // because BirResultText or the test has already escaped it; an operation not handled above gets
  // a self-closed result.
  reply.body = "\r\n--" + boundary +
               "\r\nContent-ID: <http://tempuri.org/0>\r\nContent-Transfer-Encoding: 8bit\r\n"
               "Content-Type: application/xop+xml;charset=utf-8;type=\"application/soap+xml\"\r\n\r\n"
               "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
               "xmlns:a=\"http://www.w3.org/2005/08/addressing\"><s:Header><a:Action s:mustUnderstand=\"1\">" +
               Ns + "/IUslugaBIRzewnPubl/" + call.operation + "Response</a:Action></s:Header><s:Body><" +
               call.operation + "Response xmlns=\"" + Ns + "\">" +
               (result ? "<" + element + ">" + *result + "</" + element + ">" : "<" + element + "/>") + "</" +
               call.operation + "Response></s:Body></s:Envelope>\r\n--" + boundary + "--\r\n";
  reply.contentEncoding = encoding_;
  return reply;
}
