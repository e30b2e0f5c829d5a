// The business-register look-up window on real widgets against the local stand-in service: the data found shown
// beside the caller's values with every field that would change in red, the accept paths of each caller, and the
// failed look-ups that leave nothing to accept.
#include "QJ_GUS_Okno.h"

#include <gtest/gtest.h>

#include "BirStandIn.h"
#include "MasterdataCommands.h"
#include "ShellEntryPoints.h"
#include "WidgetTestApp.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

const char* const LoginFailed = "Błąd : Błąd logowania - sprawdż dostęp do internetu.";
const char* const TooLarge = "Błąd : Odpowiedź serwera przekracza dopuszczalną wielkość.";
// The NIP as the caller handed it over, not the digits searched.
const char* const NotFound = "Błąd : Nie znaleziono danych dla podmiotu NIP= 111-111-11-11";

// A company in Rzeszów, its street with the "ul." prefix, its building number padded as the service sends it.
BirEntity Company() {
  BirEntity e;
  e.search = {{"Regon", "18085317700000"},
              {"RegonLink", ""},
              {"Nazwa", "Biuro Rachunkowe Żółw spółka z o.o."},
              {"Wojewodztwo", "PODKARPACKIE"},
              {"Powiat", "m. Rzeszów"},
              {"Gmina", "M. Rzeszów"},
              {"Miejscowosc", "Rzeszów"},
              {"KodPocztowy", "35-322"},
              {"Ulica", "ul. Długa"},
              {"Typ", "P"},
              {"SilosID", "6"}};
  e.reportName = "PublDaneRaportPrawna";
  e.report = {{"praw_adSiedzNumerNieruchomosci", "14        "}, {"praw_adSiedzNumerLokalu", "3"}};
  return e;
}

// The caller's stored values: the same business, its name in small letters and another street.
CompanyRegisterData StoredContractor() {
  CompanyRegisterData d;
  d.Name = "Biuro Rachunkowe Żółw spółka z o.o.";
  d.PostCode = "35-322";
  d.PostOffice = "RZESZÓW";
  d.City = "RZESZÓW";
  d.Street = "KRUCZA";
  d.HouseNo = "14";
  d.FlatNo = "3";
  return d;
}

using Caller = CompanyLookupRequest::Caller;

class LookupWindow : public testing::Test, uitest::WithApplication {
 protected:
  LookupWindow() {
    ResetProgramState();
    ClearGusResults();
    saved_ = GusSettings;
    GusSettings = service.settings();
    service.add("5170359458", Company());
  }
  ~LookupWindow() override {
    GusSettings = saved_;
    ClearGusResults();
  }

  // Runs the look-up of the request as its callers do, with the steps of `steps`; the script's report. The
  // result is left in `result`.
  std::string open(Caller caller, const std::string& nip, s::Items steps, CompanyRegisterData current = {}) {
    ui::ScriptHost host({s::window("TQjGUSO", std::move(steps))});
    ui::HostScope scope(host);
    result = LookUpCompany(nullptr, {nip, caller, std::move(current)});
    return host.finish();
  }

  // A step that records which fields are red.
  s::Item marks(std::vector<std::string>& red) {
    return s::run("marks", [&red](QDialog& d) {
      for (const char* name : {"cxNIP", "cxRegon", "cxNazwa", "cxKodP", "cxPoczta", "cxMiejscowosc", "cxUlica",
                               "cxNrDom", "cxNrLok", "cxWojew", "cxPowiat", "cxGmina"})
        if (TQjGUSO::IsMarked(d.findChild<QWidget*>(name))) red.push_back(name);
      return std::string();
    });
  }

  BirStandIn service;
  std::optional<CompanyRegisterData> result;

 private:
  TGUSSettings saved_;
};

TEST_F(LookupWindow, ContractorFoundIsShownWithTheChangedFieldsInRedAndAccepted) {
  std::vector<std::string> red;
  EXPECT_EQ(open(Caller::ContractorRegister, "517-035-94-58",
                 {s::caption("Pobrane dane z bazy GUS dla NIP = 517-035-94-58"), s::check("cxNIP", "517-035-94-58"),
                  s::check("cxRegon", "18085317700000"), s::check("cxNazwa", "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O."),
                  s::check("cxKodP", "35-322"), s::check("cxPoczta", "RZESZÓW"), s::check("cxMiejscowosc", "RZESZÓW"),
                  s::check("cxUlica", "DŁUGA"), s::check("cxNrDom", "14"), s::check("cxNrLok", "3"),
                  s::check("cxLabel2", "JEDNOSTKA PRAWNA"), s::check("cxWojew", "PODKARPACKIE"),
                  s::check("cxPowiat", "M. RZESZÓW"), s::check("cxGmina", "M. RZESZÓW"), s::visible("cxOKBtn"),
                  s::enabled("cxOKBtn"), marks(red), s::click("cxOKBtn")},
                 StoredContractor()),
            "");
  // The name stored in small letters and the other street would change; the REGON is no contractor's field.
  EXPECT_EQ(red, (std::vector<std::string>{"cxNazwa", "cxUlica"}));
  // The register's data come back as shown: the street without its "ul.".
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Regon, "18085317700000");
  EXPECT_EQ(result->Name, "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O.");
  EXPECT_EQ(result->PostCode, "35-322");
  EXPECT_EQ(result->Street, "DŁUGA");
  EXPECT_EQ(result->HouseNo, "14");
  EXPECT_EQ(result->FlatNo, "3");
  EXPECT_EQ(result->Province, "PODKARPACKIE");
  EXPECT_EQ(service.operations(),
            (std::vector<std::string>{"Zaloguj", "DaneSzukaj", "DanePobierzPelnyRaport", "Wyloguj"}));
}

TEST_F(LookupWindow, CompanyDataComparesTheRegonToo) {
  CompanyRegisterData company = StoredContractor();
  company.Name = "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O.";
  company.Street = "DŁUGA";
  company.Regon = "180853177";
  std::vector<std::string> red;
  EXPECT_EQ(open(Caller::CompanyData, "5170359458", {marks(red), s::keys("cxNIP", "{Down}")}, company), "");
  EXPECT_EQ(red, std::vector<std::string>{"cxRegon"});
  EXPECT_TRUE(result);
}

TEST_F(LookupWindow, DocumentWindowOnlyViewsYetEnterStillAccepts) {
  std::vector<std::string> red;
  EXPECT_EQ(open(Caller::Document, "5170359458",
                 {s::hidden("cxOKBtn"),
                  s::check("LayCzerwone",
                           "Skopiuj NIP aby sprawdzić czy podmiot jest zarejestrowany jako podatnik VAT czynny "),
                  marks(red), s::keys("cxNIP", "{Enter}")}),
            "");
  EXPECT_TRUE(red.empty());
  EXPECT_TRUE(result);
}

TEST_F(LookupWindow, LeftWithZakonczIsNotAccepted) {
  EXPECT_EQ(open(Caller::ContractorRegister, "5170359458", {s::click("CancelBtn")}, StoredContractor()), "");
  EXPECT_FALSE(result);
}

TEST_F(LookupWindow, OtherFoldersOpenItThroughTheShellsCommandTable) {
  shell::CommandTableScope commands;
  shell::clearCommands();
  QWidget caller;
  const QWidget* owner = nullptr;
  const auto ownerStep = s::run("owner", [&owner](QDialog& d) {
    owner = d.parentWidget();
    return std::string();
  });
  const CompanyLookupRequest request{"5170359458", Caller::ContractorRegister, StoredContractor()};
  {
    ui::ScriptHost host({s::window("TQjGUSO", {ownerStep, s::click("cxOKBtn")})});
    ui::HostScope scope(host);
    // Until the subsystem registers it, the entry shows nothing and gives nothing.
    EXPECT_FALSE(shell::run(cmd::LookUpCompany, &caller, request));
    RegisterMasterdataCommands();
    const std::optional<CompanyRegisterData> fetched = shell::run(cmd::LookUpCompany, &caller, request);
    EXPECT_EQ(host.finish(), "");
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->Street, "DŁUGA");
  }
  EXPECT_EQ(owner, &caller);
  // The document window's call views only: the window has no accept button, and the program-wide NIP stays.
  qj.NipDigits = "1111111111";
  {
    ui::ScriptHost host({s::window("TQjGUSO", {s::hidden("cxOKBtn"), s::keys("cxNIP", "{Enter}")})});
    ui::HostScope scope(host);
    EXPECT_TRUE(shell::run(cmd::LookUpCompany, &caller, {"5170359458", Caller::Document}));
    EXPECT_EQ(host.finish(), "");
  }
  EXPECT_EQ(qj.NipDigits, "1111111111");
}

struct FailureCase {
  const char* name;
  const char* nip;
  const char* failingOperation;  // "" none
  bool refuseLogin;
  std::vector<std::string> boxes;
  BirFault fault = BirFault::Status500;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedLookup : public LookupWindow, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedLookup, IsReportedAndLeavesNothingToAccept) {
  const FailureCase& c = GetParam();
  if (c.refuseLogin) service.refuseLogin();
  if (*c.failingOperation != '\0') service.setFault(c.failingOperation, c.fault);
  if (c.fault == BirFault::GzipBomb) BirGzipBomb();  // made before the look-up, not while the client waits
  s::Items steps;
  for (const auto& text : c.boxes) steps.push_back(s::warning("Uwaga !!! ", text));
  for (auto& step : {s::disabled("cxOKBtn"), s::keys("cxNIP", "{Enter}{Down}"), s::keys("cxRegon", "{Enter}"),
                     s::click("CancelBtn")})
    steps.push_back(step);
  EXPECT_EQ(open(Caller::ContractorRegister, c.nip, std::move(steps), StoredContractor()), "");
  EXPECT_FALSE(result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLookup,
    testing::Values(
        FailureCase{"NotFound", "111-111-11-11", "", false, {NotFound}},
        FailureCase{"LoginRefused", "5170359458", "", true, {LoginFailed}},
        FailureCase{"LoginAnswers500", "5170359458", "Zaloguj", false, {LoginFailed}},
        // The failed search is followed by the empty result: two boxes, both with the last error.
        FailureCase{"SearchAnswers500", "111-111-11-11", "DaneSzukaj", false, {NotFound, NotFound}},
        // A hostile reply stops at the body's cap with a text of its own.
        FailureCase{"ReportIsAGzipBomb", "5170359458", "DanePobierzPelnyRaport", false, {TooLarge}, BirFault::GzipBomb},
        FailureCase{"ReportNeverEnds", "5170359458", "DanePobierzPelnyRaport", false, {TooLarge}, BirFault::Endless}),
    [](const testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

}  // namespace
