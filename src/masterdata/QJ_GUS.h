// Business-register client: looks a business up by its tax number (NIP) in the statistics office's public
// REGON search service (SOAP 1.2 over HTTPS) and returns its register data in a TGUSData record. One look-up
// is four synchronous requests: log-in with the program's user key, search by NIP, full report by REGON,
// log-out. The look-up also leaves its results in the module state `gus` (upper-cased name and address
// fields, the kind of entity, and the error state), which the look-up window and its callers read.
//
// Nothing here throws for a network, TLS, HTTP or reply-format failure: they are reported through
// TGUSData::Error/ErrorInfo and gus.GusRequestFailed/GusNotFound/GusErrorText.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace net {
struct Reply;
}

// Path of the search service on its host, fixed by the service.
inline constexpr std::string_view GusServicePath = "/wsBIR/UslugaBIRzewnPubl.svc";
// The program's user key for the service.
inline constexpr std::string_view GusUserKey = "e7c1f05b38d2a96e4b0f";

// Where and how the service is reached.
struct TGUSSettings {
  std::string ServiceAddress = "https://wyszukiwarkaregon.stat.gov.pl";  // scheme and host[:port]
  std::string Namespace = "http://CIS/BIR/PUBL/2014/07";                 // the service's contract namespace
  std::string ClientId = "qjp 19.11 SOAP 1.2";                           // sent as the User-Agent
  std::chrono::milliseconds Timeout{30000};                              // per request
  std::string CaFile;  // PEM file of trusted authorities; empty: the system's

  std::string Endpoint() const { return ServiceAddress + std::string(GusServicePath); }
};

// The settings every look-up uses; tests point them at a local stand-in service.
extern TGUSSettings GusSettings;

// Results of the look-up kept for the whole run (read by the look-up window and its callers).
struct GusResults {
  std::string GusRegon;  // the REGON as received
  // Upper-cased: name, province, district, commune, post code, street, post office and town (both from the
  // town of the search result), house and flat number.
  std::string GusName, GusProvince, GusDistrict, GusCommune, GusPostCode, GusStreet, GusPostOffice, GusCity, GusHouseNo,
      GusFlatNo;
  std::string GusKind;  // TGUSData::Rodzaj, as it stands
  bool GusRequestFailed = false;
  bool GusNotFound = false;
  std::string GusErrorText;  // the text of the last error recorded
};

extern GusResults gus;

// Clears the error flags and empties every value (the window does this before each look-up).
void ClearGusResults();

// One business as the register gives it.
struct TGUSData {
  bool Error = false;  // the log-in gave no session or the search gave no result
  std::string ErrorInfo;
  std::string Regon, Regon9, Regon14, RegonLink, Nazwa, Wojewodztwo, Powiat, Gmina, Miasto, Miejscowosc, KodPocztowy,
      Ulica, Budynek, Lokal, Adres, Typ, SilosID, Rodzaj, NIP;
  std::string Raw;  // the search result list, "|", the full-report result list

  // Fills the record (and the module state) from a search result list "Name=value|Name=value|...".
  void Apply(const std::string& list);
  // Adds the house and flat number from a full-report result list, whose field names begin with `pref` and
  // "_", and builds Adres.
  void Apply2(const std::string& list, const std::string& pref);
};

class TGUSController {
 public:
  explicit TGUSController(TGUSSettings settings = GusSettings);

  // The whole look-up for a NIP (typed with or without dashes and blanks) with the program's settings.
  static void Execute(const std::string& ANIP, TGUSData& Data);

  // The whole look-up: log-in, search, full report, log-out. No search and no log-out after a failed log-in;
  // the log-out always after a successful one. Data receives the result.
  void DanePodmiotu(const std::string& ANIP, TGUSData& Data);

  // The result list of the element `tag` of a reply: the element's escaped text decoded into an XML
  // document, and each child of the root's first element as "name=value" (value trimmed), joined by "|".
  // Empty for an empty or missing element or a text that is no XML document. (Public for the fuzz target.)
  static std::string ExtractResult(const std::string& reply, const std::string& tag);

 private:
  // The report name by Typ and SilosID (and the field prefix of that report into `prefix`).
  std::string ReportName(const TGUSData& Data);
  void Login();
  std::string Search(const std::string& nip);
  std::string FullReport(const std::string& regon, const std::string& reportName);
  void Logout();
  void PostRequest();
  std::vector<std::string> HttpCliBeforeHeaderSend() const;
  void HttpCliRequestDone(const net::Reply& reply);
  std::string Envelope(std::string_view operation, const std::string& body, bool withDataContract);

  TGUSSettings settings_;
  std::string Akcja;  // SOAP action of the current request
  std::string Dane;   // body of the current request
  std::string SessionID;
  std::string Raport;          // full-report name
  std::string Response;        // body of the last successful reply
  std::string SearchResponse;  // the last full-report result list
  std::string prefix;          // field prefix of the full report
};

// The characters "0" to "9" of a text.
std::string DigitsOnly(std::string_view s);
