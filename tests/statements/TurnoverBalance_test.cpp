// The turnover-and-balance run on real table files in a temporary company folder: the exact rows of Reja.db for
// each print code, the chart's totals, the summary record, the period classes across two year folders, every
// message through the scripted host, the journal check, and a run that is killed or cannot create its table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BooksCheck.h"
#include "KillPoints.h"
#include "LocaleScope.h"
#include "Messages.h"
#include "StatementsEdge.h"
#include "TempFolder.h"
#include "TurnoverBalance.h"
#include "db/dataset.h"
#include "db/faults.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

using ui::script::ask;
using ui::script::warning;

struct TurnoverBalanceLine {
  int lp;
  const char* konto1;  // "" for none
  const char* konto2;
  double kwota;
  const char* opis = "";
  const char* data = nullptr;  // the header's date when not given
};

// A document with its lines. The defaults describe a sound one: posted, with a register header
// whose total is the sum of its debit lines. A test breaks one property at a time by overriding a
// default, and the order of the last three fields matters because they are set by position, as in
// {lines, 1, -1, false}.
struct Doc {
  const char* dowod;
  const char* datad;
  std::vector<TurnoverBalanceLine> lines;
  // 1 marks the document as posted. With 0 the run shows the message about an unposted document
  // and leaves its lines out of the sums.
  int ksiegn = 1;
  // Any negative value means "compute it"; zero and above are stored as given. So 99 on a document
  // with a single line of 3 gives a register total that disagrees with the lines.
  double sumad = -1;  // the debit total of the lines when not given
  // With false writeYear stores the lines without a Rejestrqj record, which is how the tests get
  // lines that belong to no header.
  bool header = true;
};

// An account of the chart. The totals given here are the values before the run, so a test can see
// whether a run replaced, zeroed or kept them: 130-01 starts with 11 and 22 and has no line in the
// small year.
struct Account {
  const char* symbol;
  const char* name;
  double stanwn = 0, stanma = 0;
};

// Holds a company folder in a temporary directory and the program state that points at it. A test
// writes the chart and one or more years, calls run, then reads Reja.db, the chart file, and the
// detail and summary datasets that the run filled. The inputs of a run come from the global qj, so
// a test changes the account range or fiscal year by assigning there between runs, and such a
// change stays in force for the runs that follow in the same test.
class TurnoverBalance : public testing::Test {
 protected:
  void SetUp() override {
    // qj is global and outlives a test, so it is reset before the assignments below; otherwise a
    // range or working variable left by an earlier test would reach this one.
    ResetProgramState();
    qj.CompanyFolder = dir.path() + "/FIRMA";
    qj.YearText = "2019";
    qj.CurrentYear = 2019;
    qj.CurrentMonth = 3;  // as the main window loads it; the working month texts stay as at the program's start
    qj.FiscalStartMonth = 1;
    qj.CalendarFiscalYear = true;
    qj.OpeningBalanceDate = "2019-01-01";
    qj.PrevOpeningBalanceDate = "2018-01-01";
    qj.AccountFrom = "000-";
    // Together with "000-" this is the full range of accounts. Tests that narrow it get different
    // behaviour as well as fewer rows: code 150 then does not zero the chart first, and the
    // journal check is not offered.
    qj.AccountTo = "999-ZZZZZZZZZZ";
    std::filesystem::create_directories(qj.CompanyFolder);
  }

  std::string folder(int year) const { return qj.CompanyFolder + "/" + std::to_string(year); }

  // Creates the register and the line table of a year and fills them from docs. A test may call it
  // again for the same year to replace the data, as the empty-run test does when it needs a year
  // whose sole document is dated in May. Lines are written for every document, headers just for
  // those that have one.
  void writeYear(int year, const std::vector<Doc>& docs) {
    const std::string f = folder(year);
    std::filesystem::create_directories(f);
    db::Table h(f, "Rejestrqj.db");
    h.create(qjTables::Rejestrqj());
    h.open();
    db::Table n(f, "Notyqj.db");
    n.create(qjTables::Notyqj());
    n.open();
    // Each table has a transaction of its own, and both stay open until the last document has been
    // appended. A return added before the two commits would leave the year unfinished.
    db::Transaction th(h), tn(n);
    int nrlp = 0, id = 0;
    for (const Doc& d : docs) {
      double debit = 0;
      for (const TurnoverBalanceLine& l : d.lines) {
        if (*l.konto1) debit += l.kwota;
        n.append();
        // IDNOTY runs on through all documents of the year, while LP is the number within a
        // document and is taken from the test, which may leave out LP 1 on purpose.
        n.setField("IDNOTY", ++id);
        n.setField("DOWOD", d.dowod);
        n.setField("LP", l.lp);
        // A line dated differently from its header is one of the faults the run and the journal
        // check report, so a line may carry its own date, such as 2019-03-07 in a document of
        // 2019-03-06.
        n.setField("DATA", l.data ? l.data : d.datad);
        n.setField("KONTO1", l.konto1);
        n.setField("KONTO2", l.konto2);
        n.setField("KWOTA", l.kwota);
        n.setField("OPIS", l.opis);
        n.post();
      }
      // The lines are already stored at this point, so skipping here leaves them without a header.
      // NRLP is not advanced either and stays consecutive over the headers that are written.
      if (!d.header) continue;
      h.append();
      h.setField("NRLP", ++nrlp);
      h.setField("DOWOD", d.dowod);
      h.setField("DATAD", d.datad);
      h.setField("KSIEGN", d.ksiegn);
      h.setField("SUMAD", d.sumad >= 0 ? d.sumad : debit);
      // Derived from the document number so that a test can recognise it in the detail table,
      // where the opening document shows up as FV/00-00-00000-BO in DDFAKTZ.
      h.setField("DFAKTZ", std::string("FV/") + d.dowod);
      h.post();
    }
    th.commit();
    tn.commit();
  }

  // Writes the chart and the names of the synthetic accounts into the folder of qj.CurrentYear, so
  // that must be set first. The three-character accounts have their names in a table of their own;
  // one missing there is expected in the rows as " KONTO SYNTETYCZNE ".
  void writeChart(const std::vector<Account>& accounts,
                  const std::vector<std::pair<const char*, const char*>>& synthetic) {
    const std::string f = folder(qj.CurrentYear);
    std::filesystem::create_directories(f);
    db::Table k(f, "Kontaqj.db");
    k.create(qjTables::Kontaqj());
    k.open();
    for (const Account& a : accounts) {
      k.append();
      k.setField("SYMBOL", a.symbol);
      k.setField("NAZWA", a.name);
      k.setField("STANWN", a.stanwn);
      k.setField("STANMA", a.stanma);
      k.setField("GRP", "1");
      k.post();
    }
    db::Table s(f, "Kontsyntqj.db");
    s.create(qjTables::Kontsyntqj());
    s.open();
    for (const auto& [symbol, name] : synthetic) {
      s.append();
      s.setField("SSYMBOL", symbol);
      s.setField("SNAZWA", name);
      s.post();
    }
  }

  // Runs the print code over the period with the scripted host answering `script`; the result of the run.
  bool run(int code, const char* from, const char* to, ui::script::Items script = {}) {
    // The print code has to be in qj before TurnoverBalanceInputsOfProgramState collects the
    // inputs below; the account range and the loaded year come from there too, and just the period
    // is passed in directly.
    qj.PrintCode = code;
    db::Dataset chart;
    {
      // The table object lives for this block alone. It is gone when chart.open() is called, so
      // the dataset has to manage from what setProvider took from it.
      db::Table t(folder(qj.CurrentYear), "Kontaqj.db");
      chart.setProvider(t);
    }
    chart.open();
    chart.setIndexFieldNames("SYMBOL");
    // The script lists the messages and questions expected, in order, with the answers to give.
    // The host must be in place before the run starts, because the prompts below end up in
    // ShowWarning and AskYesNo.
    ui::ScriptHost host(std::move(script));
    ui::HostScope scope(host);
    AnalyticsPrompts prompts;
    prompts.warning = [](const std::string& c, const std::string& t) { ShowWarning(c, t); };
    // The question is shown with the warning icon, which is why the scripted questions of the
    // tests are written as ask(ui::Icon::Warning, ...).
    prompts.askYesNo = [](const std::string& c, const std::string& t) { return AskYesNo(c, t, ui::Icon::Warning); };
    // Steps are added to the fixture's list and not cleared between runs, so a test that looks at
    // them sees the steps of all its runs so far.
    prompts.progress = [&](long long n) { progress.push_back(n); };
    // The run fills the fixture's own datasets, so detail and summary can still be read after run
    // has returned, until the next run.
    const TurnoverBalanceResult r =
        RunTurnoverBalance(TurnoverBalanceInputsOfProgramState({from, to}), chart, {&detail, &summary}, prompts);
    // Copies the run's working variables back into qj. Without this step the checks of
    // qj.DocNumber, qj.DateFrom and the others after a run would see the values from before it.
    LeaveTurnoverBalanceVariables(r.variables);  // as the analytics window leaves them
    const bool ok = r.written;
    EXPECT_EQ(chart.changeCount(), 0) << "every change of the chart applied";
    // An empty text means the script was used up without a mismatch. A message that was expected
    // but not shown therefore fails the test, just as an unexpected one does.
    EXPECT_EQ(host.finish(), "");
    return ok;
  }

  std::string reja() const { return qj.CompanyFolder + "/Reja.db"; }

  // The summary rows of Reja.db in ID order: KONTO|TEKST3|LICZBA1|LICZBA2|LICZBA3|LICZBA4|TEKST1.
  std::vector<std::string> rows(const std::string& where = "1") const {
    // ORDER BY ID makes the expected lists depend on the order in which the run wrote the rows,
    // not just on their content. The condition is pasted into the SQL as it stands, so callers
    // pass a complete expression.
    return dbtest::rows(reja(), "SELECT KONTO, TEKST3, " + amount("LICZBA1") + ", " + amount("LICZBA2") + ", " +
                                    amount("LICZBA3") + ", " + amount("LICZBA4") +
                                    ", ifnull(TEKST1, '') FROM Reja WHERE " + where + " ORDER BY ID");
  }
  // Keeps NULL apart from zero: a line row has no balances and shows "-", while a summary row
  // shows 0.000. Three decimals reveal an amount that was not rounded to the grosz: the 100.004 of
  // the small year must come out as 100.000.
  static std::string amount(const char* f) {
    return std::string("CASE WHEN ") + f + " IS NULL THEN '-' ELSE printf('%.3f', " + f + ") END";
  }

  // SYMBOL|STANWN|STANMA of the chart file.
  std::vector<std::string> chartTotals() const {
    // Reads the file and not the dataset used in the run, so only totals that were really applied
    // are seen. Sorting by SYMBOL lets tests pick rows by position: with the small chart, 0 is
    // 100-01 and 1 is 130-01.
    return dbtest::rows(folder(qj.CurrentYear) + "/Kontaqj.db",
                        "SELECT SYMBOL, printf('%.3f', STANWN), printf('%.3f', STANMA), ifnull(NAZWA, '') FROM Kontaqj "
                        "ORDER BY SYMBOL");
  }

  // Reads the summary dataset of the latest run. It serves stored sums such as PBOWN and
  // calculated ones such as CROKWN alike.
  double sum(const char* field) { return summary.field(field).asFloat(); }

  TempFolder dir;
  db::Dataset detail, summary;
  std::vector<long long> progress;
};

// The small year of most tests: March 2019 as the period, a calendar fiscal year.
const std::vector<Account> kChart = {{"100-01", "Kasa", 7, 7},
                                     {"130-01", "Bank", 11, 22},
                                     {"201-01-001", "Dostawca A"},
                                     {"201-01-002", "Dostawca B"},
                                     {"201-01X", "Rozrachunki inne"},
                                     {"401-01", "Zużycie materiałów"},
                                     {"490-01", "Rozliczenie kosztów"},
                                     {"502-01", "Koszty wydziałowe"},
                                     {"503-01", "Koszty zarządu"},
                                     {"700-01", "Sprzedaż"},
                                     {"800-01", "Kapitał"}};
// Just two names on purpose: 401, 490, 503, 700 and 800 have none, so the same year covers both a
// named synthetic account and the substitute text.
const std::vector<std::pair<const char*, const char*>> kSynthetic = {{"100", "Kasa"},
                                                                     {"201", "Rozrachunki z dostawcami"}};

// Each document stands for one case. The opening balance is dated inside the period and must still
// count as opening. The February documents fall before the period and the April one after it. The
// amounts 5 and -5 cancel out, and 100.004 against 100.00 agrees only after rounding to the grosz.
// The February amount of 10 on 490-01 and 503-01 counts in PPOCZWN and PPOCZMA and in the "ROK"
// rows, but gives no "Pocz.m-ca" row.
const std::vector<Doc> kYear = {
    {"00-00-00000-BO", "2019-03-05", {{1, "100-01", "800-01", 1000, "bilans otwarcia"}}},
    {"20-02-00001-FZV", "2019-02-10", {{1, "401-01", "201-01-001", 200, "materiały luty"}}},
    {"80-02-00002-PK", "2019-02-20", {{1, "490-01", "503-01", 10, "rozliczenie"}}},
    {"20-03-00001-FZV", "2019-03-10", {{1, "401-01", "201-01-002", 300, "materiały marzec"}}},
    {"30-03-00001-WB", "2019-03-15", {{1, "201-01-001", "100-01", 200, "zapłata"}}},
    {"40-03-00001-PK", "2019-03-20", {{1, "201-01X", "100-01", 50, "inne"}}},
    {"80-03-00001-PK", "2019-03-25", {{1, "502-01", "800-01", 5, "plus"}, {2, "502-01", "800-01", -5, "minus"}}},
    {"10-03-00001-SPV", "2019-03-28", {{1, "700-01", "", 100.004, "winien"}, {2, "", "700-01", 100.00, "ma"}}},
    {"20-04-00001-FZV", "2019-04-02", {{1, "401-01", "201-01-002", 999, "kwiecień"}}},
};

// The rows of code 154 over the small year; 150 writes the same summaries with line rows and "Saldo B.Z.".
const std::vector<std::string> kRows154 = {
    "100-01|B.O.|1000.000|0.000|1000.000|0.000|Kasa",
    "100-01|MIESIĄC|0.000|250.000|0.000|250.000|Kasa",
    "100-01|ROK|0.000|250.000|0.000|250.000|Kasa",
    "100-01|B.Z.|1000.000|250.000|750.000|0.000|Kasa",
    "100|B.O.|1000.000|0.000|1000.000|0.000|Kasa",
    "100|MIESIĄC|0.000|250.000|0.000|250.000|Kasa",
    "100|ROK|0.000|250.000|0.000|250.000|Kasa",
    "100|SYNT.B.Z.|1000.000|250.000|750.000|0.000|Kasa",
    "201-01-001|Pocz.m-ca|0.000|200.000|0.000|200.000|Dostawca A",
    "201-01-001|MIESIĄC|200.000|0.000|200.000|0.000|Dostawca A",
    "201-01-001|ROK|200.000|200.000|0.000|0.000|Dostawca A",
    "201-01-001|B.Z.|200.000|200.000|0.000|0.000|Dostawca A",
    "201-01-002|MIESIĄC|0.000|300.000|0.000|300.000|Dostawca B",
    "201-01-002|ROK|0.000|300.000|0.000|300.000|Dostawca B",
    "201-01-002|B.Z.|0.000|300.000|0.000|300.000|Dostawca B",
    "201-01X|MIESIĄC|50.000|0.000|50.000|0.000|Rozrachunki inne",
    "201-01X|ROK|50.000|0.000|50.000|0.000|Rozrachunki inne",
    "201-01X|B.Z.|50.000|0.000|50.000|0.000|Rozrachunki inne",
    "201|Pocz.m-ca|0.000|200.000|0.000|200.000|Rozrachunki z dostawcami",
    "201|MIESIĄC|250.000|300.000|0.000|50.000|Rozrachunki z dostawcami",
    "201|ROK|250.000|500.000|0.000|250.000|Rozrachunki z dostawcami",
    "201|SYNT.B.Z.|250.000|500.000|0.000|250.000|Rozrachunki z dostawcami",
    "401-01|Pocz.m-ca|200.000|0.000|200.000|0.000|Zużycie materiałów",
    "401-01|MIESIĄC|300.000|0.000|300.000|0.000|Zużycie materiałów",
    "401-01|ROK|500.000|0.000|500.000|0.000|Zużycie materiałów",
    "401-01|B.Z.|500.000|0.000|500.000|0.000|Zużycie materiałów",
    "401|Pocz.m-ca|200.000|0.000|200.000|0.000| KONTO SYNTETYCZNE ",
    "401|MIESIĄC|300.000|0.000|300.000|0.000| KONTO SYNTETYCZNE ",
    "401|ROK|500.000|0.000|500.000|0.000| KONTO SYNTETYCZNE ",
    "401|SYNT.B.Z.|500.000|0.000|500.000|0.000| KONTO SYNTETYCZNE ",
    "490-01|ROK|10.000|0.000|10.000|0.000|Rozliczenie kosztów",
    "490-01|B.Z.|10.000|0.000|10.000|0.000|Rozliczenie kosztów",
    "490|ROK|10.000|0.000|10.000|0.000| KONTO SYNTETYCZNE ",
    "490|SYNT.B.Z.|10.000|0.000|10.000|0.000| KONTO SYNTETYCZNE ",
    "502-01|B.Z.|0.000|0.000|0.000|0.000|Koszty wydziałowe",
    "503-01|ROK|0.000|10.000|0.000|10.000|Koszty zarządu",
    "503-01|B.Z.|0.000|10.000|0.000|10.000|Koszty zarządu",
    "503|ROK|0.000|10.000|0.000|10.000| KONTO SYNTETYCZNE ",
    "503|SYNT.B.Z.|0.000|10.000|0.000|10.000| KONTO SYNTETYCZNE ",
    "700-01|MIESIĄC|100.000|100.000|0.000|0.000|Sprzedaż",
    "700-01|ROK|100.000|100.000|0.000|0.000|Sprzedaż",
    "700-01|B.Z.|100.000|100.000|0.000|0.000|Sprzedaż",
    "700|MIESIĄC|100.000|100.000|0.000|0.000| KONTO SYNTETYCZNE ",
    "700|ROK|100.000|100.000|0.000|0.000| KONTO SYNTETYCZNE ",
    "700|SYNT.B.Z.|100.000|100.000|0.000|0.000| KONTO SYNTETYCZNE ",
    "800-01|B.O.|0.000|1000.000|0.000|1000.000|Kapitał",
    "800-01|B.Z.|0.000|1000.000|0.000|1000.000|Kapitał",
    "800|B.O.|0.000|1000.000|0.000|1000.000| KONTO SYNTETYCZNE ",
    "800|SYNT.B.Z.|0.000|1000.000|0.000|1000.000| KONTO SYNTETYCZNE ",
    // The group of 201-01-001 and 201-01-002 is written at the end, no other group having followed; 201-01X
    // makes no group of its own but its first six characters are the current group's.
    "201-01|Pocz.m-ca|0.000|200.000|0.000|200.000| PODSUMA GRUPY : 201-01",
    "201-01|MIESIĄC|250.000|300.000|0.000|50.000| PODSUMA GRUPY : 201-01",
    "201-01|ROK|250.000|500.000|0.000|250.000| PODSUMA GRUPY : 201-01",
    "201-01|SYNT.B.Z.|250.000|500.000|0.000|250.000| PODSUMA GRUPY : 201-01",
};

}  // namespace

// Checks one run of code 154 in all its results: the rows, the chart file, the summary record and
// the working variables. The other tests lean on kRows154 as confirmed here.
TEST_F(TurnoverBalance, TrialBalanceRowsChartAndSummaryOfASmallYear) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, kYear);
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31"));
  EXPECT_EQ(rows(), kRows154);
  EXPECT_EQ(dbtest::integrity(reja()), "ok");
  // The chart: turnover totals BO + P + M of every account filed; 130-01 had no line and keeps its totals.
  EXPECT_EQ(chartTotals(),
            (std::vector<std::string>{
                "100-01|1000.000|250.000|Kasa", "130-01|11.000|22.000|Bank", "201-01-001|200.000|200.000|Dostawca A",
                "201-01-002|0.000|300.000|Dostawca B", "201-01X|50.000|0.000|Rozrachunki inne",
                "401-01|500.000|0.000|Zużycie materiałów", "490-01|10.000|0.000|Rozliczenie kosztów",
                "502-01|0.000|0.000|Koszty wydziałowe", "503-01|0.000|10.000|Koszty zarządu",
                "700-01|100.000|100.000|Sprzedaż", "800-01|0.000|1000.000|Kapitał"}));
  // The summary record: class sums, the 4.., 490 and 5.. sums and the calculated balances.
  const std::map<const char*, double> expected = {
      {"PBOWN", 1000},  {"PBOMA", 1000}, {"PPOCZWN", 210}, {"PPOCZMA", 210}, {"PMCWN", 650},
      {"PMCMA", 650},   {"P4WN", 500},   {"P4MA", 0},      {"P490WN", 10},   {"P490MA", 0},
      {"P5WN", 0},      {"P5MA", 10},    {"POST", 0},      {"C01", 0},       {"C02", 0},
      {"C05", 0},       {"C06", 0},      {"CROKWN", 860},  {"CROKMA", 860},  {"CNARWN", 1860},
      {"CNARMA", 1860}, {"C11", 500},    {"C12", 0},       {"C13", 10},      {"C16", 10}};
  // The figures add up by class. The March debits are 300 + 200 + 50 + 5 - 5 + 100 = 650; with the
  // 210 from before the period CROKWN is 860, and with the opening 1000 CNARWN is 1860. The
  // tolerance absorbs binary rounding of the sums, far below a grosz.
  for (const auto& [field, value] : expected) EXPECT_NEAR(sum(field), value, 1e-9) << field;
  // The working variables: the last line read, the loaded year's read range.
  EXPECT_EQ(qj.DocNumber, "80-03-00001-PK");
  // Documents are taken in the order of their numbers, not of their dates: 80-03-00001-PK of 25
  // March is the last one, although 10-03-00001-SPV is dated 28 March.
  EXPECT_EQ(qj.LinkedDocNumber, "80-03-00001-PK");
  EXPECT_EQ(qj.DescriptionText, "minus");
  EXPECT_EQ(qj.DocDate, "2019-03-25");
  EXPECT_EQ(qj.DocTotal, 0) << "the header total of the last document";
  EXPECT_EQ(qj.FormulaTermPrefix, "800-01") << "the account of the last side filed";
  EXPECT_EQ(qj.InputText, "2");
  // The range read starts with the year and not with the period, because the amounts before 1
  // March are needed for the "Pocz.m-ca" and "ROK" rows.
  EXPECT_EQ(qj.DateFrom, "2019-01-01");
  EXPECT_EQ(qj.DateTo, "2019-03-31");
  EXPECT_EQ(detail.recordCount(), 0) << "154 does not fill the detail table";
}

// The trial balance of the small year gives the same rows and chart totals under the Polish locale (whose printf
// writes a decimal comma) as under the C locale: every balance to the grosz, nothing 0,01 too high.
TEST_F(TurnoverBalance, TheTrialBalanceIsTheSameUnderThePolishAndTheCLocale) {
  for (const char* locale : {testlocale::Polish, testlocale::Plain}) {
    SCOPED_TRACE(locale);
    // The scope covers the writing of the tables as well as the run, so amounts are stored and
    // read back under the same locale.
    testlocale::LocaleScope scope(locale);
    ASSERT_TRUE(scope.ok()) << locale << " is not installed";
    // Clears the tables of the previous round. Otherwise a run that wrote nothing under the second
    // locale would still find the right rows from the first.
    std::filesystem::remove_all(qj.CompanyFolder);
    std::filesystem::create_directories(qj.CompanyFolder);
    writeChart(kChart, kSynthetic);
    writeYear(2019, kYear);
    ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31"));
    EXPECT_EQ(rows(), kRows154);
    EXPECT_NEAR(sum("CROKWN"), 860, 1e-9);
    EXPECT_NEAR(sum("CNARMA"), 1860, 1e-9);
  }
}

// Code 150 in two runs: first over the full range, where it adds line rows, "Saldo B.Z." rows and
// the detail table to what 154 writes, then over a single account, where the chart keeps what the
// first run put there.
TEST_F(TurnoverBalance, AnalyticsWritesLineRowsAndClosingBalancesAndZeroesTheWholeChartFirst) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, kYear);
  ASSERT_TRUE(run(150, "2019-03-01", "2019-03-31"));
  EXPECT_EQ(rows("KONTO IN ('100-01', '100', '502-01', '502')"),
            (std::vector<std::string>{
                "100-01|2019-03-15|0.000|200.000|-|-|Kasa",
                "100-01|2019-03-20|0.000|50.000|-|-|Kasa",
                "100-01|B.O.|1000.000|0.000|1000.000|0.000|Kasa",
                "100-01|MIESIĄC|0.000|250.000|0.000|250.000|Kasa",
                "100-01|ROK|0.000|250.000|0.000|250.000|Kasa",
                "100-01|B.Z.|1000.000|250.000|750.000|0.000|Kasa",
                "100-01|Saldo B.Z.|750.000|0.000|0.000|0.000|",
                "100|B.O.|1000.000|0.000|1000.000|0.000|Kasa",
                "100|MIESIĄC|0.000|250.000|0.000|250.000|Kasa",
                "100|ROK|0.000|250.000|0.000|250.000|Kasa",
                "100|SYNT.B.Z.|1000.000|250.000|750.000|0.000|Kasa",
                "100|Saldo B.Z.|750.000|0.000|0.000|0.000|",
                // cancelling amounts: two line rows, a "B.Z." of zeros, no synthetic row at all
                "502-01|2019-03-25|5.000|0.000|-|-|Koszty wydziałowe",
                "502-01|2019-03-25|-5.000|0.000|-|-|Koszty wydziałowe",
                "502-01|B.Z.|0.000|0.000|0.000|0.000|Koszty wydziałowe",
                "502-01|Saldo B.Z.|0.000|0.000|0.000|0.000|",
            }));
  // A line row carries the document, its line number, the account on the other side and the description.
  EXPECT_EQ(
      dbtest::rows(reja(),
                   "SELECT DOWOD, LPDOW, KTOPRZEC, TEKST2, DATA FROM Reja WHERE KONTO = '100-01' AND "
                   "LPDOW IS NOT NULL ORDER BY ID"),
      (std::vector<std::string>{"30-03-00001-WB|1|201-01-001|zapłata|NULL", "40-03-00001-PK|1|201-01X|inne|NULL"}));
  // The summaries are those of 154 with "Saldo B.Z." after each "B.Z." and "SYNT.B.Z."; no line row outside
  // class "2" (the opening balance dated inside the period is class "0").
  std::vector<std::string> summaries;
  // Taking out the line rows and the "Saldo B.Z." rows has to leave exactly the list of code 154,
  // in the same order. This ties the two codes together, so a change to one of them shows up here.
  for (const std::string& r : rows("LPDOW IS NULL AND TEKST3 <> 'Saldo B.Z.'")) summaries.push_back(r);
  EXPECT_EQ(summaries, kRows154);
  // One row per account side in March: two each for 20-03, 30-03 and 40-03, four for the two lines
  // of 80-03, and two for the one-sided lines of 10-03, which makes 12. The two opening sides and
  // the four February sides bring the detail table to 18.
  EXPECT_EQ(dbtest::rows(reja(), "SELECT count(*) FROM Reja WHERE LPDOW IS NOT NULL"), std::vector<std::string>{"12"});
  EXPECT_EQ(dbtest::rows(reja(), "SELECT KONTO FROM Reja WHERE TEKST3 = 'Saldo B.Z.' ORDER BY ID DESC LIMIT 1"),
            std::vector<std::string>{"201-01"});
  // The whole chart was zeroed first: 130-01, without lines, now holds 0.
  EXPECT_EQ(chartTotals()[1], "130-01|0.000|0.000|Bank");
  EXPECT_EQ(chartTotals()[0], "100-01|1000.000|250.000|Kasa");
  // The detail table: every filed side in key order (account, class, date, line number).
  ASSERT_EQ(detail.recordCount(), 18);
  detail.first();
  EXPECT_EQ(detail.field("DKTOKODDAT").asString(), "100-01_0_2019-03-05_   1");
  EXPECT_EQ(detail.field("DDFAKTZ").asString(), "FV/00-00-00000-BO");
  EXPECT_EQ(detail.field("DKONTOPRZ").asString(), "800-01");
  EXPECT_EQ(detail.field("DUWAGI1").asString(), "bilans otwarcia");

  // Over one account the chart is not zeroed first; the 4.., 490 and 5.. sums take every filed side, also
  // the other side of a line outside the range.
  qj.AccountFrom = qj.AccountTo = "490-01";
  // 490-01 appears in a single document of February. The period has no line for it, so the rows
  // consist of the cumulative amount and the closing balances, with no "MIESIĄC" row.
  ASSERT_TRUE(run(150, "2019-03-01", "2019-03-31"));
  EXPECT_EQ(
      rows("LPDOW IS NULL"),
      (std::vector<std::string>{
          "490-01|ROK|10.000|0.000|10.000|0.000|Rozliczenie kosztów",
          "490-01|B.Z.|10.000|0.000|10.000|0.000|Rozliczenie kosztów", "490-01|Saldo B.Z.|10.000|0.000|0.000|0.000|",
          "490|ROK|10.000|0.000|10.000|0.000| KONTO SYNTETYCZNE ",
          "490|SYNT.B.Z.|10.000|0.000|10.000|0.000| KONTO SYNTETYCZNE ", "490|Saldo B.Z.|10.000|0.000|0.000|0.000|"}));
  EXPECT_EQ(rows("LPDOW IS NOT NULL"), std::vector<std::string>{}) << "no line of the period: no line row";
  EXPECT_EQ(sum("P490WN"), 10);
  EXPECT_EQ(sum("P5MA"), 10);
  EXPECT_EQ(sum("PPOCZWN"), 10);
  // The class sums count just the sides inside the range. The document balances at 10, yet its
  // credit side on 503-01 is outside, so PPOCZWN is 10 and PPOCZMA 0, whereas P5MA above still
  // takes the 10.
  EXPECT_EQ(sum("PPOCZMA"), 0);
  // These are the totals the run over the full range left. Had the second run zeroed the chart as
  // well, 100-01 would be 0 here, as it has no place in the narrowed range.
  EXPECT_EQ(chartTotals()[0], "100-01|1000.000|250.000|Kasa");
}

// Three codes that each write a part of what 154 writes: 152 the synthetic accounts, 252 the
// turnover of the period, 253 the turnover since the start of the year. The chart must keep the
// totals it was written with.
TEST_F(TurnoverBalance, SyntheticMonthlyAndCumulativeCodes) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, kYear);
  ASSERT_TRUE(run(152, "2019-03-01", "2019-03-31"));
  std::vector<std::string> synthetic;
  // A bar at position 3 means a symbol of three characters. That keeps 201 but drops the accounts
  // such as 201-01-001 and also the group subtotal 201-01, which code 152 does not write.
  for (const std::string& r : kRows154)
    if (r.find('|') == 3) synthetic.push_back(r);
  EXPECT_EQ(rows(), synthetic);

  // 502-01 is missing from the expected rows because its 5 and -5 add up to zero, and 490-01 and
  // 503-01 because their amounts date from February.
  ASSERT_TRUE(run(252, "2019-03-01", "2019-03-31"));
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "100-01|MIESIĄC|0.000|250.000|0.000|250.000|Kasa",
                        "201-01-001|MIESIĄC|200.000|0.000|200.000|0.000|Dostawca A",
                        "201-01-002|MIESIĄC|0.000|300.000|0.000|300.000|Dostawca B",
                        "201-01X|MIESIĄC|50.000|0.000|50.000|0.000|Rozrachunki inne",
                        "401-01|MIESIĄC|300.000|0.000|300.000|0.000|Zużycie materiałów",
                        "700-01|MIESIĄC|100.000|100.000|0.000|0.000|Sprzedaż",
                    }));

  // 490-01 and 503-01 appear now, since February counts in the cumulative turnover. 800-01 stays
  // out: apart from the cancelling 5 and -5 it has just an opening balance, which is not turnover.
  ASSERT_TRUE(run(253, "2019-03-01", "2019-03-31"));
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "100-01|ROK|0.000|250.000|0.000|250.000|Kasa",
                        "201-01-001|ROK|200.000|200.000|0.000|0.000|Dostawca A",
                        "201-01-002|ROK|0.000|300.000|0.000|300.000|Dostawca B",
                        "201-01X|ROK|50.000|0.000|50.000|0.000|Rozrachunki inne",
                        "401-01|ROK|500.000|0.000|500.000|0.000|Zużycie materiałów",
                        "490-01|ROK|10.000|0.000|10.000|0.000|Rozliczenie kosztów",
                        "503-01|ROK|0.000|10.000|0.000|10.000|Koszty zarządu",
                        "700-01|ROK|100.000|100.000|0.000|0.000|Sprzedaż",
                    }));
  // None of them touches the chart.
  EXPECT_EQ(chartTotals()[0], "100-01|7.000|7.000|Kasa");
}

// Code 158 lists the opening balance in the detail table and must not touch Reja.db. A run of 154
// comes first so that there is a table whose rows can be compared before and after.
TEST_F(TurnoverBalance, OpeningBalanceListingLeavesTheWorkTableAsItWas) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, {{"00-00-00000-BO",
                    "2019-01-01",
                    {{1, "100-01", "800-01", 1000}, {2, "130-01", "", 250}, {3, "", "999-99", 250}}},
                   {"10-03-00001-SPV", "2019-03-28", {{1, "700-01", "800-01", 5}}}});
  // The answer is No, so 999-99 is not added to the chart. That is what makes the listing below
  // show "BRAK KONTA" for it.
  ASSERT_TRUE(
      run(154, "2019-03-01", "2019-03-31",
          {ask(ui::Icon::Warning, "Uwaga BŁĄD !",
               "Dopisanie brakującego symbolu konta : \r999-99\rUzupełnij nazwę konta w kartotece kont.", false)}));
  const auto before = dbtest::rows(reja(), "SELECT * FROM Reja ORDER BY ID");
  // The script is empty: the listing must not ask about the missing account again, or
  // host.finish() and the host would report it.
  ASSERT_TRUE(run(158, "2019-01-01", "2019-01-01"));
  EXPECT_EQ(dbtest::rows(reja(), "SELECT * FROM Reja ORDER BY ID"), before);
  std::vector<std::string> listed;
  for (detail.first(); !detail.eof(); detail.next())
    listed.push_back(detail.field("DKTOKODDAT").asString() + "|" + detail.field("DNAZWAKTO").asString() + "|" +
                     detail.displayText("DKWOTAWN") + "|" + detail.displayText("DKWOTAMA"));
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "100-01_0_2019-01-01|Kasa|1000,00|0,00", "130-01_0_2019-01-01|Bank|250,00|0,00",
                        "800-01_0_2019-01-01|Kapitał|0,00|1000,00", "999-99_0_2019-01-01|BRAK KONTA|0,00|250,00"}));
  // The opening debits are 1000 + 250, and the credits on 800-01 and 999-99 come to the same
  // amount. The account missing from the chart is therefore included in the sum.
  EXPECT_EQ(sum("PBOWN"), 1250);
  EXPECT_EQ(sum("PBOMA"), 1250);
  EXPECT_EQ(sum("PMCWN"), 0);
}

TEST_F(TurnoverBalance, ARunThatFilesNothingWritesAnEmptyTable) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, kYear);
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31"));
  // No account of the small year lies between 600- and 699-ZZZ, so nothing is filed. The table of
  // the earlier run must be replaced by an empty one and not left standing.
  qj.AccountFrom = "600-";
  qj.AccountTo = "699-ZZZ";
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31"));
  EXPECT_TRUE(rows().empty());
  // The empty table has its indexes too, so a reader that relies on them needs no special case for
  // a run without rows.
  EXPECT_EQ(dbtest::rows(reja(), "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
            (std::vector<std::string>{"RKTOX", "_primary"}));
  // A year without a header in the read range: its message, and nothing filed.
  writeYear(2019, {{"10-05-00001-SPV", "2019-05-01", {{1, "700-01", "800-01", 5}}}});
  // Back to the full range, so that the missing header is the one reason why nothing is filed: the
  // document is dated 1 May and the range read ends on 31 March.
  qj.AccountFrom = "000-";
  qj.AccountTo = "999-ZZZZZZZZZZ";
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31", {warning("Uwaga !", "Brak danych Rejestrqj.db")}));
  EXPECT_TRUE(rows().empty());
}

TEST_F(TurnoverBalance, DocumentMessagesInDocumentOrderAndTheJournalCheck) {
  writeChart(kChart, kSynthetic);
  // One fault per document. 00001 is unposted, 00002 has a first line dated a day late, 00003 has
  // no line LP 1, 00004 has no header, 00005 has a header dated in April over a line of March, and
  // 00006 has a second line dated a day late. The first two, 00004 and 00005 are left out of the
  // sums; 00003 and 00006 are counted.
  const std::vector<Doc> year = {
      {"10-03-00001-SPV", "2019-03-05", {{1, "401-01", "201-01-001", 10}, {2, "401-01", "201-01-002", 20}}, 0},
      {"10-03-00002-SPV", "2019-03-06", {{1, "401-01", "100-01", 40, "", "2019-03-07"}, {2, "401-01", "100-01", 60}}},
      {"10-03-00003-SPV", "2019-03-08", {{2, "401-01", "100-01", 70}}},
      {"10-03-00004-SPV",
       "2019-03-09",
       {{1, "401-01", "100-01", 12}, {2, "401-01", "100-01", 0.001}, {3, "401-01", "100-01", 8}},
       1,
       -1,
       false},
      {"10-03-00005-SPV", "2019-04-02", {{1, "401-01", "100-01", 33, "", "2019-03-10"}}},
      {"10-03-00006-SPV", "2019-03-08", {{1, "401-01", "100-01", 5}, {2, "401-01", "100-01", 6, "", "2019-03-09"}}},
  };
  writeYear(2019, year);
  const std::string R = "\r";
  // Both warnings come for each affected line, so the pair is built once and inserted per line.
  // 00005 gets it too: its header lies in April, outside the range read, and is treated like a
  // missing one.
  auto missingHeader = [&](const std::string& doc) {
    return ui::script::Items{
        warning("Uwaga BŁĄD !", "W dzienniku brak nagłówka dowodu :" + doc + R +
                                    "- Sprawdź poprawność zapisów bazy danych: Notyqj.db" + R +
                                    "- Sprawdź poprawność zapisów bazy danych: Rejestrqj.db"),
        warning("Uwaga BŁĄD !",
                "Program znalazł zapis w zbiorze Notyqj.db, dla którego brak nagłówka." + R +
                    "Problem taki może powstać w sytuacjach awaryjnych lub przy niestabilnej pracy komputera " + R +
                    "podczas usuwania niezaksięgowanych dowodów." + R + "Upewnij się, czy zapis w dowodzie < " + doc +
                    " > pochodzi właśnie z usuwanego wcześniej dowodu." + R + "Zapisy takie są pomijane do zestawień." +
                    R + R + "Prosimy o informowanie nas o zaistniałych tego typu problemach." + R +
                    "Informacje takie pomogą nam poprawić program zwiększając pewność jego działania. ")};
  };
  // The messages every run over the full range shows, in the order of the document numbers. They
  // are kept apart from the question and its consequences, so the Yes and the No run can both
  // start from a copy.
  ui::script::Items filing = {
      warning("Uwaga !", "Program znalazł niezaksięgowany dowód < 10-03-00001-SPV >" + R + R +
                             "Zapisy takie są pomijane do zestawień." + R +
                             "Zasadą jest aby wszystkie dowody były zaksięgowane chyba, że" + R +
                             "dotyczy to wydruków roboczych z celowo odksięgowanymi dowodami." + R + R +
                             "-Zaksięguj dowód "),
      warning("Uwaga BŁĄD !", "Brak poprawnej daty w dowodzie : 10-03-00002-SPV" + R + R +
                                  "-Odksięguj - Wczytaj - Zapisz zmiany w dowodzie." + R +
                                  "-Procedura aktualizuje datę i liczbę porządkową" + R +
                                  " tylko w dowodzie odksięgowanym." + R +
                                  "Sprawdź poprawność zapisów bazy danych: Notyqj.db"),
      warning("Uwaga BŁĄD !", "Brak poprawnego zapisu w dowodzie : 10-03-00003-SPV" + R + R +
                                  "Program nie widzi poprawnego zapisu kont po WN i MA w LP=1" + R +
                                  "Rekordy takie są pomijane i należy wpisać jakieś konto." + R + R +
                                  "-Odksięguj - Wczytaj - Zapisz zmiany w dowodzie." + R +
                                  "Sprawdź poprawność zapisów bazy danych: Notyqj.db"),
  };
  // Per line of some amount: twice for 00004 (not for its line of 0.001), once for 00005.
  for (const char* doc : {"10-03-00004-SPV", "10-03-00004-SPV", "10-03-00005-SPV"})
    for (auto& item : missingHeader(doc)) filing.push_back(item);
  // The debit and credit sides hold 70 + 5 + 6 = 81, from 00003 and 00006. The register figure is
  // 11, the total of 00006 alone, so the difference of 70 comes from the document without LP 1. It
  // is this message that leads to the question about the journal check.
  filing.push_back(warning(
      "Uwaga BŁĄD !", "Suma z dziennika nie jest równa zapisom po stronie WN lub MA" + R +
                          "lub niepoprawna data dowodu." + R + R + "          11,00  - Dziennik :" + R +
                          "          81,00  - Strona WN:" + R + "          81,00  - Strona MA:" + R + R +
                          "- Sprawdź czy są niezaksięgowane  dowody" + R +
                          "- Sprawdź czy są dowody z niezaksięgowanymi zapisami w poz.LP=1" + R +
                          "  W poz.LP=1 muszą być wpisane konta. Nie może być pustych zapisów w poz.LP=1." + R +
                          "- Sprawdź  ostatnio  poprawiane  dowody " + R + "- Odksięguj - Wczytaj - Zapisz dowód."));
  const std::string question = "W zależności od ilości zapisów sprawdzenie może zająć dłuższą chwilę." + R + R +
                               "Czy chcesz kontynuować sprawdzenie poprawności danych ?";
  // Takes a single total for the register and both sides, as the documents reported here agree in
  // their amounts and are wrong by date alone. The total is passed with its leading blanks,
  // because the message aligns the figures.
  auto faulty = [&](const char* doc, const std::string& date, const char* total) {
    return warning("Uwaga BŁĄD !", "Suma z dziennika nie jest równa zapisom po stronie WN lub MA" + R +
                                       "lub niepoprawna data dowodu." + R + R + "Sprawdź dowód : " + doc +
                                       "  z dnia : " + date + R + R + total + "  - Dziennik :" + R + total +
                                       "  - Strona WN:" + R + total + "  - Strona MA:" + R + R +
                                       "- Odksięguj - Wczytaj - Zapisz zmiany w dowodzie.");
  };
  const auto nothingFound =
      warning("Uwaga !", "W wybranym miesiącu nie znaleziono błędu." + R + R +
                             "- Sprawdź istnienie daty księgowania w wybranych dowodach." + R +
                             "- Sprawdź czy są dowody z niezaksięgowanymi zapisami w poz.LP=1" + R +
                             "  W poz.LP=1 muszą być wpisane konta. Nie może być pustych zapisów w poz.LP=1." + R +
                             "- Zakończ i przejdź do głównej planszy programu" + R +
                             "- Wybierz inny miesiąc rozliczeniowy" + R + "- Uruchom ponownie procedurę.");

  // Yes: the documents of the month whose sums or dates are wrong, in DOWOD order.
  ui::script::Items yes = filing;
  yes.push_back(ask(ui::Icon::Warning, "Uwaga BŁĄD !", question, true));
  // 40 + 60 gives 100 on all sides; the document is listed for the date of its first line. The
  // message carries the header's date here, while 00006 shows the differing date of its second
  // line after "BŁĄD DATY".
  yes.push_back(faulty("10-03-00002-SPV", "2019-03-06", "         100,00"));
  yes.push_back(faulty("10-03-00006-SPV", "BŁĄD DATY : 2019-03-09", "          11,00"));
  // No closing message is expected after Yes, since the check did find documents.
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31", yes));
  // Only 00003 (its first line LP 2) and 00006 were filed.
  EXPECT_EQ(rows("KONTO = '100-01'"), (std::vector<std::string>{"100-01|MIESIĄC|0.000|81.000|0.000|81.000|Kasa",
                                                                "100-01|ROK|0.000|81.000|0.000|81.000|Kasa",
                                                                "100-01|B.Z.|0.000|81.000|0.000|81.000|Kasa"}));

  // No: the closing message alone.
  ui::script::Items no = filing;
  no.push_back(ask(ui::Icon::Warning, "Uwaga BŁĄD !", question, false));
  no.push_back(nothingFound);
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31", no));

  // Over a narrowed range only the documents with a line on its accounts are read, and there is no first-line
  // message and no journal check.
  qj.AccountFrom = "100-01";
  qj.AccountTo = "100-01";
  // Picks the second item, the date message of 00002. The unposted 00001 has no line on 100-01 and
  // is not read at all, and the messages about LP 1 and about the sums do not belong to a narrowed
  // run.
  ui::script::Items narrowed(filing.begin() + 1, filing.begin() + 2);
  for (const char* doc : {"10-03-00004-SPV", "10-03-00004-SPV", "10-03-00005-SPV"})
    for (auto& item : missingHeader(doc)) narrowed.push_back(item);
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31", narrowed));
  EXPECT_EQ(progress, std::vector<long long>{}) << "fewer than 100 lines: no progress step";
}

// Shows when the run asks about an account that is not in the chart and how the answer changes
// later runs. The order of the parts matters: the account added by Yes in the second run is what
// lets code 252 finish without a question.
TEST_F(TurnoverBalance, AMissingAccountIsAskedForAtEachLineRowAndAShortSymbolReported) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, {{"40-03-00001-PK", "2019-03-10", {{1, "401-99", "100-01", 5}, {2, "401-99", "100-01", 7}}},
                   {"40-03-00002-PK", "2019-03-12", {{1, "40", "100-01", 3}}}});
  const std::string R = "\r";
  const auto missing = ask(
      ui::Icon::Warning, "Uwaga BŁĄD !",
      "Dopisanie brakującego symbolu konta : " + R + "401-99" + R + "Uzupełnij nazwę konta w kartotece kont.", false);
  // A symbol under four characters is reported and not offered for adding, because three
  // characters are kept for synthetic accounts. The text names the document the symbol came from.
  const auto shortSymbol =
      warning("Uwaga BŁĄD !", "Błędny symbol konta : 40" + R +
                                  "Długość symbolu konta nie może być mniejsza niż 4 znaki "
                                  "np.\"XXX-\"." +
                                  R + "Symbole trzyznakowe zarezerwowane są dla kont syntetycznych." + R +
                                  "Sprawdź zapisy z dowodu : 40-03-00002-PK");
  // Code 150 and No: asked at both line rows and at the summary; the rows carry an empty name.
  // (401-99 comes first: the detail key puts "_" after the account, and "1" sorts before "_".)
  ASSERT_TRUE(run(150, "2019-03-01", "2019-03-31", {missing, missing, missing, shortSymbol, shortSymbol}));
  // Both lines have the same date, and each keeps its own row; the summaries add them up to 12.
  // Two line rows and one summary make the three questions expected for this account, while 40
  // with one line and one summary is reported twice.
  EXPECT_EQ(rows("KONTO = '401-99'"),
            (std::vector<std::string>{"401-99|2019-03-10|5.000|0.000|-|-|", "401-99|2019-03-10|7.000|0.000|-|-|",
                                      "401-99|MIESIĄC|12.000|0.000|12.000|0.000|",
                                      "401-99|ROK|12.000|0.000|12.000|0.000|", "401-99|B.Z.|12.000|0.000|12.000|0.000|",
                                      "401-99|Saldo B.Z.|12.000|0.000|0.000|0.000|"}));
  EXPECT_EQ(rows("KONTO = '40'"),
            (std::vector<std::string>{"40|2019-03-12|3.000|0.000|-|-|", "40|MIESIĄC|3.000|0.000|3.000|0.000|",
                                      "40|ROK|3.000|0.000|3.000|0.000|", "40|B.Z.|3.000|0.000|3.000|0.000|",
                                      "40|Saldo B.Z.|3.000|0.000|0.000|0.000|"}));
  // Yes at the first line row: the account is appended as "(2)" and asked for no more; its totals are set.
  auto yes = ask(ui::Icon::Warning, missing.caption, missing.text, true);
  // Code 154 writes no line rows, so the short symbol is reported once, at its summary, and not
  // twice as with 150.
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31", {yes, shortSymbol}));
  EXPECT_EQ(rows("KONTO = '401-99'")[0], "401-99|MIESIĄC|12.000|0.000|12.000|0.000|(2)");
  EXPECT_EQ(
      dbtest::rows(
          folder(2019) + "/Kontaqj.db",
          "SELECT SYMBOL, NAZWA, STANWN, STANMA, ifnull(OSTDATA, 'NULL'), GRP FROM Kontaqj WHERE SYMBOL = '401-99'"),
      std::vector<std::string>{"401-99|(2)|12.0|0.0|NULL|0"});
  // 252 asks for the name of every account, and reports the short symbol once.
  ASSERT_TRUE(run(252, "2019-03-01", "2019-03-31", {shortSymbol}));
  EXPECT_EQ(rows("KONTO = '40'"), std::vector<std::string>{"40|MIESIĄC|3.000|0.000|3.000|0.000|"});
}

// The period from October 2018 to March 2019 spans two year folders of one fiscal year. The first
// run finds both, the second has lost the register of 2018 and has to go on with the loaded year.
TEST_F(TurnoverBalance, AFiscalYearFromJulyReadsThePreviousCalendarYearFirst) {
  qj.FiscalStartMonth = 7;
  qj.CalendarFiscalYear = false;
  qj.OpeningBalanceDate = "2019-07-01";
  qj.PrevOpeningBalanceDate = "2018-07-01";
  writeChart(kChart, kSynthetic);
  // The line of 30 June precedes the fiscal year and must not be counted. August falls before the
  // period and gives the 20 of "Pocz.m-ca"; November is inside it.
  writeYear(2018, {{"00-00-00000-BO", "2018-07-01", {{1, "100-01", "800-01", 500}}},
                   {"10-06-00001-SPV", "2018-06-30", {{1, "100-01", "700-01", 1}}},
                   {"10-08-00001-SPV", "2018-08-15", {{1, "100-01", "700-01", 20}}},
                   {"10-11-00001-SPV", "2018-11-05", {{1, "100-01", "700-01", 30}}}});
  // The opening balance of July 2019 belongs to the next fiscal year, after the end of the period.
  // If it were taken in, 999 would turn up in the "B.O." rows.
  writeYear(2019, {{"10-02-00001-SPV", "2019-02-01", {{1, "100-01", "700-01", 40}}},
                   {"00-00-00000-BO", "2019-07-01", {{1, "100-01", "800-01", 999}}}});
  ASSERT_TRUE(run(154, "2018-10-01", "2019-03-31"));
  // Accounts longer than three characters are enough here. For 100-01 the period is 30 + 40 = 70,
  // the year 20 + 70 = 90, and the closing balance 500 + 90 = 590.
  EXPECT_EQ(rows("length(KONTO) > 3"),
            (std::vector<std::string>{
                "100-01|B.O.|500.000|0.000|500.000|0.000|Kasa", "100-01|Pocz.m-ca|20.000|0.000|20.000|0.000|Kasa",
                "100-01|MIESIĄC|70.000|0.000|70.000|0.000|Kasa", "100-01|ROK|90.000|0.000|90.000|0.000|Kasa",
                "100-01|B.Z.|590.000|0.000|590.000|0.000|Kasa", "700-01|Pocz.m-ca|0.000|20.000|0.000|20.000|Sprzedaż",
                "700-01|MIESIĄC|0.000|70.000|0.000|70.000|Sprzedaż", "700-01|ROK|0.000|90.000|0.000|90.000|Sprzedaż",
                "700-01|B.Z.|0.000|90.000|0.000|90.000|Sprzedaż", "800-01|B.O.|0.000|500.000|0.000|500.000|Kapitał",
                "800-01|B.Z.|0.000|500.000|0.000|500.000|Kapitał"}));
  // The dates left behind are those of the loaded year's folder, read last, and not the start of
  // the fiscal year or of the period.
  EXPECT_EQ(qj.DateFrom, "2019-01-01");
  EXPECT_EQ(qj.DateTo, "2019-03-31");

  // Without the previous year's register: the message, and the loaded year alone.
  std::filesystem::remove(folder(2018) + "/Rejestrqj.db");
  const std::string R = "\r";
  ASSERT_TRUE(run(
      154, "2018-10-01", "2019-03-31",
      {warning("Uwaga !", "Brak pliku rejestru za rok : 2018" + R + R + "Data BO ustawiona jest na dzień : 2019-07-01" +
                              R + "Wybrano analitykę za okres poprzedzający BO." + R +
                              "Program wczytuje dane z poprzedniego okresu od : 2018-07-01" + R +
                              "Jeśli istnieją zapisy z poprzednich lat to należy wczytać " + R +
                              "dane za poprzedni rok aby dokonać ewentualnej transmisji" + R +
                              "oraz ustawić datę BO za poprzedni rok na dzień : 2018-07-01" + R +
                              "i ponownie wczytać dane za rok : 2019" + R + R +
                              "Jeśli jest to pierwszy obsługiwany rok to zignoruj ten komunikat.")}));
  // Just the 40 of February 2019 remains. The opening balance and the amounts of August and
  // November went with the 2018 register, so "B.O." and "Pocz.m-ca" have no row.
  EXPECT_EQ(rows("KONTO = '100-01'"), (std::vector<std::string>{"100-01|MIESIĄC|40.000|0.000|40.000|0.000|Kasa",
                                                                "100-01|ROK|40.000|0.000|40.000|0.000|Kasa",
                                                                "100-01|B.Z.|40.000|0.000|40.000|0.000|Kasa"}));
}

// Kills the run in a child process while it writes rows, once at the first and once at the
// twentieth, and expects the table of the previous run to be whole and unchanged each time.
TEST_F(TurnoverBalance, ARunKilledWhileWritingLeavesThePreviousCompleteTable) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, kYear);
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31"));
  const auto before = dbtest::rows(reja(), "SELECT * FROM Reja ORDER BY ID");
  for (int stopAt : {1, 20}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The hook is set in the child and so does not affect the parent. _exit ends the process
      // without destructors or exit handlers, so nothing gets a chance to roll back or tidy up,
      // much as when a process is killed.
      db::faults::setApplyHook([stopAt](int n) {
        if (n == stopAt) _exit(3);
      });
      qj.PrintCode = 150;
      db::Dataset chart;
      {
        db::Table t(folder(2019), "Kontaqj.db");
        chart.setProvider(t);
      }
      chart.open();
      AnalyticsPrompts quiet;
      RunTurnoverBalance(TurnoverBalanceInputsOfProgramState({"2019-03-01", "2019-03-31"}), chart, {}, quiet);
      // Reached when the hook did not fire. The code 0 then fails the check for 3 in the parent,
      // so a run with too few rows cannot pass unnoticed. The child must also leave here and not
      // go on into the test framework.
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "stopped at row " << stopAt;
    EXPECT_EQ(dbtest::integrity(reja()), "ok");
    EXPECT_EQ(dbtest::rows(reja(), "SELECT * FROM Reja ORDER BY ID"), before);
  }
  // The next run clears what the killed one left and writes its table.
  ASSERT_TRUE(run(150, "2019-03-01", "2019-03-31"));
  // One "Saldo B.Z." row for each closing balance: ten accounts, seven synthetic accounts and the
  // group 201-01 make 18.
  EXPECT_EQ(dbtest::rows(reja(), "SELECT count(*) FROM Reja WHERE TEKST3 = 'Saldo B.Z.'"),
            std::vector<std::string>{"18"});
  // The build file is where the new table takes shape. The killed runs may have left one behind,
  // and a completed run must not.
  EXPECT_FALSE(std::filesystem::exists(qj.CompanyFolder + "/Reja.db.build"));
}

TEST_F(TurnoverBalance, ARunOverTheWholeChartKilledAnywhereLeavesTheChartWithItsWorkTable) {
  // The previous run's table (code 154) and totals that the refresh of code 150 changes on every account.
  writeChart(kChart, kSynthetic);
  writeYear(2019, kYear);
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31"));
  const std::string chartFile = folder(2019) + "/Kontaqj.db";
  // 1.25 and 2.5 occur as totals of no account after the refresh, so each record differs between
  // the old chart and the new one, and a chart refreshed in part is recognised.
  ASSERT_EQ(qjtest::rowsPlayedBack(chartFile, "UPDATE Kontaqj SET STANWN = 1.25, STANMA = 2.5"),
            std::vector<std::string>{});
  const std::string start = dir.path() + "/start";
  std::filesystem::copy(qj.CompanyFolder, start, std::filesystem::copy_options::recursive);
  // Every attempt has to start from the same files, because a killed run leaves its own traces and
  // may already have replaced the table.
  const auto reset = [&] {
    std::filesystem::remove_all(qj.CompanyFolder);
    std::filesystem::copy(start, qj.CompanyFolder, std::filesystem::copy_options::recursive);
  };
  // What the next start finds: Reja.db's rows and the chart's totals.
  const auto state = [&] {
    (void)db::TableBuild::recover(qj.CompanyFolder, "Reja.db");
    EXPECT_EQ(qjtest::unsoundTables(folder(2019)), std::vector<std::string>{});
    // The table and the chart are compared as a pair, since the test is about whether they fit
    // together and not just about whether each can be read.
    return std::pair{dbtest::rows(reja(), "SELECT * FROM Reja ORDER BY ID"),
                     qjtest::rowsPlayedBack(chartFile, "SELECT SYMBOL, STANWN, STANMA FROM Kontaqj ORDER BY SYMBOL")};
  };
  const auto before = state();
  ASSERT_TRUE(run(150, "2019-03-01", "2019-03-31"));
  const auto after = state();
  // If the old and new states were equal, the outcome of a kill could not be told, and the
  // classification below would accept anything.
  ASSERT_NE(after.first, before.first);
  ASSERT_NE(after.second, before.second);

  const qjtest::KillFigures f = qjtest::killAtEveryOperation(
      {reset,
       [&] {
         qj.PrintCode = 150;
         db::Dataset chart;
         {
           db::Table t(folder(2019), "Kontaqj.db");
           chart.setProvider(t);
         }
         chart.open();
         AnalyticsPrompts quiet;
         RunTurnoverBalance(TurnoverBalanceInputsOfProgramState({"2019-03-01", "2019-03-31"}), chart, {}, quiet);
       },
       [&] {
         // Reja.db is the old table or the new one; the chart is refreshed whole, and only once the new table is
         // in place (a kill between the two leaves the new table with the chart as it was).
         const auto now = state();
         // Equal to the finished state in both parts, so the run was complete at the moment it was
         // stopped. Any state that matches neither this nor the next condition counts as split.
         if (now == after) return qjtest::KillOutcome::All;
         if (now.second == before.second && (now.first == before.first || now.first == after.first))
           return qjtest::KillOutcome::None;
         return qjtest::KillOutcome::Split;
       }},
      qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  // At least one kill must have struck before the chart was refreshed. Otherwise the zero for
  // split states would prove nothing.
  EXPECT_GT(f.none, 0);
}

// With a disk-full fault the work table cannot be set up. The run must report it in one message,
// return written as false, and leave Reja.db and the chart as they were, even for code 150, which
// would otherwise zero the whole chart.
TEST_F(TurnoverBalance, AWorkTableThatCannotBeCreatedStopsTheRunBeforeAnythingIsWritten) {
  writeChart(kChart, kSynthetic);
  writeYear(2019, kYear);
  ASSERT_TRUE(run(154, "2019-03-01", "2019-03-31"));
  const auto before = dbtest::rows(reja(), "SELECT * FROM Reja ORDER BY ID");
  const auto chartBefore = chartTotals();
  std::vector<std::string> shown;
  AnalyticsPrompts prompts;
  // The messages are collected here and not compared with a script, because the middle of the text
  // is the error description; the test fixes just its beginning and its end.
  prompts.warning = [&](const std::string& c, const std::string& t) { shown.push_back(c + "|" + t); };
  prompts.askYesNo = [&](const std::string&, const std::string&) { return false; };
  qj.PrintCode = 150;
  db::Dataset chart;
  {
    db::Table t(folder(2019), "Kontaqj.db");
    chart.setProvider(t);
  }
  chart.open();
  {
    // The fault is confined to this block, so the reads of the files below work normally again.
    db::faults::ScopedFault full(0, db::faults::Fault::DiskFull);
    EXPECT_FALSE(RunTurnoverBalance(TurnoverBalanceInputsOfProgramState({"2019-03-01", "2019-03-31"}), chart,
                                    {&detail, &summary}, prompts)
                     .written);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].substr(0, 8), "Uwaga !|");
  EXPECT_NE(shown[0].find("Reja.db"), std::string::npos) << shown[0];
  const std::string tail = "\r\rProblem podczas próby utworzenia zbioru : " + reja();
  EXPECT_EQ(shown[0].substr(shown[0].size() - tail.size()), tail);
  EXPECT_EQ(chart.changeCount(), 0);
  EXPECT_EQ(chartTotals(), chartBefore) << "150 over the full range zeroes nothing when it stops";
  EXPECT_EQ(dbtest::rows(reja(), "SELECT * FROM Reja ORDER BY ID"), before);
  EXPECT_FALSE(std::filesystem::exists(qj.CompanyFolder + "/Reja.db.build"));
}

// Calls the journal check on its own, without a turnover run, and repeats it under changed
// conditions that must not alter the result: other working month texts, and a line table without
// its index.
TEST_F(TurnoverBalance, TheJournalCheckFindsEachDocumentsLinesAlsoOutsideTheMonthAndWithoutTheIndex) {
  writeChart(kChart, kSynthetic);
  // 00001 has a second line dated in February that must still be found and added, giving 15. The
  // lower-case 00002 would raise that document from 20 to 27 if case were ignored. The February
  // document has a register total of 99 against a line of 3, but its header lies outside the
  // month, so it is not reported.
  writeYear(2019, {
                      {"10-03-00001-SPV",
                       "2019-03-05",
                       {{1, "401-01", "100-01", 10}, {2, "401-01", "100-01", 5, "", "2019-02-27"}}},
                      {"10-03-00002-SPV", "2019-03-06", {{1, "401-01", "100-01", 20}}},
                      // a number that differs only in case is another document: not added to 00002
                      {"10-03-00002-spv", "2019-03-06", {{1, "401-01", "100-01", 7}}, 1, -1, false},
                      {"10-02-00001-SPV", "2019-02-10", {{1, "401-01", "100-01", 3, "", "2019-03-01"}}, 1, 99},
                  });
  // Set by hand because no turnover run comes before the check to leave its dates in qj.
  qj.DateFrom = "2019-01-01";
  qj.DateTo = "2019-03-31";
  const std::string R = "\r";
  const std::string faulty =
      "Uwaga BŁĄD !|Suma z dziennika nie jest równa zapisom po stronie WN lub MA" + R + "lub niepoprawna data dowodu." +
      R + R + "Sprawdź dowód : 10-03-00001-SPV  z dnia : BŁĄD DATY : 2019-02-27" + R + R +
      "          15,00  - Dziennik :" + R + "          15,00  - Strona WN:" + R + "          15,00  - Strona MA:" + R +
      R + "- Odksięguj - Wczytaj - Zapisz zmiany w dowodzie.";
  auto check = [&] {
    std::vector<std::string> shown;
    AnalyticsPrompts prompts;
    prompts.warning = [&](const std::string& c, const std::string& t) { shown.push_back(c + "|" + t); };
    CheckJournalMonth(
        JournalMonthOf(LoadedAnalyticsYear(), folder(2019), qj.DateFrom, qj.DateTo, qj.AccountFrom, qj.AccountTo),
        prompts);
    return shown;
  };
  EXPECT_EQ(check(), std::vector<std::string>{faulty});
  // Working month texts some other window left behind do not move the check off the loaded month.
  qj.WorkMonthText = "02";
  // Were these texts used, the check would look at February and report the document with 99
  // against 3 in place of the March one.
  qj.DaysInMonthText = "28";
  EXPECT_EQ(check(), std::vector<std::string>{faulty});
  // A file without the index on the document number (written by another program): the same.
  sqlite3* h = nullptr;
  sqlite3_open((folder(2019) + "/Notyqj.db").c_str(), &h);
  // DOWODX is the index on the document number. Without it the lines must still be found, with
  // upper and lower case kept apart as before. The connection is closed before the next check
  // opens the file.
  ASSERT_EQ(sqlite3_exec(h, "DROP INDEX DOWODX", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(h);
  EXPECT_EQ(check(), std::vector<std::string>{faulty});
}

// The check of codes 150 and 154 takes its month from the month loaded in the main window: from a fresh program
// state a document of that month whose sums disagree is reported, on the month's last day too (December;
// February of a leap year and of a common one), and a document of the next month is not.
TEST_F(TurnoverBalance, TheJournalCheckReadsTheLoadedMonthFromAFreshProgramState) {
  // A loaded month with its last day and, where the same year has one, the first day of the
  // following month. December has none, because the next day belongs to another year's folder.
  struct Case {
    int year, month;
    const char* lastDay;
    const char* nextMonthDay;
  };
  for (const Case c : {Case{2019, 12, "2019-12-31", nullptr}, Case{2020, 2, "2020-02-29", "2020-03-01"},
                       Case{2019, 2, "2019-02-28", "2019-03-01"}}) {
    // Each round starts from the state of a fresh program and sets the folder, the year and the
    // month. If the check needed anything else that the main window does not load, it would fail
    // here.
    ResetProgramState();
    qj.CompanyFolder = dir.path() + "/FIRMA";
    qj.CurrentYear = c.year;
    qj.YearText = std::to_string(c.year);
    qj.CurrentMonth = c.month;
    // The register total of 12 disagrees with the line of 10, so the document must be reported if
    // the last day of the month is read.
    std::vector<Doc> docs = {{"40-00-00001-PK", c.lastDay, {{1, "401-01", "100-01", 10}}, 1, 12}};
    // Wrong as well, 13 against 10, so it would be reported if the month ran one day too far, for
    // example with 29 days in February 2019.
    if (c.nextMonthDay) docs.push_back({"40-00-00002-PK", c.nextMonthDay, {{1, "401-01", "100-01", 10}}, 1, 13});
    writeYear(c.year, docs);
    std::vector<std::string> shown;
    AnalyticsPrompts prompts;
    prompts.warning = [&](const std::string& caption, const std::string& text) {
      const std::size_t doc = text.find("Sprawdź dowód");
      // The length is in bytes: "Sprawdź dowód : " takes 18 in UTF-8, with two for each accented
      // letter, and the document number 14, together 32. A message without that phrase is kept
      // from its beginning, so it shows up as a difference.
      shown.push_back(caption + "|" + text.substr(doc == std::string::npos ? 0 : doc, 32));
    };
    // The whole year is given as the range, so it is the loaded month alone that keeps the
    // document of the next month out.
    const std::string from = qj.YearText + "-01-01", to = qj.YearText + "-12-31";
    CheckJournalMonth(JournalMonthOf(LoadedAnalyticsYear(), folder(c.year), from, to, "000-", "999-ZZZZZZZZZZ"),
                      prompts);
    EXPECT_EQ(shown, std::vector<std::string>{"Uwaga BŁĄD !|Sprawdź dowód : 40-00-00001-PK"}) << c.lastDay;
  }
}
