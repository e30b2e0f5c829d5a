// The chart of accounts' running totals and printouts on real widgets over a real year: the year is set up from
// the shipped SYSTEM tables, its chart and contractors replaced by a few rows of the test, and the data module's
// cached chart and contractors opened on them as the main window has them. The analytics window is a stand-in
// registered in the shell's command table: it records what it was handed and writes the totals it "computed"
// into cdsKontaT, moving the chart's cursor as the real one does. The printouts are exported from the preview as
// PDF and read back with pdftotext; Potwsald.db is read back through SQLite.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ChartPrintouts.h"
#include "ChartReportRules.h"
#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "CompanyYearSetUp.h"
#include "PdfText.h"
#include "QJ_DM.h"
#include "QJ_Konta.h"
#include "ShellEntryPoints.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/scripthost.h"
#include "WqryDaty.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using QJKontaDrukRows = std::vector<std::string>;

// Pages are whitespace-normalised one at a time and each ends in a form feed, so a phrase can be
// matched despite the PDF's spacing but never across a page break.
std::string PdfText(const std::string& pdf) {
  std::string all;
  for (const std::string& page : PdfPages(pdf)) all += OneBlankBetweenWords(page) + "\f";
  return all;
}

// The chart's current account is `symbol`.
s::Item onAccountQJKontaDruk(const std::string& symbol) {
  // The check runs when the script reaches it, not when the item is built, hence the capture of
  // symbol by value. An empty string means the step passed; other text is the failure message.
  return s::run("on " + symbol, [symbol](QDialog&) {
    const std::string shown = DM->cdsKontaT.field("SYMBOL").asString();
    return shown == symbol ? std::string() : "the current account is " + shown + ", not " + symbol;
  });
}

// The user moves the account grid to `symbol`.
s::Item goToQJKontaDruk(const std::string& symbol) {
  return s::run("go to " + symbol, [symbol](QDialog&) {
    // This moves the cursor of the shared dataset rather than clicking in the grid, and it fails
    // the step when the account cannot be located.
    return DM->cdsKontaT.locate("SYMBOL", Value(symbol)) ? std::string() : "no account " + symbol;
  });
}

// The account grid lists `count` accounts.
s::Item listed(int count) {
  return s::run("listed " + std::to_string(count), [count](QDialog& d) {
    // The count comes from the grid, not from the dataset, so it reflects what the user sees after
    // a search. The reference cast throws if the current dialog is not the chart window.
    const int shown = dynamic_cast<TKontaHO&>(d).Grids().gvKonta->recordCount();
    return shown == count ? std::string() : "the grid lists " + std::to_string(shown);
  });
}

// The date-range dialog accepted with the loaded month, or cancelled.
s::Item rangeAccepted() { return s::window("TDataQueryDlgH", {s::click("OkBtn")}); }
// Cancelling is used to prove that a command stops at the dates: the tests then expect no further
// entry in calls.
s::Item rangeCancelled() { return s::window("TDataQueryDlgH", {s::click("CancelBtn")}); }

// The preview of a printout, exported as PDF to `pdf` and closed.
s::Item exported(const std::string& pdf) {
  // The save dialog opened by the export button has to be answered before the preview can be
  // closed, so the three steps keep this order.
  return s::window("ReportPreview", {s::click("ExportPdfBtn"), s::saveFile(pdf), s::click("CloseBtn")});
}

// Message texts are compared with the dialog's as written, so the carriage returns and the missing
// blanks after punctuation are part of the expectation.
const std::string StatesInfo =
    "Stany można drukować za dowolny miesiąc ale należy to poprzedzić\rwyborem miesiąca i wydrukiem analityki "
    "(WDR 150)za ten okres.\rNa koniec wybierz analitykę za ostatni miesiąc rozliczeniowy aby odświeżyć bieżące "
    "stany kont.";
const std::string ConfirmationQuestion =
    "TAK - pokaż wszystkie konta rozrachunkowe (także z zerowymi obrotami)\r\rNIE - pokaż tylko te,które wymagają "
    "wydrukowania potwierdzenia salda.";
// The account symbol is built into the text, so a script that expects this warning also pins down
// which account lacks an addressee and in what order the warnings come.
std::string NoAddressee(const std::string& symbol) {
  return "BRAK KONTA FIRMOWEGO : " + symbol +
         " w danych adresowych kontrahentów.\r\rJako konto FIRMOWE program sprawdza dane adresowe zapisane w polu "
         "\rdotyczącym ODBIORCY w rejestrze sprzedaży.";
}

// What the analytics window was handed when it was opened.
struct AnalyticsCall {
  std::string entry;
  int printCode = 0;
  bool autoRun = false;
  std::string from, to, dateFrom, dateTo;
  // Frozen means that the dataset's controls were disabled during the call; filtered means that a
  // dataset filter was active, which would hide accounts from the analytics.
  bool chartFrozen = false, chartFiltered = false;
};

// Each test gets its own company folder with a 2019 year, a seven-account chart and three
// contractors. A test scripts the chart window through play(), then compares the recorded calls,
// the database files and the exported PDFs with what the fixture's totals imply.
class ChartPrintouts : public testing::Test {
 protected:
  ChartPrintouts() {
    shell::registerEntry(cmd::AskDates, &AskDates);  // the date dialog, as the program has it
    uitest::ensureApplication();
    // The reset has to come before the assignments below, which would otherwise start from, or be
    // lost to, another test's globals.
    ResetProgramState();
    qj.CompanyCaption = "FIRMA TESTOWA SP. Z O.O.";
    qj.SystemCaption = "  brovik  QJ1 19.11 ";
    qj.CompanyName1 = "Zakład Usług Księgowych";
    qj.CompanyName2 = "„Żuraw” Sp. z o.o.";
    qj.CompanyAddress = "31-019 Kraków Floriańska 12";
    qj.CompanyCity = "Kraków";
    qj.CompanyNip = "676-000-12-34";
    qj.CompanyBankAccount = "11 1010 0000 0000 0000 0000 0001";
    qj.PrintDate = "2020-01-10";
    testyear::ShipCompanyData(root.path());
    fs::create_directories(qj.DataRoot + "Dokumenty");
    // Month 12 of 2019 makes the date dialog offer 2019-12-01 to 2019-12-31, the range the refresh
    // test expects when the dialog is simply accepted.
    qj.CurrentMonth = 12;
    qj.MonthName = "GRUDZIEŃ";
    // In a calendar year the confirmations are accepted in month 12 or 13 and refused in 11; the
    // tests that need another fiscal year overwrite these fields before calling play().
    qj.CalendarFiscalYear = true;
    qj.FiscalStartMonth = 1;
    qj.OpeningBalanceDate = qj.PrevOpeningBalanceDate = "2019-01-01";
    // The prefix decides which accounts get balance confirmations: the four that start with 200
    // qualify, while 201-01 does not, although it too has a balance.
    qj.ReceivablesPrefix = "200";
    // The year is set up first, because the chart and contractors created below take the place of
    // the ones it brings.
    testyear::SetUpYear(2019, "12");

    // The chart of the test: the totals in the file are stale; the analytics stand-in writes the real ones.
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    chart.create(qjTables::Kontaqj());
    chart.open("");
    {
      // The seven rows are written as one unit, and the commit has to come before the table is
      // closed.
      db::Transaction together(chart);
      for (const auto& [symbol, name] :
           std::vector<std::pair<const char*, const char*>>{{"100-", "KASA"},
                                                            {"200-01", "ODBIORCA ALFA"},
                                                            {"200-02", "ODBIORCA BETA"},
                                                            {"200-03", "ODBIORCA ROZLICZONY"},
                                                            {"200-04", "ODBIORCA NOWY"},
                                                            {"201-01", "DOSTAWCA"},
                                                            {"720-", "PRZYCHODY"}}) {
        chart.append();
        chart.setField("SYMBOL", Value(symbol));
        chart.setField("NAZWA", Value(name));
        // Seven is a marker for "not computed": no entry of computed uses it, so a query for
        // STANWN <> 7 finds exactly the accounts that the analytics wrote. Keep it out of any
        // totals added later.
        chart.setField("STANWN", Value(7.0));
        chart.setField("STANMA", Value(0.0));
        chart.setField("GRP", Value("00"));
        chart.post();
      }
      together.commit();
    }
    chart.close();
    // Each pair is WN, then MA. 200-02 is there for netting (100 against 350), 200-03 for totals
    // that cancel out, and 200-04 is missing on purpose so that it ends up with zeros.
    computed = {{"100-", {1500, 200}},    {"200-01", {1234.56, 0}}, {"200-02", {100, 350}},
                {"200-03", {1000, 1000}}, {"201-01", {0, 99}},      {"720-", {0, 2584.56}}};

    // Two contractors name 200-01: ALFA comes first in symbol order. No one names 200-03 or 200-04.
    db::Table contractors(YearFolderPath(), "Klienciqj.db");
    // BETA has no flat number, so its address is expected to end in a blank after the house
    // number, while ALFA's ends in "5 /12".
    contractors.create(qjTables::Klienciqj());
    contractors.open("");
    for (const auto& c : std::vector<std::vector<const char*>>{
             {"ALFA-", "200-01", "Alfa Handel Sp. z o.o.", "00-950", "Warszawa", "Długa", "5", "12", "5260001246"},
             {"BETA-", "200-02", "Beta Usługi S.A.", "30-001", "Kraków", "Rynek", "1", "", "6760001111"},
             {"ZETA-", "200-01", "Zeta Nie Ta", "99-999", "Łódź", "Zielona", "9", "", "7250000000"}}) {
      contractors.append();
      const char* fields[] = {"SYMBOLKL", "KONTODBIO", "NAZWA1", "KOD", "MIASTO", "ULICA", "NRDOM", "NRLOK", "NIP"};
      // Values are matched to field names by position, so a row may not hold more than the nine
      // values named in fields.
      for (std::size_t k = 0; k < c.size(); ++k) contractors.setField(fields[k], Value(c[k]));
      contractors.post();
    }
    contractors.close();

    // The data module opens these tables only once they are filled and closed, and each folder is
    // set before its dataset is opened, so the cached rows are the test's.
    SetTableFolder(DM->KontaT, YearFolderPath());
    DM->OpenClient(DM->cdsKontaT);
    SetTableFolder(DM->KlienciT, YearFolderPath());
    DM->OpenClient(DM->cdsKlienciT);

    for (const shell::Entry<>* entry : {&cmd::CreateTOAnalitH, &cmd::ShowTOAnalitH})
      shell::registerCommand(*entry, [this, entry](QWidget*) { analyticsStandIn(std::string(entry->name)); });
  }

  ~ChartPrintouts() override {
    // The datasets are closed before the files are examined and before the folder goes, since
    // members are destroyed only after this body. Every test thereby also checks that each
    // database it left behind is intact.
    DM->cdsKontaT.close();
    DM->cdsKlienciT.close();
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // The analytics window as its entries' contract says: it resets AnalyticsAutoRun when created, computes the
  // totals of every account of the range and writes them into cdsKontaT, applying them.
  void analyticsStandIn(const std::string& entry) {
    db::Dataset& chart = DM->cdsKontaT;
    // The call is recorded before the flag is cleared on the next statement; in the other order
    // autoRun would read false in every call.
    calls.push_back({entry, qj.PrintCode, qj.AnalyticsAutoRun, qj.AccountFrom, qj.AccountTo, qj.DateFrom, qj.DateTo,
                     chart.controlsDisabled(), chart.filtered()});
    qj.AnalyticsAutoRun = false;
    // The walk leaves the cursor at the end of the chart, so a test that finds the earlier account
    // current again proves that the window under test restored it.
    for (chart.first(); !chart.eof(); chart.next()) {
      const std::string symbol = chart.field("SYMBOL").asString();
      // Both bounds are inclusive and compared as text. From "000-" to "999-ZZZZZZZZZZ" takes in
      // all seven accounts; from "200-01" to "200-01" takes in just one.
      if (symbol < qj.AccountFrom || symbol > qj.AccountTo) continue;
      const auto it = computed.find(symbol);
      // An account in range but absent from computed is written as 0 and 0, not skipped, so its
      // stale 7 disappears: this is what happens to 200-04 in a full refresh.
      const std::pair<double, double> totals = it == computed.end() ? std::pair{0.0, 0.0} : it->second;
      chart.edit();
      chart.setField("STANWN", Value(totals.first));
      chart.setField("STANMA", Value(totals.second));
      chart.post();
    }
    // The edits sit in the dataset's cache until they are applied; the tests that read Kontaqj.db
    // through SQLite depend on this step.
    chart.applyUpdates(-1);
  }

  static QJKontaDrukRows rows(const std::string& path, const std::string& sql) { return dbtest::rows(path, sql); }
  static std::string potwsaldPath() { return qj.CompanyFolder + "/Potwsald.db"; }
  // Each row comes back as one string with its columns joined by "|" and a database null spelled
  // NULL, so a letter without an addressee ends in NULL|NULL|NULL.
  static QJKontaDrukRows potwsald() {
    return rows(potwsaldPath(),
                "SELECT Konto, Nazwakta, Saldown, Saldoma, Nazwa, Adres, Nipadresata FROM Potwsald "
                "ORDER BY Konto COLLATE NOCASE");
  }

  // Plays `items` while the chart runs as the main window opens it (F4), on `symbol`; "" when the script went as
  // written.
  static std::string play(s::Items items, const std::string& symbol = "100-") {
    // The host must be in scope before the window is shown, because the script runs while
    // ShowTKontaHO is executing. The items therefore have to end by closing the chart.
    ui::ScriptHost host({s::window("TKontaHO", std::move(items))});
    ui::HostScope scope(host);
    qj.AccountSymbol = symbol;
    qj.OpenMode = 0;
    // The flag is down only while the chart is open and is raised again afterwards, so a test that
    // calls play() twice starts both runs in the same state.
    qj.MainWindowReady = false;
    ShowTKontaHO(nullptr);
    qj.MainWindowReady = true;
    // Failures of script steps surface only here, as text, which is why the tests compare the
    // result with an empty string.
    return host.finish();
  }

  std::string pdf(const char* name) const { return root.file(name); }

  // The chart's view, as the window left it.
  static QJKontaDrukRows chartView() {
    QJKontaDrukRows out;
    db::Dataset& chart = DM->cdsKontaT;
    for (chart.first(); !chart.eof(); chart.next()) out.push_back(chart.field("SYMBOL").asString());
    return out;
  }

  // The clock is fixed at the same day as qj.PrintDate, so the dates in the printouts do not
  // depend on when the test runs.
  FixedEnvironment environment{2020, 1, 10};
  // Members are destroyed in reverse order, so the temporary folder is removed while the data
  // module still exists; the destructor's body has closed the fixture's datasets by then.
  DataModuleScope dataModule;
  shell::CommandTableScope commandTable;
  TempFolder root;
  std::map<std::string, std::pair<double, double>> computed;
  std::vector<AnalyticsCall> calls;
};

// ---- the report variables --------------------------------------------------------------------------------------

TEST(ChartReportVariables, CompanyAndTitleByPrintCode) {
  // This test does not use the fixture and so needs its own data module scope; it reads variables
  // only and opens no window.
  DataModuleScope dataModule;
  ResetProgramState();
  qj.SystemCaption = "  brovik  QJ1 19.11 ";
  qj.CompanyName1 = "Firma";
  qj.CompanyName2 = "Sp. z o.o.";
  qj.CompanyCity = "Kraków";
  qj.PrintDate = "2020-01-10";
  qj.CompanyBankAccount = "11 1010";
  qj.YearText = "2019";
  qj.CurrentMonth = 6;
  qj.DateTo = "2019-12-31";
  const auto value = [](const char* name) {
    const std::optional<report::Value> v = frxReport180GetValue(name);
    return v ? v->display() : std::string("<none>");
  };
  // The same variable names give different answers depending on the print code, so the code is set
  // before each group of checks.
  qj.PrintCode = 180;
  EXPECT_EQ(value("opiswdr"), "LISTA  KONT - STANY  BIEŻĄCE  za miesiąc CZERWIEC 2019 r.");
  // The two company name fields are joined with a blank. Variable names are matched without regard
  // to case: the title is asked for both as opiswdr and as OPISWDR.
  EXPECT_EQ(value("NazwaUPar1"), "Firma Sp. z o.o.");
  EXPECT_EQ(value("MIASTOWDR"), "Kraków");
  EXPECT_EQ(value("DataWydr"), "2020-01-10");
  EXPECT_EQ(value("RACHUPAR"), "11 1010");
  // The caption keeps its leading, doubled and trailing blanks here; the PDF checks see them
  // collapsed only because the page text is normalised.
  EXPECT_EQ(value("SystemPar"), "  brovik  QJ1 19.11 ");
  // The date of the confirmations belongs to 190 alone.
  EXPECT_EQ(value("NADZIEN"), "<none>");
  EXPECT_EQ(value("NrWDR"), "<none>");
  qj.PrintCode = 190;
  // The date is taken from qj.DateTo, the end of the range last used, while the title beside it
  // carries only the year.
  EXPECT_EQ(value("NADZIEN"), "2019-12-31");
  EXPECT_EQ(value("OPISWDR"), "POTWIERDZENIE SALD na dzień: 2019 r.");
}

// ---- the running totals ---------------------------------------------------------------------------------------

TEST_F(ChartPrintouts, RefreshRunsTheAnalyticsUnseenAndReturnsToTheAccount) {
  EXPECT_EQ(
      play({s::keys("edtSzukaj", "ODBIORCA{Enter}"), listed(4), goToQJKontaDruk("200-02"), s::command("BtnAktualizuj"),
            s::window("TDataQueryDlgH", {s::check("MsgLab", "OBROTY za okres Od ... Do "), s::click("OkBtn")}),
            onAccountQJKontaDruk("200-02"), listed(7), s::check("edtSzukaj", ""), s::focused("gvKontaView"),
            // Cancelled: nothing is computed, the account stays focused.
            goToQJKontaDruk("720-"), s::command("BtnAktualizuj"), rangeCancelled(), onAccountQJKontaDruk("720-"),
            s::command("BtnZamknij")}),
      "");
  // One call for two uses of the button shows that the cancelled one computed nothing. The
  // assertion also stops the test before calls[0] is read from an empty list.
  ASSERT_EQ(calls.size(), 1u);
  const AnalyticsCall& c = calls[0];
  EXPECT_EQ(c.entry, "CreateTOAnalitH");
  EXPECT_EQ(c.printCode, 150);
  EXPECT_TRUE(c.autoRun);
  EXPECT_EQ(c.from, "000-");
  EXPECT_EQ(c.to, "999-ZZZZZZZZZZ");
  EXPECT_EQ(c.dateFrom, "2019-12-01");
  EXPECT_EQ(c.dateTo, "2019-12-31");
  // The chart must be frozen while the analytics moves its cursor, and unfiltered so that the
  // analytics meets every account in spite of the search made before.
  EXPECT_TRUE(c.chartFrozen);
  EXPECT_FALSE(c.chartFiltered);
  EXPECT_FALSE(qj.AnalyticsAutoRun);
  // The totals the analytics wrote reached the file.
  EXPECT_EQ(rows(YearFolderPath() + "/Kontaqj.db", "SELECT STANWN, STANMA FROM Kontaqj WHERE SYMBOL = '200-02'"),
            QJKontaDrukRows{"100.0|350.0"});
}

TEST_F(ChartPrintouts, TurnoverShowsTheAnalyticsOfTheFocusedAccount) {
  // Here the account comes from the cursor, not from the search: 200-01 is both ends of the range,
  // although the search text was just "200". Cancelling on 201-01 must again leave the cursor
  // there.
  EXPECT_EQ(play({s::keys("edtSzukaj", "200{Enter}"), goToQJKontaDruk("200-01"), s::command("BtnObroty"),
                  s::window("TDataQueryDlgH", {s::check("MsgLab", "ANALITYKA za okres Od ... Do "), s::click("OkBtn")}),
                  onAccountQJKontaDruk("200-01"), listed(7), s::check("edtSzukaj", ""), s::focused("gvKontaView"),
                  goToQJKontaDruk("201-01"), s::command("BtnObroty"), rangeCancelled(), onAccountQJKontaDruk("201-01"),
                  s::command("BtnZamknij")}),
            "");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].entry, "ShowTOAnalitH");
  EXPECT_EQ(calls[0].printCode, 150);
  EXPECT_TRUE(calls[0].autoRun);
  EXPECT_EQ(calls[0].from, "200-01");
  EXPECT_EQ(calls[0].to, "200-01");
  EXPECT_FALSE(qj.AnalyticsAutoRun);
  // Only the one account was computed.
  EXPECT_EQ(rows(YearFolderPath() + "/Kontaqj.db", "SELECT SYMBOL FROM Kontaqj WHERE STANWN <> 7 ORDER BY SYMBOL"),
            QJKontaDrukRows{"200-01"});
}

TEST_F(ChartPrintouts, AnalyticsPrintoutsShowTheWindowForTheWholeChart) {
  // Three commands but two accepted ranges: 154 is cancelled, so the calls are 152 and then 150.
  EXPECT_EQ(play({goToQJKontaDruk("201-01"), s::command("Wdr152"), rangeAccepted(), onAccountQJKontaDruk("201-01"),
                  s::command("Wdr154"), rangeCancelled(), s::command("Wdr150"), rangeAccepted(),
                  onAccountQJKontaDruk("201-01"), s::command("BtnZamknij")}),
            "");
  ASSERT_EQ(calls.size(), 2u);
  for (const AnalyticsCall& c : calls) {
    EXPECT_EQ(c.entry, "ShowTOAnalitH");
    // Unlike the refresh and the turnover button, these printouts open the window without the
    // automatic run.
    EXPECT_FALSE(c.autoRun);
    EXPECT_EQ(c.from, "000-");
    EXPECT_EQ(c.to, "999-ZZZZZZZZZZ");
    EXPECT_TRUE(c.chartFrozen);
  }
  EXPECT_EQ(calls[0].printCode, 152);
  EXPECT_EQ(calls[1].printCode, 150);
}

// ---- 180, 185, 186 ---------------------------------------------------------------------------------------------

TEST_F(ChartPrintouts, StatesOfAChartWithoutTotalsPrintNothingAndLeaveItUnfiltered) {
  // The zeros are posted to the cached dataset only, so the file still holds 7 until the print
  // command applies the changes. The walk ends past the last row, hence the final locate, which
  // gives the test an account to return to.
  const s::Item zeroTotals = s::run("totals cleared", [](QDialog&) {
    db::Dataset& chart = DM->cdsKontaT;
    for (chart.first(); !chart.eof(); chart.next()) {
      chart.edit();
      chart.setField("STANWN", Value(0.0));
      chart.setField("STANMA", Value(0.0));
      chart.post();
    }
    chart.locate("SYMBOL", Value("200-03"));
    return std::string();
  });
  EXPECT_EQ(play({zeroTotals, s::command("Wdr180"), s::info("INFORMACJA", StatesInfo),
                  s::info("Uwaga !",
                          "Brak danych do wydruku.\rSprawdź czy analityka była wykonywana za okres wcześniejszy niż "
                          "ostatni miesiąc rozliczeniowy.\rDla okresów wcześniejszych niż ostatni miesiąc, program "
                          "zeruje obroty.\rWybierz analitykę za ostatni miesiąc rozliczeniowy aby odświeżyć bieżące "
                          "stany kont."),
                  listed(7), onAccountQJKontaDruk("200-03"), s::focused("gvKontaView"), s::command("BtnZamknij")}),
            "");
  // The printout narrows the chart to accounts with totals; that filter has to be lifted on the
  // path with nothing to print too, or the chart would stay empty.
  EXPECT_FALSE(DM->cdsKontaT.filtered());
  // The chart's changes were applied first.
  EXPECT_EQ(rows(YearFolderPath() + "/Kontaqj.db", "SELECT COUNT(*) FROM Kontaqj WHERE STANWN <> 0"),
            QJKontaDrukRows{"0"});
}

TEST_F(ChartPrintouts, StatesListTheAccountsWithTotals) {
  // The refresh comes first because the file starts with the marker totals; without it every
  // account would print 7,00 and 200-04 would be listed.
  EXPECT_EQ(play({s::command("BtnAktualizuj"), rangeAccepted(), goToQJKontaDruk("720-"), s::command("Wdr180"),
                  s::info("INFORMACJA", StatesInfo), exported(pdf("180.pdf")), listed(7), onAccountQJKontaDruk("720-"),
                  s::command("BtnZamknij")}),
            "");
  EXPECT_FALSE(DM->cdsKontaT.filtered());
  const std::vector<std::string> pages = PdfPages(pdf("180.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  const std::string page = OneBlankBetweenWords(pages[0]);
  // The difference is WN minus MA, so 200-02 shows 100 - 350 = -250. 200-03 is listed although its
  // difference is 0, because its totals are not.
  for (const char* shown :
       {"Zakład Usług Księgowych „Żuraw” Sp. z o.o.", "31-019 Kraków Floriańska 12", "NIP : 676-000-12-34",
        "Kraków, dnia 2020-01-10", "WDR : 180 LISTA KONT - STANY BIEŻĄCE za miesiąc GRUDZIEŃ 2019 r.",
        "Symbol Nazwa Stan WN Stan MA Różnica WN-MA", "100- KASA 1 500,00 200,00 1 300,00",
        "200-01 ODBIORCA ALFA 1 234,56 0,00 1 234,56", "200-02 ODBIORCA BETA 100,00 350,00 -250,00",
        "200-03 ODBIORCA ROZLICZONY 1 000,00 1 000,00 0,00", "720- PRZYCHODY 0,00 2 584,56 -2 584,56",
        "Druk : 2020-01-10 brovik QJ1 19.11", "Strona 1 z 1"})
    EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
  // Accounts without totals are left out.
  EXPECT_EQ(page.find("200-04"), std::string::npos);
}

TEST_F(ChartPrintouts, ChartAndSyntheticAccountsAreListed) {
  // The first BtnZamknij leaves the synthetic view, the second closes the chart itself.
  EXPECT_EQ(
      play({goToQJKontaDruk("200-02"), s::command("Wdr185"), exported(pdf("185.pdf")), onAccountQJKontaDruk("200-02"),
            s::command("Wdr186"), exported(pdf("186.pdf")), onAccountQJKontaDruk("200-02"), s::focused("gvKontaView"),
            // Not in the synthetic view.
            s::command("BtnSyntetyczne"), s::disabled("BtnDrukuj"), s::command("BtnZamknij"),
            s::command("BtnZamknij")}),
      "");
  const std::string chart = PdfText(pdf("185.pdf"));
  for (const char* shown : {"WDR : 185 PLAN KONT za 2019 r.", "Symbol Nazwa konta", "100- KASA", "200-04 ODBIORCA NOWY",
                            "720- PRZYCHODY", "Zakład Usług Księgowych", "Strona 1 z 1"})
    EXPECT_NE(chart.find(shown), std::string::npos) << shown << "\n" << chart;
  // All four ODBIORCA accounts are in the plan, including 200-04: unlike 180, this printout does
  // not depend on totals.
  EXPECT_EQ(CountOf(chart, "ODBIORCA"), 4);
  const std::string synthetic = PdfText(pdf("186.pdf"));
  for (const char* shown : {"WDR : 186 LISTA KONT SYNTETYCZNYCH za 2019 r.", "Symbol Nazwa konta syntetycznego",
                            "201 ROZRACHUNKI Z DOSTAWCAMI", "NIP : 676-000-12-34"})
    EXPECT_NE(synthetic.find(shown), std::string::npos) << shown << "\n" << synthetic;
  // Every synthetic account of Kontsyntqj.db, over as many pages as they need.
  const QJKontaDrukRows count = rows(YearFolderPath() + "/Kontsyntqj.db", "SELECT COUNT(*) FROM Kontsyntqj");
  // Looking for the account with the highest symbol checks the end of the list, which a printout
  // cut off after its first page would miss.
  const std::string last = rows(YearFolderPath() + "/Kontsyntqj.db",
                                "SELECT SSYMBOL || ' ' || SNAZWA FROM Kontsyntqj ORDER BY SSYMBOL DESC LIMIT 1")[0];
  EXPECT_NE(synthetic.find(OneBlankBetweenWords(last)), std::string::npos) << last;
  // This guards the check above, which would prove little if the year had been set up with an
  // almost empty table.
  EXPECT_GT(std::stoi(count[0]), 40);
}

// ---- balance confirmations -------------------------------------------------------------------------------------

TEST_F(ChartPrintouts, ConfirmationsInDecemberUnderNo) {
  // The script has no date dialog: the confirmations set their own range. Under No, 200-03 gets a
  // warning and still a letter, while 200-04 is dropped before any addressee is looked for,
  // leaving three accounts in the grid.
  EXPECT_EQ(play({goToQJKontaDruk("100-"), s::command("Wdr190"),
                  s::ask(ui::Icon::Question, "Pytanie ?", ConfirmationQuestion, false),
                  s::warning("Uwaga !", NoAddressee("200-03")), exported(pdf("190.pdf")), listed(3),
                  s::focused("gvKontaView"),
                  // The chart stays on the receivables accounts until a later command; the chart's list prints
                  // every account.
                  s::command("Wdr185"), exported(pdf("185.pdf")), listed(7), s::command("BtnZamknij")}),
            "");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].entry, "CreateTOAnalitH");
  EXPECT_EQ(calls[0].printCode, 150);
  EXPECT_TRUE(calls[0].autoRun);
  EXPECT_EQ(calls[0].from, "000-");
  EXPECT_EQ(calls[0].to, "999-ZZZZZZZZZZ");
  // The totals cover the whole fiscal year, not just the loaded month that the refresh button
  // starts from.
  EXPECT_EQ(calls[0].dateFrom, "2019-01-01");
  EXPECT_EQ(calls[0].dateTo, "2019-12-31");
  EXPECT_FALSE(calls[0].chartFiltered);
  // The code is 185 because that list was printed last; the confirmations themselves ran under
  // another one.
  EXPECT_EQ(qj.PrintCode, 185);
  EXPECT_EQ(qj.DaysInMonthText, "31");

  // The rows from the totals the refresh computed: 200-03 (1000 and 1000) has both balances 0; 200-04 has no
  // totals and is left out; the first contractor naming 200-01 is its addressee.
  EXPECT_EQ(
      potwsald(),
      (QJKontaDrukRows{"200-01|ODBIORCA ALFA|1234.56|0.0|Alfa Handel Sp. z o.o.|00-950 Warszawa Długa 5 /12|5260001246",
                       "200-02|ODBIORCA BETA|0.0|250.0|Beta Usługi S.A.|30-001 Kraków Rynek 1 |6760001111",
                       "200-03|ODBIORCA ROZLICZONY|0.0|0.0|NULL|NULL|NULL"}));
  EXPECT_EQ(rows(potwsaldPath(), "SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'Kontox'"),
            QJKontaDrukRows{"Kontox"});

  const std::vector<std::string> pages = PdfPages(pdf("190.pdf"));
  // There is one page for each row of Potwsald. The count is asserted first because the pages are
  // then read by index.
  ASSERT_EQ(pages.size(), 3u);
  const std::string alfa = OneBlankBetweenWords(pages[0]);
  for (const char* shown :
       {"Odcinek A", "Odcinek B", "Nadawca :", "Adresat :", "Zakład Usług Księgowych „Żuraw” Sp. z o.o.",
        "Alfa Handel Sp. z o.o.", "00-950 Warszawa Długa 5 /12", "NIP : 5260001246",
        "Konto bank.: 11 1010 0000 0000 0000 0000 0001", "W związku z art.26 ust.1 pkt 2 ustawy z dnia 29 września",
        "tzw.akceptu", "milczącego.", "Nasze na dobro Wasze", "Saldo WN Saldo MA",
        "Potwierdzamy zgodność niżej wyszczególnionych sald na dzień : 2019-12-31", "Strona 1 z 3"})
    EXPECT_NE(alfa.find(shown), std::string::npos) << shown << "\n" << alfa;
  // A letter consists of two halves, Odcinek A and Odcinek B, with the same content, so the title,
  // the signature line, the balance and the date each occur twice on its page.
  EXPECT_EQ(CountOf(alfa, "POTWIERDZENIE SALD"), 2);
  EXPECT_EQ(CountOf(alfa, "pieczęć i podpis"), 2);
  EXPECT_EQ(CountOf(alfa, "200-01 ODBIORCA ALFA 1 234,56 0,00"), 2);
  EXPECT_EQ(CountOf(alfa, "2019-12-31"), 2);
  // ZETA names the same account as ALFA, and only the first contractor found may appear on the
  // letter.
  EXPECT_EQ(alfa.find("Zeta"), std::string::npos);
  const std::string beta = OneBlankBetweenWords(pages[1]);
  // Balances are netted to one side: 100 WN against 350 MA leaves 0 WN and 250 MA.
  EXPECT_EQ(CountOf(beta, "200-02 ODBIORCA BETA 0,00 250,00"), 2);
  EXPECT_NE(beta.find("Strona 2 z 3"), std::string::npos);
  const std::string settled = OneBlankBetweenWords(pages[2]);
  // An account with no addressee and a zero balance still fills both halves of a letter.
  EXPECT_EQ(CountOf(settled, "200-03 ODBIORCA ROZLICZONY 0,00 0,00"), 2);
  EXPECT_EQ(CountOf(settled, "Odcinek"), 2);

  // The earlier restriction to receivables with turnover must not leak into the plan, where 200-04
  // has to appear as well.
  EXPECT_EQ(CountOf(PdfText(pdf("185.pdf")), "ODBIORCA"), 4);
}

TEST_F(ChartPrintouts, ConfirmationsInTheCorrectionMonthUnderYes) {
  // Month 13 passes the same check as month 12 in a calendar year.
  qj.CurrentMonth = 13;
  EXPECT_EQ(play({s::command("Wdr190"), s::ask(ui::Icon::Question, "Pytanie ?", ConfirmationQuestion, true),
                  s::warning("Uwaga !", NoAddressee("200-03")), s::warning("Uwaga !", NoAddressee("200-04")),
                  s::window("ReportPreview", {s::click("CloseBtn")}), listed(4), s::command("BtnZamknij")}),
            "");
  // Under Yes also the account without totals gets a letter.
  EXPECT_EQ(rows(potwsaldPath(), "SELECT Konto, Saldown, Saldoma FROM Potwsald ORDER BY ID"),
            (QJKontaDrukRows{"200-01|1234.56|0.0", "200-02|0.0|250.0", "200-03|0.0|0.0", "200-04|0.0|0.0"}));
}

TEST_F(ChartPrintouts, ConfirmationsRefuseAnotherMonthOfACalendarYear) {
  qj.CurrentMonth = 11;
  // The refusal comes before the question and before any computing, and it leaves all seven
  // accounts in the grid.
  EXPECT_EQ(play({s::command("Wdr190"),
                  s::warning("Uwaga !",
                             "Wczytano inny miesiąc niż ostatni w okresie rozliczeniowym.\r\rProcedura wymaga "
                             "aktualizacji stanów kont na koniec roku.\r\r- Wczytaj miesiąc GRUDZIEŃ 2019\r- Plan kont "
                             "<F4> \r- Drukuj -> Potwierdzenie Sald - po Aktualizacji"),
                  listed(7), s::command("BtnZamknij")}),
            "");
  EXPECT_TRUE(calls.empty());
  // A refused run must not even create the table of confirmations.
  EXPECT_FALSE(fs::exists(potwsaldPath()));
}

TEST_F(ChartPrintouts, ConfirmationsOfAFiscalYearFromJuly) {
  // With a fiscal year starting in July the closing month is June, so December, accepted in a
  // calendar year, is now refused and the message names CZERWIEC.
  qj.CalendarFiscalYear = false;
  qj.FiscalStartMonth = 7;
  qj.OpeningBalanceDate = "2019-07-01";
  qj.PrevOpeningBalanceDate = "2018-07-01";
  qj.CurrentMonth = 12;
  EXPECT_EQ(play({s::command("Wdr190"),
                  s::warning("Uwaga !",
                             "Wczytano inny miesiąc niż ostatni w okresie rozliczeniowym.\r\rProcedura wymaga "
                             "aktualizacji stanów kont na koniec roku.\r\r- Wczytaj miesiąc CZERWIEC 2019\r- Plan kont "
                             "<F4> \r- Drukuj -> Potwierdzenie Sald - po Aktualizacji"),
                  s::command("BtnZamknij")}),
            "");
  EXPECT_TRUE(calls.empty());

  qj.CurrentMonth = 6;
  // Only 200-02 keeps a balance, and it has an addressee, so the script below expects no warning
  // about a missing one.
  computed = {{"200-02", {0, 250}}};
  EXPECT_EQ(play({s::command("Wdr190"), s::ask(ui::Icon::Question, "Pytanie ?", ConfirmationQuestion, false),
                  exported(pdf("190.pdf")), s::command("BtnZamknij")}),
            "");
  ASSERT_EQ(calls.size(), 1u);
  // The range starts at the previous opening balance date. The current one, 2019-07-01, would lie
  // after the end of June 2019; in the calendar-year tests both dates are equal and the difference
  // does not show.
  EXPECT_EQ(calls[0].dateFrom, "2018-07-01");
  EXPECT_EQ(calls[0].dateTo, "2019-06-30");
  EXPECT_EQ(qj.WorkMonthText, "06");
  EXPECT_EQ(potwsald(),
            QJKontaDrukRows{"200-02|ODBIORCA BETA|0.0|250.0|Beta Usługi S.A.|30-001 Kraków Rynek 1 |6760001111"});
  const std::string letter = PdfText(pdf("190.pdf"));
  EXPECT_EQ(CountOf(letter, "2019-06-30"), 2);
  EXPECT_EQ(CountOf(letter, "200-02 ODBIORCA BETA 0,00 250,00"), 2);
}

TEST_F(ChartPrintouts, ConfirmationsWithoutRowsPrintNothing) {
  // With no totals to find, the analytics writes zeros for every account, and under No none of
  // them qualifies for a letter.
  computed.clear();
  EXPECT_EQ(
      play({s::command("Wdr190"), s::ask(ui::Icon::Question, "Pytanie ?", ConfirmationQuestion, false),
            s::warning("Uwaga !", "Brak danych do wydruku w wybranym okresie."), listed(0), s::command("BtnZamknij")}),
      "");
  // The table was still created, since the query can read it; it just has no rows.
  EXPECT_TRUE(potwsald().empty());
}

TEST_F(ChartPrintouts, FailedCreationWarnsAndTheLettersAreOnlyThisRunsOwn) {
  // A table of an earlier run whose replacement cannot be made: its temporary name is taken by a folder.
  db::Table earlier(qj.CompanyFolder, "Potwsald.db");
  // The row for 200-99 makes leftovers visible: should the old table be reused without being
  // emptied, this account would turn up among the letters.
  earlier.create(PotwsaldDef());
  earlier.open("");
  earlier.append();
  earlier.setField("Konto", Value("200-99"));
  earlier.setField("Nazwakta", Value("ZE STAREGO WYDRUKU"));
  earlier.post();
  earlier.close();
  // The nested folder keeps the one holding the temporary name from being empty, so it cannot be
  // removed like a stray file.
  fs::create_directories(potwsaldPath() + ".tmp/blocked");
  // The error the engine gives for it, as a probe in another folder shows it.
  std::string error;
  {
    // The same obstacle is set up in a separate folder to learn the engine's own wording.
    // Comparing it with the warning works only as long as that text does not contain the folder's
    // path.
    TempFolder other;
    fs::create_directories(other.file("Potwsald.db.tmp/blocked"));
    try {
      db::Table probe(other.path(), "Potwsald.db");
      probe.create(PotwsaldDef());
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  // An empty text would mean that the creation succeeded despite the obstacle, and the rest of the
  // test would then prove nothing.
  ASSERT_FALSE(error.empty());
  // The failed creation is reported but does not stop the run: the addressee warning and the
  // preview follow, using the table that was already there.
  EXPECT_EQ(play({s::command("Wdr190"), s::ask(ui::Icon::Question, "Pytanie ?", ConfirmationQuestion, false),
                  s::warning("Uwaga !", error + "\r\rProblem podczas próby utworzenia zbioru : Potwsald.db"),
                  s::warning("Uwaga !", NoAddressee("200-03")), exported(pdf("190.pdf")), s::command("BtnZamknij")}),
            "");
  // The old row is gone and only this run's three accounts remain, which the page count then
  // confirms for the letters.
  EXPECT_EQ(rows(potwsaldPath(), "SELECT Konto FROM Potwsald ORDER BY Konto"),
            (QJKontaDrukRows{"200-01", "200-02", "200-03"}));
  EXPECT_EQ(PdfPages(pdf("190.pdf")).size(), 3u);
  fs::remove_all(potwsaldPath() + ".tmp");
}

}  // namespace
