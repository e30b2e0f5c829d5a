// The end-of-year column from the books on real table files of a small company: a table of cases over the four
// annexes (empty formulas, typed values lost, trailing text, total rows and numbers outside the map dropped, the
// rows that map to the last positions, invalid codes, bracket errors, the start-of-year row untouched), the
// period's lines (dates outside it, unposted documents, lines without a credit account), and a fiscal year from
// July to June that spans two year folders, whose balance sheet must agree with the trial balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AnnexImport.h"
#include "AnnexTables.h"
#include "PlainNumbers.h"
#include "TempFolder.h"
#include "TurnoverBalance.h"
#include "db/dataset.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace fs = std::filesystem;

namespace {

struct Line {
  const char* konto1;  // "" : no debit account
  const char* konto2;  // "" : no credit account
  double kwota;
};

struct Doc {
  const char* dowod;
  const char* date;
  int ksiegn;  // 1 posted, 0 not
  std::vector<Line> lines;
};

struct FormulaRow {
  int wiersz;
  const char* formula;
};

using AnnexImportAmounts = std::map<std::string, double>;

// Writes a year folder's headers and posting lines.
void WriteYear(const std::string& folder, const std::vector<Doc>& docs) {
  fs::create_directories(folder);
  db::Table h(folder, "Rejestrqj.db");
  h.create(qjTables::Rejestrqj());
  h.open();
  db::Table n(folder, "Notyqj.db");
  n.create(qjTables::Notyqj());
  n.open();
  db::Transaction th(h), tn(n);
  int nrlp = 0, id = 0;
  for (const Doc& d : docs) {
    double debit = 0;
    int lp = 0;
    for (const Line& l : d.lines) {
      n.append();
      n.setField("IDNOTY", ++id);
      n.setField("DOWOD", d.dowod);
      n.setField("LP", ++lp);
      n.setField("DATA", d.date);
      if (*l.konto1) n.setField("KONTO1", l.konto1), debit += l.kwota;
      if (*l.konto2) n.setField("KONTO2", l.konto2);
      n.setField("KWOTA", l.kwota);
      n.post();
    }
    h.append();
    h.setField("NRLP", ++nrlp);
    h.setField("DOWOD", d.dowod);
    h.setField("DATAD", d.date);
    h.setField("KSIEGN", d.ksiegn);
    h.setField("SUMAD", debit);
    h.post();
  }
  th.commit();
  tn.commit();
}

// The small year 2019 of the cases. Over 2019-01-01 .. 2019-11-30:
//   100-01  D 1000                      800  C 1000
//   130-01  C 500                       010-01  D 500
//   402-01  D 30 (no credit account) + D 80 (unposted document)      201-0001  C 80
// and on 2019-12-15, outside the period, 100-01 D 7777 / 800 C 7777.
std::vector<Doc> SmallYear() {
  return {
      {"00-00-00000-BO", "2019-01-01", 1, {{"100-01", "800-", 1000.00}}},
      {"30-02- 0001-WBA", "2019-02-10", 1, {{"010-01", "130-01", 500.00}}},
      {"80-03- 0001-PK", "2019-03-05", 1, {{"402-01", "", 30.00}}},
      {"20-11- 0001-ZAV", "2019-11-30", 0, {{"402-01", "201-0001", 80.00}}},
      {"80-12- 0001-PK", "2019-12-15", 1, {{"100-01", "800-", 7777.00}}},
  };
}

class AnnexImportTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    RegisterAnnexLayouts();
    company = dir.path() + "/FIRMA";
    year = company + "/2019";
    WriteYear(year, SmallYear());
  }
  void TearDown() override {
    for (db::Table* t : {&FormulyT, &Bil_rokT, &Bil_poczT}) t->close();
  }

  // The annex's three tables in the year folder: the formulas, the end-of-year row (`typed`, none when empty,
  // no row at all when `endRow` is false) and a start-of-year row of 12.34 in every position.
  void makeTables(const AnnexDef& annex, const std::vector<FormulaRow>& formulas, const AnnexImportAmounts& typed,
                  bool endRow = true) {
    FormulyT.setLocation(year, annex.prefix + "_Bil_Form.db");
    FormulyT.create(annex.formulaLayout);
    FormulyT.open("WIERSZX");
    int n = 0;
    for (const FormulaRow& f : formulas) {
      FormulyT.append();
      FormulyT.setField("SYMB", "S" + std::to_string(++n));
      FormulyT.setField("WIERSZ", f.wiersz);
      FormulyT.setField("OPIS", "Pozycja");
      FormulyT.setField("FORMULA", f.formula);
      FormulyT.post();
    }
    Bil_rokT.setLocation(year, annex.prefix + "_Bil_rok.db");
    Bil_rokT.create(annex.endOfYearLayout);
    Bil_rokT.open();
    if (endRow) {
      Bil_rokT.append();
      for (const auto& [field, value] : typed) Bil_rokT.setField(field, value);
      Bil_rokT.post();
    }
    Bil_poczT.setLocation(year, annex.prefix + "_Bil_pocz.db");
    Bil_poczT.create(annex.startOfYearLayout);
    Bil_poczT.open();
    Bil_poczT.append();
    for (const std::string& p : annex.positions) Bil_poczT.setField(p, 12.34);
    Bil_poczT.post();
  }

  AnnexImportResult import(const AnnexDef& annex, const char* from = "2019-01-01", const char* to = "2019-11-30") {
    AnnexImportPeriod period;
    period.year.CompanyFolder = company;
    period.year.YearText = "2019";
    period.year.CurrentYear = 2019;
    period.year.CurrentMonth = 11;
    period.year.OpeningBalanceDate = "2019-01-01";
    period.year.PrevOpeningBalanceDate = "2018-01-01";
    period.DateFrom = from;
    period.DateTo = to;
    AnnexImportEffects effects;
    effects.showFormulas = [&] { shown.push_back("effects: formulas tab"); };
    effects.enablePrint = [&] { shown.push_back("effects: print enabled"); };
    const WarningPrompt warning = [&](const std::string& c, const std::string& t) { shown.push_back(c + "|" + t); };
    return ImportAnnexFromBooks(annex, period, FormulyT, Bil_rokT, MemDrukAT, evaluation, warning, effects);
  }

  // The end-of-year row as the file holds it: every position with its amount (null as -1).
  AnnexImportAmounts endOfYear(const AnnexDef& annex) const {
    AnnexImportAmounts out;
    db::Table t(year, annex.prefix + "_Bil_rok.db");
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    for (const std::string& p : annex.positions) out[p] = t.field(p).isNull() ? -1 : t.field(p).asFloat();
    return out;
  }

  TempFolder dir;
  std::string company, year;
  db::Table FormulyT, Bil_rokT, Bil_poczT;
  db::Dataset MemDrukAT;
  FormulaEvaluation evaluation;
  std::vector<std::string> shown;
};

struct ImportCase {
  const char* name;
  int annexNo;
  std::vector<FormulaRow> formulas;
  AnnexImportAmounts typed;     // end-of-year amounts typed before the import
  AnnexImportAmounts expected;  // the positions the import fills; every other position ends at 0
  int invalidCodes = 0;
};

const std::string Warning2019 =
    "UWAGA |Program importuje dane tylko do kolumny \"Koniec roku\" : 2019\r"
    "zgodnie z zapisami w formułach dt.poszczególnych pozycji.\r\r"
    "Jeżeli dokonano korekty bilansu w poprzednim roku, \r"
    "zmiany w kolumnie \"Początek roku\" należy wprowadzić \"ręcznie\".\r\r"
    "Jeżeli jest to pierwszy rok użytkowania, dane początku roku \r"
    "należy wprowadzić \"ręcznie\".";

const std::vector<ImportCase>& Cases() {
  static const std::vector<ImportCase> cases{
      {"Annex1Rows",
       1,
       {{3, "[+SWN100]"},                              // the balance of 100: the line after the period adds nothing
        {9, ""},                                       // empty formula over a typed value: 0
        {45, "[+SWN 010]abc"},                         // text after the last bracket adds nothing
        {8, "[+SWN100]"},                              // a total row: evaluated, dropped
        {149, "[+SWN100]"},                            // beyond the map
        {0, "[+SWN100]"},                              // before it
        {91, "[+SMA800][+OWN402][-sal100][+SMA800]"},  // invalid code: the sum before it stays
        {92, "[-OMA2][+OMA]"},                         // the next row is computed; an empty prefix matches no account
        {148, "[+OWN402]"}},                           // the last row of the map; the unposted document counts
       {{"Aktywa_A_II_1", 55.0}, {"ABI1", 77.0}, {"PBIV2B", 1.0}},
       {{"Aktywa_A_I", 1000.0}, {"Aktywa_B_I", 500.0}, {"PAI", 1110.0}, {"PAII", -80.0}, {"PBIV2B", 110.0}},
       1},
      {"Annex4Rows",
       4,
       {{2, "[+SWN100]"},
        {14, "[+SWN100]"},
        {18, "[+SWN100]"},
        {0, "[+SWN100]"},
        {3, "[+SWN010]"},
        {12, "[+SMA800]"},
        {17, "[+SMA201][+SMA130]"}},
       {{"AB", 3.0}},
       {{"AA", 500.0}, {"PA", 1000.0}, {"PB2", 580.0}}},
      {"Annex6Rows",
       6,
       {{8, "[+SWN100]"},
        {15, "[+SWN100]"},
        {25, "[+SWN100]"},
        {3, "[+SWN010]"},
        {24, "[+SMA2]"},
        {19, "[+OMA4][-OWN4]"}},
       {{"ABI", 9.0}},
       {{"AAI", 500.0}, {"PBIV", 80.0}, {"PAIV", -110.0}}},
      {"Annex5Rows",
       5,
       {{24, "[+SWN100]"}, {1, "[+SWN100]"}, {47, "[+SWN100]"}, {45, "[+SMA13]"}, {3, "[ + SWN ; 0 1 , 0 ]"}},
       {{"Aktywa_A_I", 4.0}},
       {{"Pasywa_B_III_C", 500.0}, {"Aktywa_A_I", 500.0}}},
  };
  return cases;
}

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class AnnexImportCases : public AnnexImportTest, public testing::WithParamInterface<ImportCase> {};

}  // namespace

TEST_P(AnnexImportCases, FillsTheEndOfYearRowFromTheBooks) {
  const ImportCase& c = GetParam();
  const AnnexDef& annex = *AnnexOf(c.annexNo);
  makeTables(annex, c.formulas, c.typed);
  const AnnexImportResult r = import(annex);
  EXPECT_EQ(r.outcome, AnnexImportOutcome::Printable);
  EXPECT_EQ(r.evaluated, static_cast<int>(std::count_if(c.formulas.begin(), c.formulas.end(),
                                                        [](const FormulaRow& f) { return *f.formula != 0; })));
  AnnexImportAmounts want;
  for (const std::string& p : annex.positions) want[p] = 0.0;
  for (const auto& [field, value] : c.expected) want[field] = value;
  const AnnexImportAmounts got = endOfYear(annex);
  for (const auto& [field, value] : want) EXPECT_NEAR(got.at(field), value, 1e-9) << field;
  // The warning first, the invalid codes in between, the print enabled last; nothing else.
  ASSERT_EQ(shown.size(), 2u + c.invalidCodes);
  EXPECT_EQ(shown.front(), Warning2019);
  for (int i = 0; i < c.invalidCodes; ++i) EXPECT_EQ(shown[1 + i].rfind("Uwaga !|BŁĄD w formule :  [-sal100]", 0), 0u);
  EXPECT_EQ(shown.back(), "effects: print enabled");
  // The start of the year is never written; the formulas are left on their first row; the turnovers dropped.
  db::Table pocz(year, annex.prefix + "_Bil_pocz.db");
  pocz.open();
  for (const std::string& p : annex.positions) EXPECT_DOUBLE_EQ(pocz.field(p).asFloat(), 12.34) << p;
  EXPECT_EQ(FormulyT.recNo(), 1);
  EXPECT_FALSE(MemDrukAT.isOpen());
  EXPECT_EQ(dbtest::integrity(Bil_rokT.path()), "ok");
}

INSTANTIATE_TEST_SUITE_P(Annexes, AnnexImportCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ImportCase>& i) { return std::string(i.param.name); });

// A bracket error in row N: the rows before it keep their sums, N itself and every later row stay 0, the formulas
// tab is shown before the two messages, and FormulaError is cleared for the next import, which then goes through.
TEST_F(AnnexImportTest, ABracketErrorEndsTheWalkAndAsksForTheFormulasTab) {
  for (int annexNo : {1, 6}) {
    SCOPED_TRACE(annexNo);
    TearDown();
    shown.clear();
    const AnnexDef& annex = *AnnexOf(annexNo);
    const int first = annexNo == 1 ? 3 : 3, bad = annexNo == 1 ? 45 : 9, later = annexNo == 1 ? 46 : 10;
    const char* firstField = annexNo == 1 ? "Aktywa_A_I" : "AAI";
    const char* badField = annexNo == 1 ? "Aktywa_B_I" : "ABI";
    const char* laterField = annexNo == 1 ? "ABI1" : "ABII";
    makeTables(annex, {{later, "[+SWN100]"}, {first, "[+SWN010]"}, {bad, "[+SWN100][+SWN010"}},
               {{laterField, 5.0}, {badField, 6.0}});
    const AnnexImportResult r = import(annex);
    EXPECT_EQ(r.outcome, AnnexImportOutcome::BracketError);
    EXPECT_EQ(r.evaluated, 2);
    EXPECT_FALSE(evaluation.FormulaError);
    const AnnexImportAmounts got = endOfYear(annex);
    EXPECT_DOUBLE_EQ(got.at(firstField), 500.0);
    EXPECT_DOUBLE_EQ(got.at(badField), 1000.0) << "the term before the error was stored";
    EXPECT_DOUBLE_EQ(got.at(laterField), 0.0);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], "Uwaga błąd !|-Sprawdź poprawność wpisania formuły w poz : " + std::to_string(bad) +
                            "  [+SWN010\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji.\r"
                            "-Znak + jest domyślny i można go pominąć\r"
                            "-Zakończ procedurę i wczytaj ponownie aby poprawić formułę.");
    EXPECT_EQ(shown[2], "effects: formulas tab");
    EXPECT_EQ(shown[3],
              "Uwaga błąd !|-Sprawdź poprawność wpisania formuły.\r"
              "-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji.");
    // Mended, the next import computes every row.
    FormulyT.locate("WIERSZ", bad);
    FormulyT.edit();
    FormulyT.setField("FORMULA", "[+SWN100]");
    FormulyT.post();
    shown.clear();
    EXPECT_EQ(import(annex).outcome, AnnexImportOutcome::Printable);
    EXPECT_DOUBLE_EQ(endOfYear(annex).at(laterField), 1000.0);
    EXPECT_EQ(shown.back(), "effects: print enabled");
  }
}

// An end-of-year table without a row gets its row; a row that exists keeps its ID.
TEST_F(AnnexImportTest, TheEndOfYearRowIsMadeOrKept) {
  const AnnexDef& annex = AnnexOPZ6();
  makeTables(annex, {{3, "[+SWN010]"}}, {}, false);
  import(annex);
  EXPECT_EQ(endOfYear(annex).at("AAI"), 500.0);
  const auto id = [&] {
    db::Table t(year, "Z6_OP_Bil_rok.db");
    t.open();
    return t.field("ID").asInteger();
  };
  const long long made = id();
  import(annex);
  EXPECT_EQ(endOfYear(annex).at("AAI"), 500.0);  // still one row
  EXPECT_EQ(id(), made);
}

// The period chosen counts for a calendar year: a start after the opening balance leaves it out.
TEST_F(AnnexImportTest, ACalendarYearReadsThePeriodChosen) {
  const AnnexDef& annex = AnnexMikroZ4();
  makeTables(annex, {{3, "[+SWN100]"}, {5, "[+SWN010]"}}, {});
  import(annex, "2019-02-01", "2019-12-31");
  EXPECT_DOUBLE_EQ(endOfYear(annex).at("AA"), 7777.0);
  EXPECT_DOUBLE_EQ(endOfYear(annex).at("AB"), 500.0);
}

// A fiscal year from July 2019 to June 2020 kept in the folders 2019 and 2020, loaded at June 2020 with the date
// dialog's range from 1 January: the balance sheet holds the whole fiscal year, as the trial balance does, and
// none of the previous fiscal year's lines of January to June 2019.
TEST_F(AnnexImportTest, AFiscalYearAcrossTwoFoldersAgreesWithTheTrialBalance) {
  const std::string y2019 = company + "/2019", y2020 = company + "/2020";
  fs::remove_all(y2019);
  WriteYear(y2019, {
                       {"80-03- 0001-PK", "2019-03-01", 1, {{"402-01", "130-01", 999.00}}},  // last fiscal year
                       {"00-00-00000-BO", "2019-07-01", 1, {{"100-01", "800-", 1000.00}, {"010-01", "800-", 400.0}}},
                       {"10-09- 0001-SPV", "2019-09-10", 1, {{"130-01", "700-01", 300.00}}},
                   });
  WriteYear(y2020, {
                       {"20-02- 0001-ZAV", "2020-02-10", 1, {{"402-01", "100-01", 120.00}}},
                       {"30-06- 0001-WBA", "2020-06-30", 1, {{"010-01", "130-01", 50.00}}},
                       {"30-07- 0001-WBA", "2020-07-01", 1, {{"100-01", "700-01", 5000.00}}},  // next fiscal year
                   });
  fs::create_directories(y2020);
  {
    db::Table k(y2020, "Kontaqj.db");
    k.create(qjTables::Kontaqj());
    k.open();
    for (const char* s : {"010-01", "100-01", "130-01", "402-01", "700-01", "800-"}) {
      k.append();
      k.setField("SYMBOL", s);
      k.setField("NAZWA", s);
      k.post();
    }
  }
  AnalyticsYear fy;
  fy.CompanyFolder = company;
  fy.YearText = "2020";
  fy.CurrentYear = 2020;
  fy.CurrentMonth = 6;
  fy.FiscalStartMonth = 7;
  fy.CalendarFiscalYear = false;
  fy.OpeningBalanceDate = "2020-07-01";
  fy.PrevOpeningBalanceDate = "2019-07-01";

  // The trial balance of the same period.
  TurnoverBalanceInputs in;
  in.PrintCode = 154;
  in.period = {"2020-01-01", "2020-06-30"};
  in.year = fy;
  db::Dataset chart;
  {
    db::Table t(y2020, "Kontaqj.db");
    chart.setProvider(t);
  }
  chart.open();
  chart.setIndexFieldNames("SYMBOL");
  AnalyticsPrompts quiet;
  quiet.warning = [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << " " << t; };
  ASSERT_TRUE(RunTurnoverBalance(in, chart, {}, quiet).written);
  std::map<std::string, double> closing;  // account -> closing debit minus credit balance
  for (const std::string& r : dbtest::rows(company + "/Reja.db",
                                           "SELECT KONTO, LICZBA1 - LICZBA2 FROM Reja WHERE TEKST3 = 'B.Z.'"
                                           " AND length(KONTO) > 3"))
    closing[r.substr(0, r.find('|'))] = testnum::plainDouble(r.substr(r.find('|') + 1));

  // The annex over the same period, as the dialog offers it.
  year = y2020;
  const AnnexDef& annex = AnnexOPZ6();
  makeTables(
      annex,
      {{3, "[+SWN010]"}, {9, "[+SWN100]"}, {11, "[+SWN130]"}, {16, "[+SMA800]"}, {19, "[+OMA7][-OWN7][+OMA4][-OWN4]"}},
      {});
  AnnexImportPeriod period{fy, "2020-01-01", "2020-06-30"};
  const WarningPrompt warning = [&](const std::string& c, const std::string& t) { shown.push_back(c + "|" + t); };
  ImportAnnexFromBooks(annex, period, FormulyT, Bil_rokT, MemDrukAT, evaluation, warning, {});
  const AnnexImportAmounts got = endOfYear(annex);
  EXPECT_DOUBLE_EQ(got.at("AAI"), 450.0);
  EXPECT_DOUBLE_EQ(got.at("ABI"), 880.0);
  EXPECT_DOUBLE_EQ(got.at("ABIII"), 250.0);
  EXPECT_DOUBLE_EQ(got.at("PAI"), 1400.0);
  EXPECT_DOUBLE_EQ(got.at("PAIV"), 180.0);
  EXPECT_DOUBLE_EQ(got.at("AAI"), closing.at("010-01"));
  EXPECT_DOUBLE_EQ(got.at("ABI"), closing.at("100-01"));
  EXPECT_DOUBLE_EQ(got.at("ABIII"), closing.at("130-01"));
  EXPECT_DOUBLE_EQ(got.at("PAI"), -closing.at("800-"));
  EXPECT_DOUBLE_EQ(got.at("PAIV"), -closing.at("700-01") - closing.at("402-01"));
  EXPECT_DOUBLE_EQ(got.at("AAI") + got.at("ABI") + got.at("ABIII"), got.at("PAI") + got.at("PAIV"));

  // The year's second half is its own fiscal year, read from its opening date in one folder.
  fy.CurrentMonth = 12;
  EXPECT_EQ(AnnexTurnoverPeriods({fy, "2020-01-01", "2020-12-31"}).size(), 1u);
  EXPECT_EQ(AnnexTurnoverPeriods({fy, "2020-01-01", "2020-12-31"}).front().dateFrom, "2020-07-01");
}
