// The business-register client through HTTPS against the local stand-in service (its certificate checked
// against the stand-in's own authority): the requests the service sees, the record and module results, and
// the error texts of every failure.
#include "QJ_GUS.h"

#include <gtest/gtest.h>

#include "BirStandIn.h"

namespace {

using namespace std::chrono_literals;

// This prefix starts every SOAP action and, with "/DataContract" added, gives the namespace of the
// search parameters. For the login the action becomes Ns + "/IUslugaBIRzewnPubl/" + "Zaloguj".
const std::string Ns = "http://CIS/BIR/PUBL/2014/07";
const std::string LoginFailed = "Błąd logowania - sprawdż dostęp do internetu.";
// Log in, search, report and log out, in that order. Tests compare the whole list, so a repeated,
// missing or reordered request fails them.
const std::vector<std::string> FourOperations = {"Zaloguj", "DaneSzukaj", "DanePobierzPelnyRaport", "Wyloguj"};

// A company (legal person) in Rzeszów; its building number comes padded, as the service sends it.
BirEntity LegalPerson() {
  BirEntity e;
  // The order of these pairs matters. Tests reach RegonLink as search[1] and Nazwa as search[2],
  // and the expected Raw text starts with Regon and RegonLink and ends this part with SilosID.
  e.search = {{"Regon", "18085317700000"},
              {"RegonLink",
               "<a href='javascript:danePobierzPelnyRaport(\"18085317700000\",\"DaneRaportPrawnaPubl\", "
               "0);'>180853177</a>"},
              {"Nazwa", "Biuro Rachunkowe Żółw spółka z o.o."},
              {"Wojewodztwo", "PODKARPACKIE"},
              {"Powiat", "m. Rzeszów"},
              {"Gmina", "M. Rzeszów"},
              {"Miejscowosc", "Rzeszów"},
              {"KodPocztowy", "35-322"},
              {"Ulica", "ul. Test-Krucza"},
              {"Typ", "P"},
              {"SilosID", "6"}};
  e.reportName = "PublDaneRaportPrawna";
  // praw_regon14 has to stay first, because the Raw check expects it directly after SilosID=6. The
  // building number carries eight trailing spaces, so a client that fails to trim would give "14
  // " instead of "14".
  e.report = {{"praw_regon14", "18085317700000"},
              {"praw_nip", "5170359458"},
              {"praw_nazwa", "Biuro Rachunkowe Żółw spółka z o.o."},
              {"praw_nazwaSkrocona", ""},
              {"praw_adSiedzNumerNieruchomosci", "14        "},
              {"praw_adSiedzNumerLokalu", ""},
              {"praw_adSiedzUlica_Nazwa", "ul. Test-Krucza"}};
  return e;
}

// A business of the given type and silo in Poznań, whose report gives building "7" (padded) and flat "2A"
// under the report's field prefix.
BirEntity Business(const std::string& typ, const std::string& silo, const std::string& report,
                   const std::string& fieldPrefix) {
  BirEntity e;
  e.search = {{"Regon", "30012345600000"},
              {"RegonLink", ""},
              {"Nazwa", "Jan Nowak Usługi"},
              {"Wojewodztwo", "WIELKOPOLSKIE"},
              {"Powiat", "m. Poznań"},
              {"Gmina", "M. Poznań"},
              {"Miejscowosc", "Poznań"},
              {"KodPocztowy", "60-101"},
              {"Ulica", "ul. Polna"},
              {"Typ", typ},
              {"SilosID", silo}};
  e.reportName = report;
  // The prefix decides the field names: "fiz" gives "fiz_adSiedzNumerLokalu", "lokpraw" gives
  // "lokpraw_adSiedzNumerLokalu". A client that reads a fixed prefix would find no address numbers
  // for the other kinds.
  e.report = {{fieldPrefix + "_regon9", "300123456"},
              {fieldPrefix + "_adSiedzNumerNieruchomosci", "7         "},
              {fieldPrefix + "_adSiedzNumerLokalu", "2A"}};
  return e;
}

class GusLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGusResults();
    saved_ = GusSettings;
    GusSettings = service.settings();
  }
  void TearDown() override {
    GusSettings = saved_;
    ClearGusResults();
  }

  // A look-up answers in two places: the record returned here and the global gus fields. The
  // record is new on every call, but gus is not cleared, so a test that looks up twice must call
  // ClearGusResults itself.
  TGUSData lookUp(const std::string& nip) {
    TGUSData data;
    TGUSController::Execute(nip, data);
    return data;
  }

  // GoogleTest builds a new fixture object for every test, so the entities, faults and recorded
  // calls of one test do not reach the next.
  BirStandIn service;

 private:
  TGUSSettings saved_;
};

TEST_F(GusLookup, LegalPersonIsFoundInFourRequestsOfOneSession) {
  service.add("5170359458", LegalPerson());

  // The NIP is given with hyphens on purpose: the search request and data.NIP must hold the bare
  // digits 5170359458.
  TGUSData data = lookUp("517-035-94-58");

  std::vector<BirCall> calls = service.calls();
  // This is an ASSERT because the lines below index calls[0] to calls[3]; with fewer requests they
  // would read past the end.
  ASSERT_EQ(service.operations(), FourOperations);
  // No session exists before the login is answered, so the first request must go without a Sid.
  // The loop further down expects the session's id on the other three.
  EXPECT_EQ(calls[0].sid(), std::nullopt);
  EXPECT_EQ(calls[0].params["pKluczUzytkownika"], "e7c1f05b38d2a96e4b0f");
  EXPECT_EQ(calls[1].params["Nip"], "5170359458");
  // The report is asked by the REGON that the search returned, not by the NIP, so this value shows
  // that the search reply was read before the third request was built.
  EXPECT_EQ(calls[2].params["pRegon"], "18085317700000");
  EXPECT_EQ(calls[2].params["pNazwaRaportu"], "PublDaneRaportPrawna");
  EXPECT_EQ(calls[3].params["pIdentyfikatorSesji"], BirStandIn::SessionId);
  for (size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].sid(), BirStandIn::SessionId) << i;
  for (const BirCall& call : calls) {
    const std::string action = Ns + "/IUslugaBIRzewnPubl/" + call.operation;
    EXPECT_EQ(call.http.target, "/wsBIR/UslugaBIRzewnPubl.svc");
    EXPECT_EQ(call.wsaTo, GusSettings.Endpoint());
    EXPECT_EQ(call.wsaAction, action);
    // SOAP 1.2 carries the action as a parameter of the content type. The same text must also
    // stand in the addressing header, which is why both are compared with one string.
    EXPECT_EQ(*call.http.header("Content-Type"), "application/soap+xml;charset=UTF-8;action=\"" + action + "\"");
    EXPECT_TRUE(call.http.body.starts_with("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\""));
  }
  EXPECT_NE(calls[1].http.body.find("xmlns:dat=\"" + Ns + "/DataContract\""), std::string::npos);
  EXPECT_NE(calls[1].http.body.find("<dat:Nip>5170359458</dat:Nip>"), std::string::npos);

  EXPECT_FALSE(data.Error);
  EXPECT_EQ(data.ErrorInfo, "");
  EXPECT_EQ(data.NIP, "5170359458");
  EXPECT_EQ(data.Regon, "18085317700000");
  EXPECT_EQ(data.Regon14, "18085317700000");
  // The short number is the first nine digits of the long one: 18085317700000 gives 180853177.
  EXPECT_EQ(data.Regon9, "180853177");
  EXPECT_EQ(data.Nazwa, "Biuro Rachunkowe Żółw spółka z o.o.");
  // Town and commune share a name here, so Miasto and Miejscowosc cannot be told apart; the farm
  // test further down uses different ones.
  EXPECT_EQ(data.Miasto, "Rzeszów");
  EXPECT_EQ(data.Miejscowosc, "Rzeszów");
  EXPECT_EQ(data.Ulica, "ul. Test-Krucza");
  EXPECT_EQ(data.Budynek, "14");
  EXPECT_EQ(data.Lokal, "");
  // With an empty flat number the address ends at the building, without a slash; the cases by kind
  // below show the form "7/2A".
  EXPECT_EQ(data.Adres, "ul. Test-Krucza 14");
  EXPECT_EQ(data.Typ, "P");
  EXPECT_EQ(data.SilosID, "6");
  EXPECT_EQ(data.Rodzaj, "jednostka prawna");
  // The link is markup inside a value, so it is escaped on the way out and must come back
  // character for character.
  EXPECT_EQ(data.RegonLink, LegalPerson().search[1].second);
  // Raw is a list of name=value pairs joined by "|", the search's fields first and the report's
  // after them. The second check looks at the seam between the two parts.
  EXPECT_TRUE(data.Raw.starts_with("Regon=18085317700000|RegonLink=<a href='javascript:"));
  EXPECT_NE(data.Raw.find("|SilosID=6|praw_regon14=18085317700000|"), std::string::npos);

  EXPECT_FALSE(gus.GusRequestFailed);
  EXPECT_FALSE(gus.GusNotFound);
  EXPECT_EQ(gus.GusErrorText, "");
  EXPECT_EQ(gus.GusRegon, "18085317700000");
  // The gus fields hold the same data in capitals, Polish letters included: "Żółw spółka" becomes
  // "ŻÓŁW SPÓŁKA". GusKind is the exception and keeps its small letters.
  EXPECT_EQ(gus.GusName, "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O.");
  EXPECT_EQ(gus.GusProvince, "PODKARPACKIE");
  EXPECT_EQ(gus.GusDistrict, "M. RZESZÓW");
  EXPECT_EQ(gus.GusCommune, "M. RZESZÓW");
  EXPECT_EQ(gus.GusPostCode, "35-322");
  // The search data have no field for the post office; the town's name is expected in its place.
  EXPECT_EQ(gus.GusPostOffice, "RZESZÓW");
  EXPECT_EQ(gus.GusCity, "RZESZÓW");
  EXPECT_EQ(gus.GusStreet, "UL. TEST-KRUCZA");
  EXPECT_EQ(gus.GusHouseNo, "14");
  EXPECT_EQ(gus.GusFlatNo, "");
  EXPECT_EQ(gus.GusKind, "jednostka prawna");
}

TEST_F(GusLookup, RequestsCarryTheHeaderListAndAnAsciiBody) {
  service.add("5170359458", LegalPerson());
  lookUp("5170359458");

  std::vector<BirCall> calls = service.calls();
  ASSERT_EQ(calls.size(), 4u);
  // The port is what follows the last colon. Searching from the end is needed because the scheme
  // of an address has a colon too.
  const std::string host = "127.0.0.1:" + GusSettings.ServiceAddress.substr(GusSettings.ServiceAddress.rfind(':') + 1);
  // The list is compared whole, so the order of the headers counts as well as their text.
  // Content-Length is worked out from the body received, and the Sid, where there is one, comes
  // last.
  auto expected = [&](const BirCall& call, bool withSession) {
    std::vector<std::string> lines = {"Accept-Encoding: gzip,deflate",
                                      "Content-Type: application/soap+xml;charset=UTF-8;action=\"" + Ns +
                                          "/IUslugaBIRzewnPubl/" + call.operation + "\"",
                                      "User-Agent: qjp 19.11 SOAP 1.2",
                                      "Host: " + host,
                                      "Content-Length: " + std::to_string(call.http.body.size()),
                                      "Connection: Keep-Alive",
                                      "Cache-Control: no-cache"};
    if (withSession) lines.push_back(std::string("Sid: ") + BirStandIn::SessionId);
    return lines;
  };
  // The login and the log-out stand for the two forms of the list, without a session and with one.
  EXPECT_EQ(calls[0].http.headerLines(), expected(calls[0], false));
  EXPECT_EQ(calls[3].http.headerLines(), expected(calls[3], true));
  EXPECT_EQ(calls[0].http.method, "POST");
  EXPECT_EQ(calls[0].http.version, "HTTP/1.1");
  // The bytes are read as unsigned char because plain char may be signed; a byte of a UTF-8 letter
  // would then be negative and pass the comparison with 0x80.
  for (const BirCall& call : calls)
    for (unsigned char c : call.http.body) ASSERT_LT(c, 0x80) << call.operation;
}

TEST_F(GusLookup, CompressedRepliesAreDecompressed) {
  service.add("5170359458", LegalPerson());
  // The uncompressed reply is the yardstick: the compressed ones must decode to exactly the same
  // Raw text.
  TGUSData plain = lookUp("5170359458");
  for (std::string encoding : {"gzip", "deflate"}) {
    BirStandIn compressing;
    compressing.add("5170359458", LegalPerson());
    compressing.compressReplies(encoding);
    GusSettings = compressing.settings();
    // Without this the results of the previous look-up would remain, and the failure flag checked
    // below could be an old one.
    ClearGusResults();

    TGUSData data = lookUp("5170359458");

    EXPECT_FALSE(gus.GusRequestFailed) << encoding << ": " << gus.GusErrorText;
    EXPECT_EQ(data.Raw, plain.Raw) << encoding;
    EXPECT_EQ(data.Adres, "ul. Test-Krucza 14") << encoding;
    EXPECT_EQ(compressing.operations(), FourOperations) << encoding;
  }
}

struct ReportCase {
  std::string name, typ, silo, report, fieldPrefix, kind, building, flat, address;
};
// GoogleTest finds PrintTo by the argument's type and uses it in its messages, which then show the
// case's name instead of a dump of the structure.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class GusReportByKind : public GusLookup, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(GusReportByKind, AsksTheReportOfItsKindAndReadsItsAddressNumbers) {
  const ReportCase& c = GetParam();
  service.add("7791011327", Business(c.typ, c.silo, c.report, c.fieldPrefix));

  TGUSData data = lookUp("779-101-13-27");

  ASSERT_EQ(service.operations(), FourOperations);
  // An empty name is a valid expectation: for the unknown silo the report request is still sent,
  // and the building and flat stay empty.
  EXPECT_EQ(service.calls()[2].params["pNazwaRaportu"], c.report);
  EXPECT_EQ(service.calls()[2].params["pRegon"], "30012345600000");
  EXPECT_FALSE(data.Error);
  EXPECT_EQ(data.Rodzaj, c.kind);
  EXPECT_EQ(gus.GusKind, c.kind);
  EXPECT_EQ(data.Budynek, c.building);
  EXPECT_EQ(data.Lokal, c.flat);
  EXPECT_EQ(gus.GusHouseNo, c.building);
  EXPECT_EQ(gus.GusFlatNo, c.flat);
  EXPECT_EQ(data.Adres, c.address);
  EXPECT_EQ(data.Miasto, "Poznań");
}

const std::string Natural = "jednostka fizyczna (os. fizyczna prowadząca działalność gospodarczą)";

// Type and silo together choose the report of a natural person: F with silo 1 asks the Ceidg
// report, F with 2 the Rolnicza one. In the unknown silo's case no numbers arrive, so the address
// is the street and a trailing space, "ul. Polna ".
INSTANTIATE_TEST_SUITE_P(
    Kinds, GusReportByKind,
    ::testing::Values(ReportCase{"PersonNoSilo", "F", "", "PublDaneRaportFizycznaOsoba", "fiz", Natural, "7", "2A",
                                 "ul. Polna 7/2A"},
                      ReportCase{"PersonCeidg", "F", "1", "PublDaneRaportDzialalnoscFizycznejCeidg", "fiz", Natural,
                                 "7", "2A", "ul. Polna 7/2A"},
                      ReportCase{"PersonFarm", "F", "2", "PublDaneRaportDzialalnoscFizycznejRolnicza", "fiz", Natural,
                                 "7", "2A", "ul. Polna 7/2A"},
                      ReportCase{"PersonOther", "F", "3", "PublDaneRaportDzialalnoscFizycznejPozostala", "fiz", Natural,
                                 "7", "2A", "ul. Polna 7/2A"},
                      ReportCase{"PersonKrupgn", "F", "4", "PublDaneRaportDzialalnoscFizycznejWKrupgn", "fiz", Natural,
                                 "7", "2A", "ul. Polna 7/2A"},
                      ReportCase{"PersonUnknownSilo", "F", "6", "", "fiz", Natural, "", "", "ul. Polna "},
                      ReportCase{"LegalPerson", "P", "6", "PublDaneRaportPrawna", "praw", "jednostka prawna", "7", "2A",
                                 "ul. Polna 7/2A"},
                      ReportCase{"LocalUnitOfPerson", "LF", "1", "PublDaneRaportLokalnaFizycznej", "lokfiz",
                                 "jednostka lokalna jednostki fizycznej", "7", "2A", "ul. Polna 7/2A"},
                      ReportCase{"LocalUnitOfLegalPerson", "LP", "6", "PublDaneRaportLokalnaPrawnej", "lokpraw",
                                 "jednostka lokalna jednostki prawnej", "7", "2A", "ul. Polna 7/2A"}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST_F(GusLookup, AddressWithoutStreetIsTownAndBuildingAndTheCityBecomesTheCommune) {
  // Business is used here for the report's name; its search and report fields are both replaced
  // below.
  BirEntity farm = Business("F", "2", "PublDaneRaportDzialalnoscFizycznejRolnicza", "fiz");
  farm.search = {{"Regon", "123456785"},
                 {"Nazwa", "Gospodarstwo Rolne Anna Wiśniewska"},
                 {"Wojewodztwo", "MAŁOPOLSKIE"},
                 {"Powiat", "tarnowski"},
                 {"Gmina", "Tarnów"},
                 {"Miejscowosc", "Wola Rzędzińska"},
                 {"KodPocztowy", "33-150"},
                 {"Ulica", ""},
                 {"Typ", "F"},
                 {"SilosID", "2"}};
  farm.report = {{"fiz_adSiedzNumerNieruchomosci", "12        "}, {"fiz_adSiedzNumerLokalu", ""}};
  service.add("8730001112", farm);

  TGUSData data = lookUp("873 000 11 12");

  EXPECT_EQ(service.calls()[1].params["Nip"], "8730001112");
  EXPECT_EQ(data.Regon, "123456785");
  // A nine-digit REGON is left as it is in all three fields: it is neither cut nor padded to
  // fourteen digits.
  EXPECT_EQ(data.Regon9, "123456785");
  EXPECT_EQ(data.Regon14, "123456785");
  // With no street the town takes its place: "Wola Rzędzińska" and "12" give "Wola Rzędzińska 12".
  // Miasto then names the commune, while Miejscowosc and the gus fields keep the town.
  EXPECT_EQ(data.Adres, "Wola Rzędzińska 12");
  EXPECT_EQ(data.Miasto, "Tarnów");
  EXPECT_EQ(data.Miejscowosc, "Wola Rzędzińska");
  EXPECT_EQ(gus.GusCity, "WOLA RZĘDZIŃSKA");
  EXPECT_EQ(gus.GusPostOffice, "WOLA RZĘDZIŃSKA");
  EXPECT_EQ(gus.GusStreet, "");
  EXPECT_EQ(gus.GusHouseNo, "12");
}

TEST_F(GusLookup, EscapedCharactersOfNamesArriveDecoded) {
  BirEntity e = LegalPerson();
  e.search[2].second = "Kowalski & Syn \"Łączność\" <Serwis> spółka jawna";
  service.add("5170359458", e);

  TGUSData data = lookUp("5170359458");

  EXPECT_EQ(data.Nazwa, "Kowalski & Syn \"Łączność\" <Serwis> spółka jawna");
  // Capitals have to be made after decoding; the other way round an "&amp;" would become "&AMP;",
  // which is no XML entity.
  EXPECT_EQ(gus.GusName, "KOWALSKI & SYN \"ŁĄCZNOŚĆ\" <SERWIS> SPÓŁKA JAWNA");
  EXPECT_EQ(data.RegonLink, LegalPerson().search[1].second);
  EXPECT_EQ(data.Budynek, "14");
}

TEST_F(GusLookup, StandInWritesResultsAsTheServiceDoes) {
  // The result is a document carried as text inside another, so its own markup is escaped once and
  // its values twice: "<" in a value becomes "&lt;" and then "&amp;lt;". An empty value is written
  // as a self-closed element.
  EXPECT_EQ(BirResultText({{"Regon", "18085317700000"}, {"praw_nazwaSkrocona", ""}, {"Link", "<a>&"}}),
            "&lt;root&gt;&#xD;\n  &lt;dane&gt;&#xD;\n    &lt;Regon&gt;18085317700000&lt;/Regon&gt;&#xD;\n"
            "    &lt;praw_nazwaSkrocona /&gt;&#xD;\n    &lt;Link&gt;&amp;lt;a&amp;gt;&amp;amp;&lt;/Link&gt;&#xD;\n"
            "  &lt;/dane&gt;&#xD;\n&lt;/root&gt;");
}

struct NotFoundCase {
  std::string name;
  bool emptyElement;
  std::string searchResultText;  // empty: the stand-in's own not-found answer
};
void PrintTo(const NotFoundCase& c, std::ostream* os) { *os << c.name; }

class GusNotFound : public GusLookup, public ::testing::WithParamInterface<NotFoundCase> {};

TEST_P(GusNotFound, IsAnErrorAndTheSessionStillEnds) {
  const NotFoundCase& c = GetParam();
  // A company is registered under a different NIP, so the search fails for the number asked and
  // not because the register is empty.
  service.add("5170359458", LegalPerson());
  if (c.emptyElement) service.answerNotFoundWithEmptyElement();
  if (!c.searchResultText.empty()) service.setSearchResultText(c.searchResultText);

  TGUSData data;
  // A reply that cannot be parsed must end as a recorded error; an exception out of Execute would
  // reach the caller.
  ASSERT_NO_THROW(TGUSController::Execute("123-456-32-18", data));

  const std::string message = "Nie znaleziono danych dla podmiotu NIP= 123-456-32-18";  // as given
  EXPECT_TRUE(data.Error);
  EXPECT_EQ(data.ErrorInfo, message);
  // The record keeps the digits searched, while the message quotes the NIP as typed, hyphens
  // included.
  EXPECT_EQ(data.NIP, "1234563218");
  // The two flags are separate: the service answered properly, so an unknown NIP is not a failed
  // request.
  EXPECT_TRUE(gus.GusNotFound);
  EXPECT_FALSE(gus.GusRequestFailed);
  EXPECT_EQ(gus.GusErrorText, message);
  EXPECT_EQ(gus.GusName, "");
  ASSERT_EQ(service.operations(), FourOperations);
  // With no REGON to ask for, the report is still requested with an empty one, and the log-out
  // follows, so the session is closed.
  EXPECT_EQ(service.calls()[2].params["pRegon"], "");
  EXPECT_EQ(service.calls()[3].params["pIdentyfikatorSesji"], BirStandIn::SessionId);
}

// The third case breaks off with Nazwa and root left open, so it does not parse; the fourth parses
// but holds no record. Both must end like a plain not-found answer.
INSTANTIATE_TEST_SUITE_P(
    Replies, GusNotFound,
    ::testing::Values(NotFoundCase{"SelfClosedResult", false, ""}, NotFoundCase{"EmptyResult", true, ""},
                      NotFoundCase{"ResultIsNoXmlDocument", false,
                                   "&lt;root&gt;&lt;dane&gt;&lt;Nazwa&gt;X &amp;amp; Y&lt;/dane&gt;"},
                      NotFoundCase{"ResultHasNoData", false, "&lt;root&gt;&#xD;\n&lt;/root&gt;"}),
    [](const ::testing::TestParamInfo<NotFoundCase>& info) { return info.param.name; });

struct LoginFailureCase {
  std::string name;
  enum { Refused, Status500, TooLate, UntrustedCertificate } how;
  size_t requestsSeen;
};
void PrintTo(const LoginFailureCase& c, std::ostream* os) { *os << c.name; }

class GusLoginFailure : public GusLookup, public ::testing::WithParamInterface<LoginFailureCase> {};

TEST_P(GusLoginFailure, EndsTheLookUpWithoutSearchOrLogOut) {
  const LoginFailureCase& c = GetParam();
  service.add("5170359458", LegalPerson());
  if (c.how == LoginFailureCase::Refused) service.refuseLogin();
  if (c.how == LoginFailureCase::Status500) service.setFault("Zaloguj", BirFault::Status500);
  if (c.how == LoginFailureCase::TooLate) {
    service.setFault("Zaloguj", BirFault::TooLate);
    // The wait can be cut short here because the login is the sole request; no earlier one could
    // run out of time instead.
    GusSettings.Timeout = 500ms;
  }
  if (c.how == LoginFailureCase::UntrustedCertificate) GusSettings.CaFile.clear();

  TGUSData data = lookUp("5170359458");

  EXPECT_EQ(service.calls().size(), c.requestsSeen);
  if (c.requestsSeen == 1) {
    EXPECT_EQ(service.operations()[0], "Zaloguj");
  }
  EXPECT_TRUE(data.Error);
  EXPECT_EQ(data.ErrorInfo, LoginFailed);
  EXPECT_TRUE(gus.GusRequestFailed);
  EXPECT_FALSE(gus.GusNotFound);
  EXPECT_EQ(gus.GusErrorText, LoginFailed);
  // The company is registered, so an empty name shows that nothing was fetched after the failed
  // login.
  EXPECT_EQ(data.Nazwa, "");
  EXPECT_EQ(gus.GusRegon, "");
}

INSTANTIATE_TEST_SUITE_P(Causes, GusLoginFailure,
                         ::testing::Values(LoginFailureCase{"KeyRefused", LoginFailureCase::Refused, 1},
                                           LoginFailureCase{"ServerError", LoginFailureCase::Status500, 1},
                                           LoginFailureCase{"ReplyTooLate", LoginFailureCase::TooLate, 1},
                                           LoginFailureCase{"UntrustedCertificate",
                                                            LoginFailureCase::UntrustedCertificate, 0}),
                         [](const ::testing::TestParamInfo<LoginFailureCase>& info) { return info.param.name; });

struct RequestFailureCase {
  std::string name;
  std::string operation;
  BirFault fault;
  // A later error replaces an earlier one: after a failed search the text is the not-found
  // message, not the search's own error.
  std::string errorText;  // GusErrorText afterwards (the last error recorded)
  bool notFound;
  std::string building;
};
void PrintTo(const RequestFailureCase& c, std::ostream* os) { *os << c.name; }

class GusRequestFailure : public GusLookup, public ::testing::WithParamInterface<RequestFailureCase> {};

TEST_P(GusRequestFailure, IsRecordedAndTheLookUpGoesOn) {
  const RequestFailureCase& c = GetParam();
  service.add("5170359458", LegalPerson());
  service.setFault(c.operation, c.fault);
  // The client keeps the stand-in's timeout: the requests before the failing one must not run out of time on a
  // loaded machine.

  TGUSData data = lookUp("5170359458");

  EXPECT_EQ(service.operations(), FourOperations);
  EXPECT_TRUE(gus.GusRequestFailed);
  EXPECT_EQ(gus.GusNotFound, c.notFound);
  EXPECT_EQ(gus.GusErrorText, c.errorText);
  // The record's Error follows the not-found result and not the failed request: when the report
  // fails, the search data stand and Error stays false.
  EXPECT_EQ(data.Error, c.notFound);
  EXPECT_EQ(data.Budynek, c.building);
  EXPECT_EQ(service.calls()[3].params["pIdentyfikatorSesji"], BirStandIn::SessionId);
}

const std::string NotFound = "Nie znaleziono danych dla podmiotu NIP= 5170359458";

// A redirect is not followed but recorded by its reason text. In the log-out case the report has
// been read by then, so the building "14" is there despite the failure.
INSTANTIATE_TEST_SUITE_P(
    Faults, GusRequestFailure,
    ::testing::Values(RequestFailureCase{"SearchServerError", "DaneSzukaj", BirFault::Status500, NotFound, true, ""},
                      RequestFailureCase{"SearchTooLate", "DaneSzukaj", BirFault::TooLate, NotFound, true, ""},
                      RequestFailureCase{"ReportServerError", "DanePobierzPelnyRaport", BirFault::Status500,
                                         "Internal server error", false, ""},
                      RequestFailureCase{"ReportRedirected", "DanePobierzPelnyRaport", BirFault::Status302, "Found",
                                         false, ""},
                      RequestFailureCase{"LogOutTooLate", "Wyloguj", BirFault::TooLate, "28", false, "14"}),
    [](const ::testing::TestParamInfo<RequestFailureCase>& info) { return info.param.name; });

}  // namespace
