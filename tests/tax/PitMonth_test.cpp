// The month cycle of the partners' tax-advance windows over real year tables written in the test: the opening
// (tables built for a new year, the parameter record, the scale), the load of a month (the period's ends, the
// formula rows over the turnovers, the partner's share, the month-by-month rule, the month lock, a bracket
// error), the save with its roll into the next month, the health-contribution fill, the close's Par_dll.XML,
// a failed save that leaves both records as they were, and a second window of the run that starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ParDll.h"
#include "PitEdge.h"
#include "PitMonth.h"
#include "CompanyYear.h"
#include "TempFolder.h"
#include "db/faults.h"
#include "sys/files.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNipPitMonth = "1234567890";
constexpr const char* kKeyPitMonth = "FIRMA_1234567890";

struct Line {
  const char* dowod;
  const char* data;
  const char* konto1;  // nullptr: no debit account
  const char* konto2;  // nullptr: no credit account
  double kwota;
};

class PitMonthTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetPitStates();
    root = dir.path() + "/FK";
    paramFolder = root + "/-PARAM-";
    companyFolder = root + "/FIRMA";
    fs::create_directories(paramFolder);
    useYear("2019");
  }

  void useYear(const std::string& year) {
    yearText = year;
    yearFolder = companyFolder + "/" + year;
    fs::create_directories(yearFolder);
    writePartners();
    writeScale();
    writeLines({});
  }

  // The partner record the partners' flow writes before it opens a window.
  void writeParDll(int month, double share = 50, double stcit = 19) {
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    cdsDll.setField("NRMC", month);
    cdsDll.setField("KWOTA", 0.0);
    cdsDll.setField("NAZWWSP", "KOWALSKI  JAN");
    cdsDll.setField("FOLDERNIP", kKeyPitMonth);
    cdsDll.setField("NIPWSP", kNipPitMonth);
    cdsDll.setField("RegonWsp", "123456785");
    cdsDll.setField("UDZIAL", share);
    cdsDll.setField("STCIT", stcit);
    cdsDll.setField("SCIEZKABAZ", yearFolder);
    cdsDll.setField("NAZWAU", "Firma Handlowa Sp. j.");
    SaveParDll(cdsDll, paramFolder);
  }

  void writePartners() {
    db::Table t(yearFolder, "Kprwlas.db");
    t.create(qjTables::Kprwlas());
    t.open("");
    t.append();
    t.setField("FOLDER", "FIRMA");
    t.setField("FOLDNIP", kKeyPitMonth);
    t.setField("NIP", kNipPitMonth);
    t.setField("MIEJSCE", "WARSZAWA");
    t.post();
  }

  void writeScale() {
    db::Table t(paramFolder, "Skalapodqj.db");
    if (!t.exists()) t.create(qjTables::Skalapodqj());
    t.open("");
    if (t.findKey({db::Value(yearText)})) return;
    t.append();
    t.setField("ROK", yearText);
    t.setField("PROG1", 10000.0);
    t.setField("PROG2", 20000.0);
    t.setField("PROC1", 10.0);
    t.setField("PROC2", 20.0);
    t.setField("PROC3", 30.0);
    t.setField("ULGAPOD12X", 0.0);
    t.post();
  }

  void writeLines(const std::vector<Line>& lines) {
    db::Table t(yearFolder, "Notyqj.db");
    t.create(qjTables::Notyqj());
    t.open("");
    db::Transaction tx(t);
    int id = 0;
    for (const Line& l : lines) {
      t.append();
      t.setField("IDNOTY", ++id);
      t.setField("DOWOD", l.dowod);
      t.setField("LP", id);
      t.setField("DATA", l.data);
      if (l.konto1) t.setField("KONTO1", l.konto1);
      if (l.konto2) t.setField("KONTO2", l.konto2);
      t.setField("KWOTA", l.kwota);
      t.post();
    }
    tx.commit();
  }

  // A month record written before the window opens, as an earlier save would have left it.
  void addRecord(PitKind kind, int month, std::vector<std::pair<std::string, db::Value>> fields = {}) {
    BuildMissingPitTable(yearFolder, PitRecordLayout(kind), {});
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    t.append();
    t.setField("FOLDNIPMC", std::string(kKeyPitMonth) + "_" + (month < 10 ? "0" : "") + std::to_string(month));
    t.setField("NRMC", month);
    t.setField("K1NIP", kNipPitMonth);
    for (const auto& [f, v] : fields) t.setField(f, v);
    t.post();
  }

  PitOpeningInputs inputs(int programMonth) const {
    return PitOpeningInputs{paramFolder, companyFolder, "FIRMA", yearText, programMonth};
  }

  // A window created in the program's month `programMonth` on the partner record of month `recordMonth`.
  std::unique_ptr<PitSession> open(PitKind kind, int programMonth, int recordMonth = 0, double share = 50) {
    writeParDll(recordMonth ? recordMonth : programMonth, share);
    auto s = std::make_unique<PitSession>(kind);
    EXPECT_EQ(OpenPitWindow(*s, PitStateOf(kind), inputs(programMonth), warn), PitOpening::Opened);
    return s;
  }

  void setFormula(PitSession& s, const char* symb, const std::string& formula) {
    ASSERT_TRUE(s.Pit5FormT.findKey({db::Value(symb)}));
    s.Pit5FormT.edit();
    s.Pit5FormT.setField("FORMULA", formula);
    s.Pit5FormT.post();
  }

  // A stored value of a month record as the file holds it.
  db::Value stored(PitKind kind, int month, const char* field) {
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    if (!t.findKey({db::Value(std::string(kKeyPitMonth) + "_" + (month < 10 ? "0" : "") + std::to_string(month))}))
      return db::Value("<no record>");
    return t.field(field);
  }

  bool hasRecord(PitKind kind, int month) { return stored(kind, month, "NRMC").asString() != "<no record>"; }

  TempFolder dir;
  std::string root, paramFolder, companyFolder, yearFolder, yearText;
  std::vector<PitMessage> messages;
  WarningPrompt warn = [this](const std::string& c, const std::string& t) { messages.push_back({c, t}); };
};

// ---- opening ------------------------------------------------------------------------------------------------

TEST_F(PitMonthTest, NewCompanyYearBuildsAllFourTables) {
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    auto s = open(kind, 1);
    const PitVariant& v = PitVariantOf(kind);
    EXPECT_TRUE(fs::exists(yearFolder + "/" + v.recordFile));
    EXPECT_TRUE(fs::exists(yearFolder + "/" + v.formulaFile));
    ASSERT_EQ(s->Pit5FormT.recordCount(), 2);
    s->Pit5FormT.first();
    EXPECT_EQ(s->Pit5FormT.field("SYMB").asString(), "C1");
    EXPECT_EQ(s->Pit5FormT.field("WIERSZ").asInteger(), 1);
    EXPECT_EQ(s->Pit5FormT.field("OPIS").asString(), "Przychody - pozarolnicza działalność gospodarcza");
    EXPECT_TRUE(s->Pit5FormT.field("FORMULA").isNull());
    s->Pit5FormT.next();
    EXPECT_EQ(s->Pit5FormT.field("SYMB").asString(), "C2");
    EXPECT_EQ(s->Pit5FormT.field("OPIS").asString(), "Koszty - pozarolnicza działalność gospodarcza");
    // The current month's record, under the company symbol and the partner's NIP, is the grid's row.
    ASSERT_EQ(s->Pit5T.recordCount(), 1);
    EXPECT_EQ(s->Pit5T.field("FOLDNIPMC").asString(), "FIRMA_1234567890_01");
    EXPECT_EQ(s->Pit5T.field("NRMC").asInteger(), 1);
    EXPECT_EQ(s->Pit5T.field("K1REGON").asString(), "123456785");
    EXPECT_EQ(s->Pit5T.filter(), "K1NIP = '1234567890'");
    EXPECT_EQ(PitStateOf(kind).OpeningMonth, 1);
    EXPECT_EQ(s->period.DateFrom, "2019-01-01");
    EXPECT_EQ(s->period.DateTo, "2019-01-31");
  }
  EXPECT_EQ(PitRecordLayout(PitKind::Pit5).fields.size(), 71u);
  EXPECT_EQ(PitRecordLayout(PitKind::Pit5L).fields.size(), 47u);
  EXPECT_EQ(PitRecordLayout(PitKind::Pit5L).fieldIndex("G41DOCHZW"), -1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PitMonthTest, CaptionsAndTheMonthOfTheRecord) {
  auto s = open(PitKind::Pit5, 1, 3);
  EXPECT_EQ(s->Caption, "PIT-5 wzór(1) ZALICZKA NA POD.DOCH. za 2019 MARZEC dla  FIRMA - KOWALSKI  JAN");
  EXPECT_EQ(s->period.CurrentMonth, 3);
  EXPECT_EQ(PitStateOf(PitKind::Pit5).OpeningMonth, 1);
  auto l = open(PitKind::Pit5L, 1, 2);
  EXPECT_EQ(l->Caption, "PIT-5L wzór(1) ZALICZKA NA POD.DOCH. za 2019 LUTY  dla  FIRMA - KOWALSKI  JAN");
  EXPECT_EQ(l->rates.citRate, 19);
  ResetProgramState();
  LeavePitLoad(*l);
  EXPECT_EQ(qj.CitRate, 19);
  EXPECT_EQ(qj.CurrentMonth, 2);
  EXPECT_EQ(qj.DateFrom, "2019-01-01");
  EXPECT_EQ(qj.DateTo, "2019-02-28");
  EXPECT_EQ(qj.AccountFrom, "000-");
  EXPECT_EQ(qj.AccountTo, "999-ZZZZZZZZZZ");
  RestoreOpeningMonth(*l, ClosePitWindow(*l, PitStateOf(PitKind::Pit5L), warn));
  EXPECT_EQ(qj.CurrentMonth, 1);
  EXPECT_EQ(qj.WorkMonthText, "02");
  EXPECT_EQ(PitLoadQuestion(PitKind::Pit5L, "2019", 2).text,
            "Wybór miesiąca.\rWczytać dane do PIT-5L za miesiąc : 2019 LUTY ?");
}

// The grid shows the partner's own records only; the other partners' records of the table stay as they are.
TEST_F(PitMonthTest, OnlyThePartnersRecordsAreShown) {
  BuildMissingPitTable(yearFolder, PitRecordLayout(PitKind::Pit5), {});
  {
    db::Table t(yearFolder, "Pit5w1W.db");
    t.open("");
    t.append();
    t.setField("FOLDNIPMC", "FIRMA_5555555555_01");
    t.setField("NRMC", 1);
    t.setField("K1NIP", "5555555555");
    t.post();
  }
  auto s = open(PitKind::Pit5, 1);
  ASSERT_EQ(s->Pit5T.recordCount(), 1);
  EXPECT_EQ(s->Pit5T.field("FOLDNIPMC").asString(), "FIRMA_1234567890_01");
  LoadPitMonth(*s, PitStateOf(PitKind::Pit5), 1, warn);
  SavePitMonth(*s, PitStateOf(PitKind::Pit5), warn);
  EXPECT_EQ(s->Pit5T.recordCount(), 2);  // January and the February it rolled into
  db::Table all(yearFolder, "Pit5w1W.db");
  all.open("");
  EXPECT_EQ(all.recordCount(), 3);
}

TEST_F(PitMonthTest, MissingParameterFileAndScaleRow) {
  PitSession s(PitKind::Pit5);
  EXPECT_EQ(OpenPitWindow(s, PitStateOf(PitKind::Pit5), inputs(1), warn), PitOpening::ParDllMissing);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Uwaga !");
  EXPECT_EQ(messages[0].text, "Nie znaleziono zbioru Par_dll.XML");

  messages.clear();
  yearText = "2020";  // the scale has no row for it
  yearFolder = companyFolder + "/2020";
  fs::create_directories(yearFolder);
  auto w = open(PitKind::Pit5, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Brak danych: Skalapod.db");
  EXPECT_EQ(w->rates.scale.PROC1, 10);  // the table's first row
}

TEST_F(PitMonthTest, AFailedTableCreationIsShownAndTheStepsGoOn) {
  fs::create_directories(yearFolder + "/Pit5Fv1.db");  // a folder where the table should be
  writeParDll(1);
  PitSession s(PitKind::Pit5);
  EXPECT_THROW(OpenPitWindow(s, PitStateOf(PitKind::Pit5), inputs(1), warn), db::Error);
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages[0].text.find("\r\rProblem podczas próby utworzenia zbioru : Pit5Fv1.db"), std::string::npos);
}

// The month records truncated to nothing by a crash or a full disk: the opening stops with the table's error (the
// window shows it in the damaged-table message), the file is not made anew, and the PIT-5L records of the same
// folder are untouched.
TEST_F(PitMonthTest, AnEmptiedRecordTableIsReportedAndNeverMadeAnew) {
  addRecord(PitKind::Pit5, 1);
  addRecord(PitKind::Pit5L, 1, {{"K1REGON", db::Value("123456785")}});
  const std::string records = yearFolder + "/Pit5w1W.db";
  const std::string other = yearFolder + "/Pit5Lw1W.db";
  const std::string otherBefore = sys::readFileBytes(other);
  const std::string sound = sys::readFileBytes(records);
  ASSERT_GT(sound.size(), 4096u);
  writeParDll(1);
  // Cut short and overwritten as well as emptied.
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(records, d.bytes);
    PitSession s(PitKind::Pit5);
    try {
      OpenPitWindow(s, PitStateOf(PitKind::Pit5), inputs(1), warn);
      ADD_FAILURE() << "opened";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.tableFile(), "Pit5w1W.db");
      EXPECT_EQ(std::string(e.what()), std::string("Nie można otworzyć zbioru Pit5w1W.db: ") + d.reason);
    }
    EXPECT_EQ(sys::readFileBytes(records), d.bytes);
    EXPECT_EQ(sys::readFileBytes(other), otherBefore);
  }
  EXPECT_EQ(DamagedTableMessage("Nie można otworzyć zbioru Pit5w1W.db: plik jest pusty.", "Pit5w1W.db"),
            "Nie można otworzyć zbioru Pit5w1W.db: plik jest pusty.\r\rWystąpił poważny błąd.\rBrak "
            "lub uszkodzony zbiór Pit5w1W.db\r\rZbiór pozostawiono bez zmian - nie został utworzony na nowo.\rOdtwórz "
            "go z kopii zapasowej.");
}

// ---- loading ----------------------------------------------------------------------------------------------

struct PeriodCase {
  const char* year;
  int month;
  const char* dateTo;
};

class PitPeriodTest : public PitMonthTest, public testing::WithParamInterface<PeriodCase> {};

// The turnovers run from 1 January to the month's last day by the Gregorian calendar, both ends included;
// January needs no record of the month before.
TEST_P(PitPeriodTest, TurnoversFromJanuaryToTheMonthsLastDay) {
  const PeriodCase& c = GetParam();
  useYear(c.year);
  const std::string y = c.year;
  const std::string last = std::string(c.dateTo);
  const std::string after = c.month == 2 ? y + "-03-01" : y + "-02-01";
  writeLines({{"10-01-00001", (y + "-01-01").c_str(), "200-01", "700", 1000},
              {"10-02-00001", last.c_str(), "200-01", "700", 10},
              {"10-03-00001", after.c_str(), "200-01", "700", 5}});
  for (int m = 1; m < c.month; ++m) addRecord(PitKind::Pit5, m);
  auto s = open(PitKind::Pit5, c.month);
  setFormula(*s, "C1", "[OMA700]");
  const PitLoadResult r = LoadPitMonth(*s, PitStateOf(PitKind::Pit5), c.month, warn);
  EXPECT_EQ(s->period.DateTo, c.dateTo);
  EXPECT_TRUE(r.monthLoaded);
  EXPECT_TRUE(messages.empty()) << messages[0].text;
  EXPECT_EQ(PitStateOf(PitKind::Pit5).CompanyRevenue, 1010);
}

INSTANTIATE_TEST_SUITE_P(Months, PitPeriodTest,
                         testing::Values(PeriodCase{"2019", 1, "2019-01-31"}, PeriodCase{"2019", 2, "2019-02-28"},
                                         PeriodCase{"2020", 2, "2020-02-29"}, PeriodCase{"2028", 2, "2028-02-29"}));

struct FormulaCase {
  const char* name;
  const char* formula;
  double revenue;
};

class PitFormulaTest : public PitMonthTest, public testing::WithParamInterface<FormulaCase> {};

TEST_P(PitFormulaTest, RevenueFromTheFormulaOfRowOne) {
  const FormulaCase& c = GetParam();
  writeLines({{"10-01-00001", "2019-01-05", "201-01", "010-01", 100},
              {"10-01-00002", "2019-01-06", "010-01", "201-02", 250},
              {"10-01-00003", "2019-01-07", "010-02", "700", 40},
              {"10-01-00004", "2019-01-08", "700", "010-02", 7}});
  auto s = open(PitKind::Pit5, 1);
  setFormula(*s, "C1", c.formula);
  LoadPitMonth(*s, PitStateOf(PitKind::Pit5), 1, warn);
  EXPECT_DOUBLE_EQ(PitStateOf(PitKind::Pit5).CompanyRevenue, c.revenue);
  EXPECT_TRUE(messages.empty());
}

// 201: debit 100, credit 250; 010-01: debit 250, credit 100; 010-02: debit 40, credit 7.
INSTANTIATE_TEST_SUITE_P(Terms, PitFormulaTest,
                         testing::Values(FormulaCase{"DebitLessCreditOfAnAnalytic", "[+OWN 010] [-OMA 010-01]", 190},
                                         FormulaCase{"BalanceEitherSide", "[SAL201]", 150},
                                         FormulaCase{"NoDebitBalance", "[-SWN201]", 0},
                                         FormulaCase{"CreditBalance", "[SMA201]", 150},
                                         FormulaCase{"DebitBalanceNegated", "[-SWN010-01]", -150},
                                         FormulaCase{"EmptyPrefix", "[OWN]", 0},
                                         // Text after the last term adds nothing: the balance counts once.
                                         FormulaCase{"TrailingText", "[SAL201] x", 150}),
                         [](const testing::TestParamInfo<FormulaCase>& i) { return std::string(i.param.name); });

TEST_F(PitMonthTest, PartnersShareToTheGroszAndTheTextsOfTabZero) {
  writeLines(
      {{"10-01-00001", "2019-01-05", "200-01", "700", 1000}, {"20-01-00001", "2019-01-09", "400", "201-01", 0.05}});
  for (auto [share, revenue, costs] : {std::tuple{33.33, 333.30, 0.02}, std::tuple{50.0, 500.0, 0.03}}) {
    ResetPitStates();
    auto s = open(PitKind::Pit5, 1, 0, share);
    setFormula(*s, "C1", "[OMA700]");
    setFormula(*s, "C2", "[OWN400]");
    const PitLoadResult r = LoadPitMonth(*s, PitStateOf(PitKind::Pit5), 1, warn);
    EXPECT_TRUE(r.editable && r.printEnabled && r.loadEnabled);
    EXPECT_DOUBLE_EQ(s->Pit5T.field("K1PRZYCH").asFloat(), revenue);
    EXPECT_DOUBLE_EQ(s->Pit5T.field("K1KOSZTY").asFloat(), costs);  // 0.05 x 50 % = 0.025: half up
    EXPECT_DOUBLE_EQ(s->Pit5T.field("K1UDZIAL").asFloat(), share);
    EXPECT_EQ(s->Pit5T.field("K1NAZWA").asString(), "Firma Handlowa Sp. j.");
    EXPECT_EQ(s->Pit5T.field("K1MIEJSCE").asString(), "WARSZAWA");
    if (share == 50.0) {
      EXPECT_EQ(r.companyCaption, "Dane spółki : FIRMA  za : 2019  STYCZEŃ");
      EXPECT_EQ(r.partnerCaption, "Wspólnik : KOWALSKI  JAN");
      EXPECT_EQ(r.companyRevenueText, "       1 000,00");
      EXPECT_EQ(r.partnerRevenueText, "         500,00");
      EXPECT_EQ(r.partnerCostsText, "           0,03");
      EXPECT_EQ(r.shareText, "          50,00");
      EXPECT_EQ(s->Caption, "PIT-5 wzór(1) ZALICZKA NA POD.DOCH. za : 2019 STYCZEŃ  dla : FIRMA - KOWALSKI  JAN");
    }
    ClosePitWindow(*s, PitStateOf(PitKind::Pit5), warn);
  }
}

// Lines without a debit account add only their credit side; the lines of unposted documents count.
TEST_F(PitMonthTest, LinesWithoutADebitAccountAndUnpostedDocuments) {
  writeLines({{"10-01-00001", "2019-01-05", nullptr, "700", 80}, {"10-01-00002", "2019-01-06", "700", nullptr, 30}});
  {
    db::Table h(yearFolder, "Rejestrqj.db");
    h.create(qjTables::Rejestrqj());
    h.open("");
    h.append();
    h.setField("NRLP", 1);
    h.setField("DOWOD", "10-01-00001");
    h.setField("KSIEGN", 0);
    h.post();
  }
  auto s = open(PitKind::Pit5L, 1);
  setFormula(*s, "C1", "[OMA700]");
  setFormula(*s, "C2", "[OWN700]");
  LoadPitMonth(*s, PitStateOf(PitKind::Pit5L), 1, warn);
  EXPECT_EQ(PitStateOf(PitKind::Pit5L).CompanyRevenue, 80);
  EXPECT_EQ(PitStateOf(PitKind::Pit5L).CompanyCosts, 30);
}

// Every load starts from 0: a year whose formulas are empty gives no revenue, whatever an earlier load found.
TEST_F(PitMonthTest, EmptyFormulasGiveZeroAfterALoadThatGaveRevenue) {
  writeLines({{"10-01-00001", "2019-01-05", "200-01", "700", 1000}});
  auto s = open(PitKind::Pit5, 1);
  setFormula(*s, "C1", "[OMA700]");
  setFormula(*s, "C2", "[OWN200]");
  LoadPitMonth(*s, PitStateOf(PitKind::Pit5), 1, warn);
  EXPECT_EQ(PitStateOf(PitKind::Pit5).CompanyRevenue, 1000);
  setFormula(*s, "C1", "");
  setFormula(*s, "C2", "");
  LoadPitMonth(*s, PitStateOf(PitKind::Pit5), 1, warn);
  EXPECT_EQ(PitStateOf(PitKind::Pit5).CompanyRevenue, 0);
  EXPECT_EQ(PitStateOf(PitKind::Pit5).CompanyCosts, 0);
  EXPECT_EQ(s->Pit5T.field("K1PRZYCH").asFloat(), 0);
}

// Another month than the opening one keeps the share it was saved with and is locked; its revenue and costs
// follow the books.
TEST_F(PitMonthTest, AnotherMonthKeepsItsShareAndIsLocked) {
  writeLines({{"10-01-00001", "2019-01-05", "200-01", "700", 1000}});
  addRecord(PitKind::Pit5, 1, {{"K1UDZIAL", 25.0}});
  addRecord(PitKind::Pit5, 2, {{"K1UDZIAL", 25.0}});
  auto s = open(PitKind::Pit5, 3);
  setFormula(*s, "C1", "[OMA700]");
  const PitLoadResult r = LoadPitMonth(*s, PitStateOf(PitKind::Pit5), 2, warn);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Uwaga !");
  EXPECT_EQ(messages[0].text,
            "Wczytano dane za inny miesiąc niż pierwszorazowo za mc MARZEC\rDane za ten miesiąc są niedostępne dla "
            "zmian.\r\rPo zapoznaniu się z zapisami i ewentualnym wydruku \rnależy ponownie wczytać dane za mc "
            "MARZEC\raby umożliwić edycję danych.");
  EXPECT_FALSE(r.editable);
  EXPECT_TRUE(r.printEnabled);
  EXPECT_EQ(r.companyCaption, "Dane spółki : FIRMA  za : 2019  LUTY");
  EXPECT_EQ(r.shareText, "          25,00");
  EXPECT_EQ(stored(PitKind::Pit5, 2, "K1UDZIAL").asFloat(), 25);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "K1PRZYCH").asFloat(), 250);
  EXPECT_EQ(PitStateOf(PitKind::Pit5).RowShare, 25);
}

TEST_F(PitMonthTest, AMonthWithoutThePreviousMonthsRecordIsRefused) {
  addRecord(PitKind::Pit5L, 1);
  auto s = open(PitKind::Pit5L, 3);
  const PitLoadResult r = LoadPitMonth(*s, PitStateOf(PitKind::Pit5L), 3, warn);
  EXPECT_FALSE(r.monthLoaded || r.loadEnabled || r.printEnabled || r.editable);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Uwaga Błąd !");
  EXPECT_EQ(messages[0].text,
            "Brak zapisu w PIT-5L za miesiąc poprzedzający : LUTY\r\rZakończ procedurę i wczytaj poprzedni "
            "miesiąc.\rOdśwież zapisy narastająco od STYCZEŃ do MARZEC\r\rSytuacja taka mogła wystąpić po zmianie "
            "symbolu NIP wspólnika\ri wcześniejszym wykonaniu tej procedury dla poprzedniego NIP-u.");
  EXPECT_FALSE(PitStateOf(PitKind::Pit5L).MonthLoaded);
  // Tab 0 says what to do: the missing month first, then the one wanted.
  EXPECT_EQ(r.hint,
            "Brak zapisu PIT-5L za miesiąc LUTY, od którego liczony jest miesiąc MARZEC.\rZakończ procedurę, w oknie "
            "głównym wybierz miesiąc LUTY i ponownie uruchom PIT-5L (gdy brakuje także wcześniejszych miesięcy: "
            "kolejno od STYCZEŃ), potem MARZEC.");
}

// A month whose month before has no record is refused, and the refusal changes no table: December without
// November leaves the records as they were to the byte (no record of December appears), and so does April in a
// year without any record (the table is made empty, without a record of April).
TEST_F(PitMonthTest, ARefusedMonthLeavesTheRecordsAsTheyWere) {
  for (int m = 1; m <= 10; ++m) addRecord(PitKind::Pit5, m, {{"K1UDZIAL", 50.0}});
  const std::string records = yearFolder + "/" + PitRecordLayout(PitKind::Pit5).fileName;
  const std::string before = sys::readFileBytes(records);
  {
    auto s = open(PitKind::Pit5, 12);
    PitUnitState& u = PitStateOf(PitKind::Pit5);
    const PitLoadResult r = LoadPitMonth(*s, u, 12, warn);
    EXPECT_FALSE(r.monthLoaded || r.printEnabled || r.editable);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.starts_with("Brak zapisu w PIT-5 za miesiąc poprzedzający : LISTOPAD"))
        << messages[0].text;
    EXPECT_EQ(ClosePitWindow(*s, u, warn), 12);
  }
  EXPECT_EQ(sys::readFileBytes(records), before);
  EXPECT_FALSE(hasRecord(PitKind::Pit5, 12));

  messages.clear();
  {
    auto s = open(PitKind::Pit5L, 4);
    PitUnitState& u = PitStateOf(PitKind::Pit5L);
    EXPECT_EQ(s->Pit5T.recordCount(), 0);
    EXPECT_FALSE(LoadPitMonth(*s, u, 4, warn).monthLoaded);
    ClosePitWindow(*s, u, warn);
  }
  EXPECT_FALSE(hasRecord(PitKind::Pit5L, 4));
}

TEST_F(PitMonthTest, ABracketErrorStopsTheRowsAndLeadsToTheFormulaTab) {
  writeLines({{"10-01-00001", "2019-01-05", "200-01", "700", 1000}});
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    messages.clear();
    auto s = open(kind, 1);
    setFormula(*s, "C1", "[OMA700]]OWN200[");
    setFormula(*s, "C2", "[OWN200]");
    const PitLoadResult r = LoadPitMonth(*s, PitStateOf(kind), 1, warn);
    EXPECT_EQ(r.tab, PitVariantOf(kind).formulaTab);
    EXPECT_FALSE(r.printEnabled);
    EXPECT_FALSE(s->evaluation.FormulaError);          // cleared by its message
    EXPECT_EQ(PitStateOf(kind).CompanyRevenue, 1000);  // the term before the error
    EXPECT_EQ(PitStateOf(kind).CompanyCosts, 0);       // row 2 never ran
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Uwaga błąd !");
    EXPECT_EQ(messages[1].caption, "Uwaga błąd !");
    EXPECT_EQ(messages[1].text,
              "-Sprawdź poprawność wpisania formuły.\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji.");
    ClosePitWindow(*s, PitStateOf(kind), warn);
  }
}

// ---- the month lock -----------------------------------------------------------------------------------------

TEST(PitMonthLock, TabChangesPrintAndSave) {
  // Nothing before a month is loaded.
  PitLockState w{3, 3, 3, false, false, false, false};
  EXPECT_FALSE(PitTabChange(w, 1).warning || PitTabChange(w, 1).editable || PitTabChange(w, 1).tab);

  // The grid moved to another month than the one loaded: locked; tab 1 sends the user back with the warning.
  w = {2, 3, 3, true, false, true, true};
  PitLockDecision d = PitTabChange(w, 1);
  EXPECT_EQ(d.editable, false);
  EXPECT_EQ(d.printEnabled, false);
  EXPECT_EQ(d.tab, 0);
  ASSERT_TRUE(d.warning);
  EXPECT_EQ(d.warning->caption, "Uwaga ! ");
  EXPECT_EQ(d.warning->text,
            "Zmiana miesiąca.\rMiesiąc rozliczeniowy wczytany pierwszorazowo : MARZEC\r\rWczytaj dane za wybrany "
            "miesiąc rozliczeniowy : LUTY\rDane za miesiąc : LUTY\rsą niedostępne dla zmian.");
  d = PitTabChange(w, 3);
  EXPECT_EQ(d.editable, false);
  EXPECT_FALSE(d.warning || d.tab);

  // The loaded month, editable: the focus goes to the tab's first box.
  w = {3, 3, 3, true, false, true, true};
  EXPECT_TRUE(PitTabChange(w, 2).focusFirstBox);
  EXPECT_TRUE(PitTabChange(w, 0).focusGrid);
  EXPECT_FALSE(PitTabChange(w, 2).editable);

  // The loaded month is another than the opening one: tab 1 returns only while printing is disabled.
  w = {2, 2, 3, true, false, false, true};
  EXPECT_FALSE(PitTabChange(w, 1).warning);
  w.printEnabled = false;
  EXPECT_TRUE(PitTabChange(w, 1).warning);

  // Printing a row of another month than the loaded one.
  w = {5, 3, 3, true, false, true, true};
  d = PitPrintRequest(w);
  EXPECT_FALSE(d.proceed);
  EXPECT_EQ(d.warning->text, "Zmiana miesiąca.\rWczytaj dane za wybrany miesiąc : MAJ");
  w.rowMonth = 3;
  EXPECT_TRUE(PitPrintRequest(w).proceed);

  // Saving: only the opening month; another month warns unless the opening month was printed.
  EXPECT_TRUE(PitSaveDecision({3, 3, 3, true, false, true, true}).proceed);
  d = PitSaveDecision({2, 2, 3, true, false, false, true});
  EXPECT_FALSE(d.proceed);
  EXPECT_EQ(d.warning->text, "Zmiana miesiąca.\rNie zapisano zmian za miesiąc : MARZEC");
  d = PitSaveDecision({2, 2, 3, true, true, false, true});
  EXPECT_FALSE(d.proceed || d.warning);
}

// ---- saving -------------------------------------------------------------------------------------------------

// The January window saves January and creates February with the carried values and the share.
TEST_F(PitMonthTest, JanuaryCreatesFebruaryWithTheCarriedValues) {
  writeLines({{"10-01-00001", "2019-01-05", "200-01", "700", 20000}});
  auto s = open(PitKind::Pit5, 1);
  setFormula(*s, "C1", "[OMA700]");
  PitUnitState& u = PitStateOf(PitKind::Pit5);
  LoadPitMonth(*s, u, 1, warn);
  s->Pit5T.edit();
  s->Pit5T.setField("D32STRUB", 300.0);
  s->Pit5T.setField("E34UBSPROK", 55.0);  // a value the save derives again
  s->Pit5T.setField("E34UBSPMC", 500.0);
  s->Pit5T.setField("J46PODST", 1000.0);
  s->Pit5T.post();
  EXPECT_TRUE(FillHealthContribution(s->Pit5T));
  EXPECT_EQ(s->Pit5T.field("J46ZDRMC").asFloat(), 77.5);

  EXPECT_TRUE(SavePitMonth(*s, u, warn));
  // Partner's revenue 10000; base 10000 - 300 - 555 = 9145; tax 914.50 - 77.50 = 837 to pay.
  EXPECT_EQ(u.TaxDue, 837);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(stored(PitKind::Pit5, 2, "NRMC").asInteger(), 2);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "K1UDZIAL").asFloat(), 50);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "D32STRUB").asFloat(), 300);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "E34UBSPROK").asFloat(), 555);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "J46ZDRROK").asFloat(), 77.5);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "J52ODPOCZR").asFloat(), 837);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "K1NIP").asString(), kNipPitMonth);
  EXPECT_EQ(stored(PitKind::Pit5, 2, "K1REGON").asString(), "123456785");
  EXPECT_TRUE(stored(PitKind::Pit5, 2, "K1PRZYCH").isNull());
  EXPECT_EQ(stored(PitKind::Pit5, 1, "E34UBSPROK").asFloat(), 55);           // its own value again
  EXPECT_EQ(s->Pit5T.field("FOLDNIPMC").asString(), "FIRMA_1234567890_01");  // the grid back on January

  ClosePitWindow(*s, u, warn);
  db::Dataset back;
  ASSERT_TRUE(LoadParDll(back, paramFolder));
  EXPECT_EQ(back.field("NRMC").asInteger(), 1);
  EXPECT_EQ(back.field("KWOTA").asFloat(), 837);
}

TEST_F(PitMonthTest, DecemberChangesOnlyDecember) {
  for (int m = 1; m <= 11; ++m) addRecord(PitKind::Pit5L, m);
  auto s = open(PitKind::Pit5L, 12);
  PitUnitState& u = PitStateOf(PitKind::Pit5L);
  const PitLoadResult r = LoadPitMonth(*s, u, 12, warn);
  EXPECT_TRUE(r.annualEnabled);
  const int before = s->Pit5T.recordCount();
  EXPECT_TRUE(SavePitMonth(*s, u, warn));
  EXPECT_EQ(s->Pit5T.recordCount(), before);
  EXPECT_FALSE(hasRecord(PitKind::Pit5L, 13));
  ASSERT_EQ(messages.size(), 1u);  // nothing to pay
  EXPECT_EQ(messages[0].text, "Podatek zerowy-DO ZAPŁATY.\r-Sprawdź ustawienia progów podatkowych.");
}

TEST_F(PitMonthTest, AnExistingNextRecordKeepsAllButTheCarriedFields) {
  addRecord(PitKind::Pit5, 4,
            {{"K1UDZIAL", 10.0},
             {"D32STRUB", 1.0},
             {"E34UBSPMC", 123.0},
             {"J46PODST", 900.0},
             {"K1PRZYCH", 777.0},
             {"M1ZRODLO", "Lokal"},
             {"K1REGON", "999"}});
  for (int m = 1; m <= 2; ++m) addRecord(PitKind::Pit5, m);
  addRecord(PitKind::Pit5, 3, {{"D32STRUB", 40.0}, {"E34UBSPROK", 100.0}, {"E34UBSPMC", 20.0}, {"J46ZDRMC", 5.0}});
  auto s = open(PitKind::Pit5, 3);
  PitUnitState& u = PitStateOf(PitKind::Pit5);
  LoadPitMonth(*s, u, 3, warn);
  SavePitMonth(*s, u, warn);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "K1UDZIAL").asFloat(), 50);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "D32STRUB").asFloat(), 40);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "E34UBSPROK").asFloat(), 120);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "J46ZDRROK").asFloat(), 5);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "J52ODPOCZR").asFloat(), 0);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "K1REGON").asString(), "123456785");
  EXPECT_EQ(stored(PitKind::Pit5, 4, "E34UBSPMC").asFloat(), 123);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "J46PODST").asFloat(), 900);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "K1PRZYCH").asFloat(), 777);
  EXPECT_EQ(stored(PitKind::Pit5, 4, "M1ZRODLO").asString(), "Lokal");
}

// Another month loaded and closed: nothing saved, the close warns, KWOTA 0 and NRMC the month loaded last; the
// file holds one record with only those two fields.
TEST_F(PitMonthTest, AnotherMonthLoadedAndClosedSavesNothing) {
  for (int m = 1; m <= 3; ++m) addRecord(PitKind::Pit5, m, {{"E34UBSPMC", 10.0}});
  auto s = open(PitKind::Pit5, 3);
  PitUnitState& u = PitStateOf(PitKind::Pit5);
  LoadPitMonth(*s, u, 2, warn);
  messages.clear();
  EXPECT_EQ(ClosePitWindow(*s, u, warn), 3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Zmiana miesiąca.\rNie zapisano zmian za miesiąc : MARZEC");
  EXPECT_TRUE(stored(PitKind::Pit5, 3, "E34UBSPROK").isNull());
  EXPECT_FALSE(hasRecord(PitKind::Pit5, 4));

  db::Dataset back;
  ASSERT_TRUE(LoadParDll(back, paramFolder));
  EXPECT_EQ(back.recordCount(), 1);
  EXPECT_EQ(back.field("NRMC").asInteger(), 2);
  EXPECT_EQ(back.field("KWOTA").asFloat(), 0);
  int filled = 0;
  for (int i = 0; i < back.fieldCount(); ++i) filled += back.field(i).isNull() ? 0 : 1;
  EXPECT_EQ(filled, 2);
}

// The opening month printed (saved), then another month loaded: the close does not warn and hands back the
// printed month's tax due.
TEST_F(PitMonthTest, PrintedOpeningMonthThenAnotherMonth) {
  writeLines({{"10-01-00001", "2019-01-05", "200-01", "700", 4000}});
  addRecord(PitKind::Pit5, 1);
  auto s = open(PitKind::Pit5, 2);
  setFormula(*s, "C1", "[OMA700]");
  PitUnitState& u = PitStateOf(PitKind::Pit5);
  LoadPitMonth(*s, u, 2, warn);
  ASSERT_TRUE(SavePitMonth(*s, u, warn));
  u.PrintSaved = true;       // what the print command does after its save
  EXPECT_EQ(u.TaxDue, 200);  // 2000 at 10 %
  LoadPitMonth(*s, u, 1, warn);
  messages.clear();
  ClosePitWindow(*s, u, warn);
  EXPECT_TRUE(messages.empty());
  db::Dataset back;
  ASSERT_TRUE(LoadParDll(back, paramFolder));
  EXPECT_EQ(back.field("NRMC").asInteger(), 1);
  EXPECT_EQ(back.field("KWOTA").asFloat(), 200);
}

TEST_F(PitMonthTest, HealthContributionFillsOnlyAZero) {
  auto s = open(PitKind::Pit5, 1);
  s->Pit5T.edit();
  s->Pit5T.setField("J46PODST", 1000.0);
  s->Pit5T.setField("J46ZDRMC", 0.01);
  s->Pit5T.post();
  EXPECT_FALSE(FillHealthContribution(s->Pit5T));
  EXPECT_EQ(stored(PitKind::Pit5, 1, "J46ZDRMC").asFloat(), 0.01);
  s->Pit5T.edit();
  s->Pit5T.setField("J46ZDRMC", 0.0);
  s->Pit5T.post();
  EXPECT_TRUE(FillHealthContribution(s->Pit5T));
  EXPECT_EQ(stored(PitKind::Pit5, 1, "J46ZDRMC").asFloat(), 77.5);
  s->Pit5T.edit();
  s->Pit5T.setField("J46PODST", 333.33);
  s->Pit5T.setField("J46ZDRMC", db::Value());
  s->Pit5T.post();
  EXPECT_TRUE(FillHealthContribution(s->Pit5T));
  EXPECT_EQ(stored(PitKind::Pit5, 1, "J46ZDRMC").asFloat(), 25.83);  // 25.833...
}

// A save that fails between its two records, or at its commit, leaves both records as they were and tells the
// user which table failed; the close then hands back no tax due.
TEST_F(PitMonthTest, AFailedSaveLeavesBothRecordsAsTheyWere) {
  writeLines({{"10-01-00001", "2019-01-05", "200-01", "700", 4000}});
  addRecord(PitKind::Pit5, 2, {{"K1UDZIAL", 5.0}, {"J52ODPOCZR", 1.0}});
  for (int failAt : {0, 1}) {
    messages.clear();
    auto s = open(PitKind::Pit5, 1);
    setFormula(*s, "C1", "[OMA700]");
    PitUnitState& u = PitStateOf(PitKind::Pit5);
    LoadPitMonth(*s, u, 1, warn);
    s->Pit5T.edit();
    s->Pit5T.setField("E34UBSPMC", 10.0);
    s->Pit5T.post();
    bool saved;
    if (failAt == 0) {
      // The second record refuses its carried value.
      s->Pit5T.setValidator(
          "J52ODPOCZR", [](const db::Value&, const db::RecordRef&) { return std::optional<std::string>("odmowa"); });
      saved = SavePitMonth(*s, u, warn);
    } else {
      db::faults::ScopedFault fault(0, db::faults::Fault::DiskFull);
      saved = SavePitMonth(*s, u, warn);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(u.TaxDue, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("Pit5w1W.db"), std::string::npos) << messages[0].text;
    EXPECT_TRUE(stored(PitKind::Pit5, 1, "E34UBSPROK").isNull());
    EXPECT_EQ(stored(PitKind::Pit5, 2, "K1UDZIAL").asFloat(), 5);
    EXPECT_EQ(stored(PitKind::Pit5, 2, "J52ODPOCZR").asFloat(), 1);
    EXPECT_TRUE(stored(PitKind::Pit5, 2, "E34UBSPROK").isNull());
    // The window shows the file as it is.
    EXPECT_EQ(s->Pit5T.field("FOLDNIPMC").asString(), "FIRMA_1234567890_01");
    EXPECT_TRUE(s->Pit5T.field("E34UBSPROK").isNull());
    messages.clear();
    u.MonthLoaded = false;
    ClosePitWindow(*s, u, warn);
    db::Dataset back;
    ASSERT_TRUE(LoadParDll(back, paramFolder));
    EXPECT_EQ(back.field("KWOTA").asFloat(), 0);
  }
}

// A second window of the run starts with no loaded month and no tax due: a window that loads nothing hands back
// nothing of the partner before.
TEST_F(PitMonthTest, ASecondWindowStartsAfresh) {
  writeLines({{"10-01-00001", "2019-01-05", "200-01", "700", 4000}});
  auto s = open(PitKind::Pit5, 1);
  setFormula(*s, "C1", "[OMA700]");
  PitUnitState& u = PitStateOf(PitKind::Pit5);
  LoadPitMonth(*s, u, 1, warn);
  ClosePitWindow(*s, u, warn);
  ASSERT_EQ(u.TaxDue, 200);

  auto second = open(PitKind::Pit5, 1);
  EXPECT_FALSE(u.MonthLoaded);
  EXPECT_EQ(u.TaxDue, 0);
  messages.clear();
  ClosePitWindow(*second, u, warn);
  EXPECT_TRUE(messages.empty());
  db::Dataset back;
  ASSERT_TRUE(LoadParDll(back, paramFolder));
  EXPECT_EQ(back.field("KWOTA").asFloat(), 0);
}

}  // namespace
