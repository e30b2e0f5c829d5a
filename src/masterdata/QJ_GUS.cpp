// Business-register client: the request envelopes and header list, the session handling of one look-up, the
// decoding of the replies' result texts and the record filled from them.
//
// A reply carries its result as an XML document escaped as the text of the result element (its line ends
// written as "&#xD;", an "&" inside a value escaped twice). The text is cut out of the reply as it stands,
// every character reference in it is decoded (so "&amp;amp;" in the reply becomes "&" in the value), and the
// document is read with pugixml. The reply's own frame (the service wraps its SOAP envelope in a multipart
// frame) plays no part in this.
#include "QJ_GUS.h"

#include <pugixml.hpp>

#include "net/https.h"
#include "text/encoding.h"
#include "text/polish.h"
#include "text/strings.h"

// The constructor's default argument copies these settings into each controller, so a change takes
// effect from the next look-up on and not in one already running.
TGUSSettings GusSettings;
// Shared by all look-ups and written from TGUSData as well as from the controller, without a lock.
// Two look-ups running at once would mix their values.
GusResults gus;

// Assigning a fresh object resets every field, including ones added later. The look-up itself only
// raises the error flags and never lowers them, so without this call an earlier failure would
// still show after a success.
void ClearGusResults() { gus = GusResults{}; }

namespace {

constexpr std::string_view SoapNamespace = "http://www.w3.org/2003/05/soap-envelope";
constexpr std::string_view AddressingNamespace = "http://www.w3.org/2005/08/addressing";
constexpr std::string_view LoginFailedText = "Błąd logowania - sprawdż dostęp do internetu.";
constexpr std::string_view NotFoundText = "Nie znaleziono danych dla podmiotu NIP= ";

// Decodes the five named references and the numeric ones of an escaped text, in one pass; a carriage return
// ("&#xD;", the escaped line end) is dropped. An "&" that starts no known reference stays as it is.
std::string decodeReferences(std::string_view s) {
  // The names include the semicolon, so "&lt" without one matches nothing and is copied as it
  // stands.
  static constexpr std::pair<std::string_view, char> named[] = {
      {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '&') {
      out += s[i++];
      continue;
    }
    // Only the source is scanned, never the output, so one level of escaping is removed:
    // "&amp;lt;" becomes "&lt;", which the XML parser then reads as a "<" inside a value. Decoding
    // repeatedly would turn that into markup and break the document.
    std::string_view rest = s.substr(i + 1);
    bool decoded = false;
    for (const auto& [name, c] : named)
      if (rest.substr(0, name.size()) == name) {
        out += c;
        i += 1 + name.size();
        decoded = true;
        break;
      }
    // The size test comes first because rest[1] is read next; "&#" at the end of the text falls
    // through and is copied.
    if (!decoded && rest.size() > 2 && rest[0] == '#') {
      bool hex = rest[1] == 'x' || rest[1] == 'X';
      size_t digitsFrom = hex ? 2 : 1;
      size_t end = rest.find(';');
      // Demands one to eight digits. None would make stoul throw, and eight hexadecimal digits at
      // most fit the 32 bits of char32_t.
      if (end != std::string_view::npos && end > digitsFrom && end <= digitsFrom + 8) {
        std::string_view digits = rest.substr(digitsFrom, end - digitsFrom);
        bool valid = digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string_view::npos;
        if (valid) {
          char32_t code = static_cast<char32_t>(std::stoul(std::string(digits), nullptr, hex ? 16 : 10));
          if (code != U'\r') out += text::toUtf8(code);
          // Skips the "&", the text up to the semicolon and the semicolon. For "&#65;" the
          // semicolon is at position 3 of rest, so i moves by 1 + 3 + 1 = 5, the whole length of
          // the reference.
          i += 1 + end + 1;
          decoded = true;
        }
      }
    }
    // Copies just the "&" and goes on with the next character, so a reference that starts right
    // after it is still recognised.
    if (!decoded) out += s[i++];
  }
  return out;
}

// Rodzaj by Typ.
std::string KindOfType(const std::string& typ) {
  if (typ == "F") return "jednostka fizyczna (os. fizyczna prowadząca działalność gospodarczą)";
  if (typ == "P") return "jednostka prawna";
  if (typ == "LF") return "jednostka lokalna jednostki fizycznej";
  if (typ == "LP") return "jednostka lokalna jednostki prawnej";
  return {};
}

}  // namespace

// Everything else is dropped, a country prefix included: "PL 123-456-78-90" gives "1234567890".
// Tests the character range directly, so the result does not depend on the locale.
std::string DigitsOnly(std::string_view s) {
  std::string digits;
  for (char c : s)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

// ---------------------------------------------------------------------------------------------------------------
// TGUSData

void TGUSData::Apply(const std::string& list) {
  // Sets both the record, with values as received, and gus, with upper-cased ones. An empty list
  // leaves the other fields of a fresh record empty, and names not known here are ignored.
  Raw = list;
  for (const std::string& item : text::split(list, '|')) {
    // Cuts at the first "=", so a value may itself contain one: "Nazwa=A=B" gives the value "A=B".
    // An item without "=" is skipped.
    size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    std::string name = text::upperAscii(item.substr(0, eq));
    std::string value = item.substr(eq + 1);
    if (name == "REGON") {
      Regon = value;
      gus.GusRegon = value;
    } else if (name == "REGONLINK") {
      RegonLink = value;
    } else if (name == "NAZWA") {
      Nazwa = value;
      gus.GusName = text::upperPl(value);
    } else if (name == "WOJEWODZTWO") {
      Wojewodztwo = value;
      gus.GusProvince = text::upperPl(value);
    } else if (name == "POWIAT") {
      Powiat = value;
      gus.GusDistrict = text::upperPl(value);
    } else if (name == "GMINA") {
      Gmina = value;
      gus.GusCommune = text::upperPl(value);
    } else if (name == "MIEJSCOWOSC") {
      // The town is kept twice because Apply2 may replace Miasto with the commune; Miejscowosc
      // keeps the town as received.
      Miasto = value;
      Miejscowosc = value;
      gus.GusPostOffice = text::upperPl(value);
      gus.GusCity = text::upperPl(value);
    } else if (name == "KODPOCZTOWY") {
      KodPocztowy = value;
      gus.GusPostCode = text::upperPl(value);
    } else if (name == "ULICA") {
      Ulica = value;
      gus.GusStreet = text::upperPl(value);
    } else if (name == "TYP") {
      Typ = value;
    } else if (name == "SILOSID") {
      SilosID = value;
    }
    // Worked out again after every pair, so the kind is right wherever Typ stands in the list.
    Rodzaj = KindOfType(Typ);
    gus.GusKind = Rodzaj;
  }
  // Regon14 takes the number whatever its length, and Regon9 its first nine characters:
  // "12345678900012" gives "123456789". A shorter or empty number is taken whole, since substr
  // from position 0 does not throw.
  Regon14 = Regon;
  Regon9 = Regon.substr(0, 9);
}

// Must follow Apply, because the address is built from the Ulica, Miasto and Gmina set there. With
// pref "fiz" the building is looked for under "FIZ_ADSIEDZNUMERNIERUCHOMOSCI"; a prefix that does
// not fit the report leaves both numbers empty without an error.
void TGUSData::Apply2(const std::string& list, const std::string& pref) {
  Raw += "|" + list;
  const std::string buildingName = text::upperAscii(pref) + "_ADSIEDZNUMERNIERUCHOMOSCI";
  const std::string flatName = text::upperAscii(pref) + "_ADSIEDZNUMERLOKALU";
  for (const std::string& item : text::split(list, '|')) {
    size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    std::string name = text::upperAscii(item.substr(0, eq));
    if (name == buildingName) {
      Budynek = item.substr(eq + 1);
      gus.GusHouseNo = text::upperPl(Budynek);
    } else if (name == flatName) {
      Lokal = item.substr(eq + 1);
      gus.GusFlatNo = text::upperPl(Lokal);
    }
  }
  // A place without streets uses the town in the street's position. With town Lipowo, commune
  // Borki and building 12, Adres becomes "Lipowo 12" and Miasto becomes "Borki". Adres must be
  // built first, as the next line overwrites the town. gus.GusCity keeps the town.
  if (Ulica.empty()) {
    Adres = Miasto + " " + Budynek;
    Miasto = Gmina;
  } else if (!Lokal.empty()) {
    // Street Polna, building 5 and flat 3 give "Polna 5/3"; without a flat the branch below gives
    // "Polna 5".
    Adres = Ulica + " " + Budynek + "/" + Lokal;
  } else {
    Adres = Ulica + " " + Budynek;
  }
}

// ---------------------------------------------------------------------------------------------------------------
// TGUSController

TGUSController::TGUSController(TGUSSettings settings) : settings_(std::move(settings)) {}

// Uses a new controller for each look-up, so no session or reply is carried over from the one
// before.
void TGUSController::Execute(const std::string& ANIP, TGUSData& Data) {
  TGUSController controller;
  controller.DanePodmiotu(ANIP, Data);
}

// Works on a local record and assigns it to Data at the end, so values of an earlier look-up in
// the caller's record do not survive, on the failure path either.
void TGUSController::DanePodmiotu(const std::string& ANIP, TGUSData& Data) {
  TGUSData found;
  Login();
  const std::string nip = DigitsOnly(ANIP);
  // An empty session is the one sign of a failed log-in, whether the request failed or the reply
  // held no session. The text set here replaces the transport error that HttpCliRequestDone may
  // have recorded.
  if (SessionID.empty()) {
    found.Error = true;
    found.ErrorInfo = LoginFailedText;
    gus.GusRequestFailed = true;
    gus.GusErrorText = found.ErrorInfo;
    Data = found;
    return;
  }

  std::string list = Search(nip);
  // There is no return here, unlike after a failed log-in: a session is open by now, and the way
  // to Logout leads through the end of the method.
  if (list.empty()) {
    found.Error = true;
    found.ErrorInfo = std::string(NotFoundText) + ANIP;  // the NIP as the caller gave it, not the digits searched
    gus.GusNotFound = true;
    gus.GusErrorText = found.ErrorInfo;
  }
  found.Apply(list);
  found.NIP = nip;

  // Has to run before Apply2, since ReportName also sets the prefix by which Apply2 finds its
  // fields.
  Raport = ReportName(found);
  std::string report = FullReport(found.Regon, Raport);
  found.Apply2(report, prefix);
  SearchResponse = report;

  Data = found;
  Logout();
}

// Returns the report and sets prefix as a side effect; the two must match. Typ "LP" gives
// "PublDaneRaportLokalnaPrawnej" with "LOKPRAW". For type "F" the silo chooses among the reports,
// while the prefix stays "FIZ". An unknown type or silo gives an empty name.
std::string TGUSController::ReportName(const TGUSData& Data) {
  const std::string& typ = Data.Typ;
  const std::string& silo = Data.SilosID;
  // Local units report their fields with a prefix of their own ("lokfiz_", "lokpraw_").
  if (typ == "F") prefix = "FIZ";
  else if (typ == "LF") prefix = "LOKFIZ";
  else if (typ == "LP") prefix = "LOKPRAW";
  else prefix = "PRAW";

  if (typ == "F") {
    if (silo.empty()) return "PublDaneRaportFizycznaOsoba";
    if (silo == "1") return "PublDaneRaportDzialalnoscFizycznejCeidg";
    if (silo == "2") return "PublDaneRaportDzialalnoscFizycznejRolnicza";
    if (silo == "3") return "PublDaneRaportDzialalnoscFizycznejPozostala";
    if (silo == "4") return "PublDaneRaportDzialalnoscFizycznejWKrupgn";
    return {};
  }
  if (typ == "LF") return "PublDaneRaportLokalnaFizycznej";
  if (typ == "P") return "PublDaneRaportPrawna";
  if (typ == "LP") return "PublDaneRaportLokalnaPrawnej";
  return {};
}

std::string TGUSController::ExtractResult(const std::string& reply, const std::string& tag) {
  // An empty result may come as a self-closing element, which has no closing tag to search for.
  if (reply.find("<" + tag + "/>") != std::string::npos) return {};
  const std::string open = "<" + tag + ">";
  size_t close = reply.find("</" + tag + ">");
  // The tags are matched as exact text, so an element with a namespace prefix or attributes counts
  // as missing. An empty reply after a failed request ends here as well.
  if (close == std::string::npos || close == 0) return {};
  size_t start = reply.find(open);
  if (start == std::string::npos || start > close) return {};
  std::string inner =
      decodeReferences(std::string_view(reply).substr(start + open.size(), close - start - open.size()));

  pugi::xml_document document;
  if (!document.load_buffer(inner.data(), inner.size(), pugi::parse_default, pugi::encoding_utf8)) return {};
  pugi::xml_node first;
  // Takes the first element below the root; further ones are ignored, so of several matches only
  // the first is used. Without any, first stays a null node, whose children are an empty range,
  // and the list comes out empty.
  for (pugi::xml_node node : document.document_element().children())
    if (node.type() == pugi::node_element) {
      first = node;
      break;
    }
  std::string list;
  for (pugi::xml_node child : first.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!list.empty()) list += "|";
    // A root holding one record with Regon " 123 " and Typ "P" gives "Regon=123|Typ=P", the form
    // that Apply and Apply2 split again.
    list += std::string(child.name()) + "=" + std::string(text::trimmed(child.text().get()));
  }
  return list;
}

// Also sets Akcja, which the Content-Type header repeats, so each request must build its envelope
// before PostRequest. The body is inserted as it stands; the callers escape the values they put
// into it.
std::string TGUSController::Envelope(std::string_view operation, const std::string& body, bool withDataContract) {
  Akcja = settings_.Namespace + "/IUslugaBIRzewnPubl/" + std::string(operation);
  std::string envelope =
      "<soap:Envelope xmlns:soap=\"" + std::string(SoapNamespace) + "\" xmlns:ns=\"" + settings_.Namespace + "\"";
  // Only the search body uses the "dat" prefix, and a prefix used without its declaration would
  // make the XML invalid.
  if (withDataContract) envelope += " xmlns:dat=\"" + settings_.Namespace + "/DataContract\"";
  envelope += "><soap:Header xmlns:wsa=\"" + std::string(AddressingNamespace) + "\"><wsa:To>" +
              text::escapeXml(settings_.Endpoint()) + "</wsa:To><wsa:Action>" + text::escapeXml(Akcja) +
              "</wsa:Action></soap:Header><soap:Body>" + body + "</soap:Body></soap:Envelope>";
  return envelope;
}

void TGUSController::Login() {
  // Cleared before the request, so the log-in carries no Sid header and a failure cannot leave an
  // old session behind.
  SessionID.clear();
  Dane = Envelope(
      "Zaloguj",
      "<ns:Zaloguj><ns:pKluczUzytkownika>" + std::string(GusUserKey) + "</ns:pKluczUzytkownika></ns:Zaloguj>", false);
  PostRequest();
  const std::string open = "<ZalogujResult>";
  size_t close = Response.find("</ZalogujResult>");
  size_t start = Response.find(open);
  // The session is plain text, so it is cut out directly and not passed through ExtractResult,
  // which expects an XML document. An empty element gives an empty session, which counts as a
  // failed log-in.
  if (close != std::string::npos && close > 0 && start != std::string::npos && start < close)
    SessionID = Response.substr(start + open.size(), close - start - open.size());
}

// An empty list means either that nothing was found or that the request failed;
// gus.GusRequestFailed tells the two apart.
std::string TGUSController::Search(const std::string& nip) {
  Dane = Envelope("DaneSzukaj",
                  "<ns:DaneSzukaj><ns:pParametryWyszukiwania><dat:Nip>" + text::escapeXml(nip) +
                      "</dat:Nip></ns:pParametryWyszukiwania></ns:DaneSzukaj>",
                  true);
  PostRequest();
  return ExtractResult(Response, "DaneSzukajResult");
}

std::string TGUSController::FullReport(const std::string& regon, const std::string& reportName) {
  Dane = Envelope("DanePobierzPelnyRaport",
                  "<ns:DanePobierzPelnyRaport><ns:pRegon>" + text::escapeXml(regon) + "</ns:pRegon><ns:pNazwaRaportu>" +
                      text::escapeXml(reportName) + "</ns:pNazwaRaportu></ns:DanePobierzPelnyRaport>",
                  false);
  PostRequest();
  return ExtractResult(Response, "DanePobierzPelnyRaportResult");
}

void TGUSController::Logout() {
  Dane = Envelope(
      "Wyloguj",
      "<ns:Wyloguj><ns:pIdentyfikatorSesji>" + text::escapeXml(SessionID) + "</ns:pIdentyfikatorSesji></ns:Wyloguj>",
      false);
  PostRequest();
  // Cleared only after the request, because the header list reads SessionID while the log-out is
  // being sent.
  SessionID.clear();
}

void TGUSController::PostRequest() {
  Response.clear();
  net::Request request;
  request.url = settings_.Endpoint();
  // The headers are built from Dane, Akcja and SessionID as they are now, so all three must be
  // final before this call. The call is synchronous: Response is filled, or left empty, when the
  // method returns.
  request.headers = HttpCliBeforeHeaderSend();
  request.body = Dane;
  request.timeout = settings_.Timeout;
  request.caFile = settings_.CaFile;
  HttpCliRequestDone(net::post(request));
}

std::vector<std::string> TGUSController::HttpCliBeforeHeaderSend() const {
  std::vector<std::string> lines = {
      "Accept-Encoding: gzip,deflate",
      "Content-Type: application/soap+xml;charset=UTF-8;action=\"" + Akcja + "\"",
      "User-Agent: " + settings_.ClientId,
      "Host: " + net::hostOf(settings_.Endpoint()),
      "Content-Length: " + std::to_string(Dane.size()),
      "Connection: Keep-Alive",
      "Cache-Control: no-cache",
  };
  // The service learns the session from this header. At log-in there is none yet, and the line is
  // left out.
  if (!SessionID.empty()) lines.push_back("Sid: " + SessionID);
  return lines;
}

// A failure is recorded in gus and leaves Response empty, so the callers need no check of their
// own: their searches for a result element find nothing. When several requests of one look-up
// fail, the later text replaces the earlier.
void TGUSController::HttpCliRequestDone(const net::Reply& reply) {
  Response.clear();
  if (reply.succeeded()) {
    // Decoded as UTF-8: a byte that is no valid UTF-8 becomes U+FFFD.
    Response = text::validUtf8(reply.body);
    return;
  }
  gus.GusRequestFailed = true;
  gus.GusErrorText = reply.failureText();
}
