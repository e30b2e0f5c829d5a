// The cash report's computation: its rules as tables of cases (the period classes, the sides used, receipts
// against payments, the balances and the report values, the edits' day rules), and the run over a small real
// year: what is brought forward, what makes a movement, what is left out and what is said.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CashReport.h"
#include "StatementsEdge.h"
#include "TempFolder.h"
#include "TurnoverBalance.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

// Checks the cash report on two levels. The first three tests call its small functions directly
// with literal values, from the period class to the correction of typed days. The later ones use a
// fixture that writes document headers and booking lines into table files, runs the whole report
// over them and looks at the movements, sums, warnings and the variables left in qj. Headers and
// lines are linked by the document number. The last test carries a result on into the tables
// behind the window.
TEST(CashReportRules, PeriodClassAndSidesAndReceipts) {
  struct ClassCase {
    const char* dowod;
    const char* docDate;
    char want;
  };
  // Class '0' is the opening balance, '1' a document before the start date and '2' one from that
  // date on. The function is given no end date, so '2' does not prove that a document lies in the
  // range.
  for (const ClassCase& c : std::vector<ClassCase>{
           {"00-00-00000-BO", "2019-03-15", '0'},  // the opening balance whatever its date
           {"00-00-00000-BO", "2019-01-01", '0'},
           {"00-00-00000-bo", "2019-01-01", '1'},  // only that exact number
           {"40-03-00001-KP", "2019-03-04", '1'},  // the day before "od dnia"
           {"40-03-00001-KP", "2019-03-05", '2'},
           {"40-03-00001-KP", "2019-03-31", '2'},
       })
    EXPECT_EQ(CashPeriodClass(c.dowod, c.docDate, "2019-03-05"), c.want) << c.dowod << " " << c.docDate;

  struct SideCase {
    const char* account;
    const char* prefix;
    bool want;
  };
  for (const SideCase& c : std::vector<SideCase>{
           {"100-01", "100", true},
           {"100", "100", true},
           {"1000", "100", true},  // the first three characters only
           {"101-01", "100", false},
           {"10", "100", false},
           {"", "100", false},
           {"130-02", "130", true},
           {"100-01", "130", false},
       })
    EXPECT_EQ(CashSideUsed(c.account, c.prefix), c.want) << c.account << " " << c.prefix;

  EXPECT_TRUE(IsReceipt(50, 0));
  EXPECT_FALSE(IsReceipt(0, 50));
  EXPECT_FALSE(IsReceipt(-50, 0)) << "a reversed receipt counts as a payment";
  EXPECT_TRUE(IsReceipt(0, -50)) << "a reversed payment counts as a receipt";
  EXPECT_FALSE(IsReceipt(0, 0));
}

TEST(CashReportRules, BalancesAndReportValues) {
  // The first four numbers are debit and credit brought forward, then debit and credit of the
  // period. C01 and C02 hold the opening excess on the debit or credit side, C03 and C04 the
  // period's, C05 and C06 the closing one.
  struct Case {
    const char* name;
    double ppoczwn, ppoczma, poddown, poddoma;
    double c01, c02, c03, c04, c05, c06;
    double stanPoprz, stanObecny, sumaWn, sumaMa;
  };
  // Opening and closing balances carry no sign, and each total adds its balance to the period's
  // turnover. In the first case 1000 - 400 = 600 and 600 + 250 - 100 = 750, so the totals are 600
  // + 250 = 850 and 750 + 100 = 850. They part when the close is a credit of 0.01: 100 + 0 = 100
  // against 0.01 + 100.01 = 100.02.
  const std::vector<Case> cases = {
      {"cash in hand throughout", 1000, 400, 250, 100, 600, 0, 150, 0, 750, 0, 600, 750, 850, 850},
      {"payments over receipts", 1000, 400, 50, 200, 600, 0, 0, 150, 450, 0, 600, 450, 650, 650},
      {"credit closing balance", 100, 0, 0, 100.01, 100, 0, 0, 100.01, 0, 0.01, 100, 0.01, 100, 100.02},
      {"credit balance brought forward", 0, 30, 10, 0, 0, 30, 10, 0, 0, 20, 30, 20, 40, 20},
      {"all equal", 500, 500, 20, 20, 0, 0, 0, 0, 0, 0, 0, 0, 20, 20},
      {"half a cent rounds away from zero", 0.005, 0, 0, 0, 0.01, 0, 0, 0, 0.01, 0, 0.01, 0.01, 0.01, 0.01},
      {"nothing at all", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const CashBalances b = ComputeCashBalances(c.ppoczwn, c.ppoczma, c.poddown, c.poddoma);
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(b.C01, c.c01, 1e-9);
    EXPECT_NEAR(b.C02, c.c02, 1e-9);
    EXPECT_NEAR(b.C03, c.c03, 1e-9);
    EXPECT_NEAR(b.C04, c.c04, 1e-9);
    // The closing turnover adds the sums taken at the grosz.
    EXPECT_NEAR(b.CKONCWN, RoundAmount(-2, c.ppoczwn) + RoundAmount(-2, c.poddown), 1e-9);
    EXPECT_NEAR(b.CKONCMA, RoundAmount(-2, c.ppoczma) + RoundAmount(-2, c.poddoma), 1e-9);
    EXPECT_NEAR(b.C05, c.c05, 1e-9);
    EXPECT_NEAR(b.C06, c.c06, 1e-9);
    EXPECT_NEAR(b.StanPoprzWN, c.stanPoprz, 1e-9);
    EXPECT_NEAR(b.StanObecnMA, c.stanObecny, 1e-9);
    EXPECT_NEAR(b.SumaWN, c.sumaWn, 1e-9);
    EXPECT_NEAR(b.SumaMA, c.sumaMa, 1e-9);
  }
  // The question's limit is on the closing credit balance in cents: 0.01 asks, 0.00 does not; a credit excess
  // of 0.009 is a balance of 0.01 and asks, one of 0.004 is 0.00 and does not.
  EXPECT_GT(ComputeCashBalances(0, 0, 0, 0.01).C06, CreditBalanceLimit);
  EXPECT_GT(ComputeCashBalances(0, 0, 0, 0.009).C06, CreditBalanceLimit);
  EXPECT_FALSE(ComputeCashBalances(10, 0, 0, 10.004).C06 > CreditBalanceLimit);
  EXPECT_FALSE(ComputeCashBalances(0, 0, 0, 0).C06 > CreditBalanceLimit);
}

TEST(CashReportRules, CodesAndEdits) {
  ResetProgramState();
  qj.CashAccountPrefix = "100";
  qj.BankAccountPrefix = "131";
  EXPECT_EQ(CashReportPrefix(156, qj.CashAccountPrefix, qj.BankAccountPrefix), "100");
  EXPECT_EQ(CashReportPrefix(157, qj.CashAccountPrefix, qj.BankAccountPrefix), "131");
  EXPECT_EQ(CashReportCaption(156), "Raport KASOWY za wybrany okres");
  EXPECT_EQ(CashReportCaption(157), "Wyciąg BANKOWY za wybrany okres");
  EXPECT_EQ(CashReportTitle(156, "12/2019"), "RAPORT  KASOWY  nr 12/2019");
  EXPECT_EQ(CashReportTitle(157, "<.....>"), "WYCIĄG  BANKOWY  nr <.....>");
  EXPECT_EQ(CashReportNumber(156), "156");
  EXPECT_EQ(CashReportNumber(157), "157");

  // Blanks are dropped. When nothing stands before the dash the prefix is put there, so " - "
  // becomes "100-", while "100- 01" already has its own and becomes "100-01". Empty text stays
  // empty and gets no prefix.
  EXPECT_EQ(CashAccountFromEdit(" - ", "100"), "100-");
  EXPECT_EQ(CashAccountFromEdit("100- 01", "100"), "100-01");
  EXPECT_EQ(CashAccountFromEdit("", "100"), "");

  EXPECT_EQ(PadDay("5"), "05");
  EXPECT_EQ(PadDay("15"), "15");
  EXPECT_EQ(PadDay(""), "");

  struct LastDay {
    const char* day;
    const char* month;
    const char* year;
    const char* want;
  };
  // The day is cut back to the length of its month, so 31 in April becomes 30. A day that fits is
  // kept, though still padded to two digits: "7" gives "07".
  for (const LastDay& c : std::vector<LastDay>{
           {"31", "04", "2019", "30"},
           {"31", "02", "2028", "29"},  // a leap year past the old list
           {"30", "02", "2100", "28"},  // divisible by 100, not by 400
           {"29", "02", "2000", "29"},
           {"29", "02", "2019", "28"},
           {"7", "04", "2019", "07"},
           {"31", "12", "2019", "31"},
           {"30", "04", "2019", "30"},
       })
    EXPECT_EQ(CorrectLastDay(c.day, c.month, c.year), c.want) << c.day << " " << c.month << "." << c.year;
}

// A small year on real table files.
class CashReportRun : public testing::Test {
 protected:
  // Both tables are created empty and a test adds what it needs. The program state is reset
  // because a run leaves values in qj that a later test would otherwise find.
  void SetUp() override {
    ResetProgramState();
    folder = dir.path() + "/FIRMA/2019";
    std::filesystem::create_directories(folder);
    for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj()}) {
      db::Table t(folder, def->fileName);
      t.create(*def);
    }
  }

  // Opens and releases the table within one call, so the row is posted before the report opens the
  // files itself. A ksiegn of 0 marks the document as not posted, and the report then ignores it.
  void header(const char* dowod, const char* datad, int ksiegn = 1) {
    db::Table h(folder, "Rejestrqj.db");
    h.open();
    h.append();
    h.setField("NRLP", ++nrlp);
    h.setField("DOWOD", dowod);
    h.setField("DATAD", datad);
    h.setField("KSIEGN", ksiegn);
    h.post();
  }
  // k1 is the debit account and may be empty, k2 the credit account. The date is the line's own
  // and can differ from the header's. No header is looked up, which lets a test write a line whose
  // document has none.
  void line(const char* dowod, int lp, const char* data, const char* k1, const char* k2, double kwota,
            const char* opis = "") {
    db::Table n(folder, "Notyqj.db");
    n.open();
    n.append();
    n.setField("IDNOTY", ++idnoty);
    n.setField("DOWOD", dowod);
    n.setField("LP", lp);
    n.setField("DATA", data);
    n.setField("KONTO1", k1);
    n.setField("KONTO2", k2);
    n.setField("KWOTA", kwota);
    n.setField("OPIS", opis);
    n.post();
  }

  // Warnings of an earlier run are cleared, so after a second run in one test messages holds that
  // run's alone. The working variables come back in the result and are handed on by the call
  // below, before a test looks at qj.
  CashReportResult run(const std::string& account, const std::string& from = "2019-03-01",
                       const std::string& to = "2019-03-31", const std::string& prefix = "100") {
    messages.clear();
    CashReportPrompts prompts;
    prompts.warning = [this](const std::string& c, const std::string& t) { messages.emplace_back(c, t); };
    CashReportResult result = RunCashReport({folder, "2019", prefix, account, from, to}, prompts);
    LeaveCashReportVariables(result.variables);  // as the window leaves them
    return result;
  }

  TempFolder dir;
  std::string folder;
  int nrlp = 0, idnoty = 0;
  std::vector<std::pair<std::string, std::string>> messages;
};

TEST_F(CashReportRun, AReceiptFromASupplierAccountIsOneRow) {
  header("40-03-00001-KP", "2019-03-12");
  line("40-03-00001-KP", 1, "2019-03-12", "100-01", "201-01", 50, "Zwrot zaliczki Łukasz");
  const CashReportResult r = run("100-");
  ASSERT_EQ(r.movements.size(), 1u);
  const CashMovement& m = r.movements[0];
  // The key is the account, an underscore and the period class: 100-01 in class '2' gives
  // 100-01_2.
  EXPECT_EQ(m.DKONTOKOD, "100-01_2");
  EXPECT_EQ(m.DKONTO, "100-01");
  EXPECT_EQ(m.DKWOTAWN, 50);
  EXPECT_EQ(m.DKWOTAMA, 0);
  EXPECT_EQ(m.DDOWOD, "40-03-00001-KP");
  EXPECT_EQ(m.DDATA, "2019-03-12");
  EXPECT_EQ(m.DUWAGI1, "Zwrot zaliczki Łukasz");
  EXPECT_EQ(r.KP, 1);
  EXPECT_EQ(r.KW, 0);
  EXPECT_EQ(r.PODDOWN, 50);
  EXPECT_EQ(r.PODDOMA, 0);
  EXPECT_FALSE(r.noData);
  EXPECT_TRUE(messages.empty());
}

TEST_F(CashReportRun, EverySideOnThePrefixIsUsedWhateverAccountWasTyped) {
  header("40-03-00001-KP", "2019-03-20");
  // Read because its credit account matches 100-01. Once it is read, both accounts begin with 100,
  // so the one line yields a debit and a credit movement of 300, the first counted as a receipt
  // and the second as a payment.
  line("40-03-00001-KP", 1, "2019-03-20", "100-02", "100-01", 300, "Przeniesienie do kasy 2");
  // Neither side lies from 100-01 to 100-01999: the line is not read.
  line("40-03-00001-KP", 2, "2019-03-20", "100-02", "201-01", 7, "Inna kasa");
  const CashReportResult r = run("100-01");
  ASSERT_EQ(r.movements.size(), 2u);
  EXPECT_EQ(r.movements[0].DKONTO, "100-02");
  EXPECT_EQ(r.movements[0].DKWOTAWN, 300);
  EXPECT_EQ(r.movements[1].DKONTO, "100-01");
  EXPECT_EQ(r.movements[1].DKWOTAMA, 300);
  EXPECT_EQ(r.KP, 1);
  EXPECT_EQ(r.KW, 1);
  EXPECT_EQ(r.PODDOWN, 300);
  EXPECT_EQ(r.PODDOMA, 300);

  // With the bank's prefix the same line has no side of the report, although it was read.
  const CashReportResult bank = run("100-01", "2019-03-01", "2019-03-31", "130");
  EXPECT_TRUE(bank.movements.empty());
  EXPECT_TRUE(bank.noData);
}

TEST_F(CashReportRun, BroughtForwardMovementsAndWhatIsLeftOut) {
  header("00-00-00000-BO", "2019-01-01");
  line("00-00-00000-BO", 1, "2019-01-01", "100-01", "800-01", 1000, "bilans otwarcia");
  header("40-02-00001-KW", "2019-02-10");
  line("40-02-00001-KW", 1, "2019-02-10", "401-01", "100-01", 120, "Materiały");
  header("40-03-00002-KP", "2019-03-04");  // the day before "od dnia": brought forward
  line("40-03-00002-KP", 1, "2019-03-04", "100-01", "700-01", 30, "Sprzedaż");
  header("40-03-00003-KW", "2019-03-18");
  line("40-03-00003-KW", 1, "2019-03-18", "201-01", "100-01", 45.5, "Zapłata FZ 7/03");
  header("40-03-00004-KP", "2019-03-06");
  line("40-03-00004-KP", 1, "2019-03-06", "100-01", "200-01", 80, "Wpłata odbiorcy");
  line("40-03-00004-KP", 2, "2019-03-06", "", "100-01", -5, "Korekta");  // credit side only
  header("40-03-00005-KP", "2019-03-07", 0);                             // not posted: ignored entirely
  line("40-03-00005-KP", 1, "2019-03-07", "100-01", "700-01", 999, "Niezaksięgowany");
  header("40-03-00006-KW", "2019-03-25");  // after "do dnia"
  line("40-03-00006-KW", 1, "2019-03-25", "401-01", "100-01", 17, "Po okresie");
  header("40-03-00007-KP", "2019-03-09");  // the header counts: a line dated later still belongs to the 9th
  line("40-03-00007-KP", 1, "2019-03-20", "100-01", "700-01", 12, "Data nagłówka");

  const CashReportResult r = run("100-", "2019-03-05", "2019-03-20");
  // The opening debit is 1000 from the opening balance plus 30 from 4 March, and the opening
  // credit is 120 from February. In the range the debit is 80 + 12 = 92 and the credit 45.5 - 5 =
  // 40.5.
  EXPECT_DOUBLE_EQ(r.PPOCZWN, 1030);
  EXPECT_DOUBLE_EQ(r.PPOCZMA, 120);
  EXPECT_DOUBLE_EQ(r.PODDOWN, 92);
  EXPECT_DOUBLE_EQ(r.PODDOMA, 40.5);
  EXPECT_EQ(r.KP, 3) << "80, 12 and the reversed payment of -5";
  EXPECT_EQ(r.KW, 1);
  std::vector<std::string> order;
  for (const CashMovement& m : r.movements) order.push_back(m.DDATA + " " + m.DDOWOD + " " + m.DKONTOKOD);
  // The rows come out by date although the payment of the 18th was written before the receipt of
  // the 6th. The two equal entries are the two lines of 40-03-00004-KP, the receipt of 80 and the
  // reversal of -5.
  EXPECT_EQ(order,
            (std::vector<std::string>{"2019-03-06 40-03-00004-KP 100-01_2", "2019-03-06 40-03-00004-KP 100-01_2",
                                      "2019-03-09 40-03-00007-KP 100-01_2", "2019-03-18 40-03-00003-KW 100-01_2"}));
  EXPECT_TRUE(messages.empty());
  // The working variables: the last line walked (in document order), the last document found, the last side.
  EXPECT_EQ(qj.DocNumber, "40-03-00007-KP");
  EXPECT_EQ(qj.DescriptionText, "Data nagłówka");
  EXPECT_EQ(qj.DocDate, "2019-03-09");
  EXPECT_EQ(qj.LinkedDocNumber, "40-03-00007-KP");
  // The last side looked at is the credit account 700-01, which is kept even though it is not on
  // the prefix and made no movement. VatDate is the line's own date, whereas DocDate above is the
  // header's.
  EXPECT_EQ(qj.FormulaTermPrefix, "700-01");
  EXPECT_EQ(qj.VatDate, "2019-03-20");

  // "od dnia" after "do dnia": no movement, everything up to "do dnia" brought forward.
  const CashReportResult reversed = run("100-", "2019-03-21", "2019-03-20");
  EXPECT_TRUE(reversed.movements.empty());
  EXPECT_TRUE(reversed.noData);
  EXPECT_DOUBLE_EQ(reversed.PPOCZWN, 1030 + 92);
  EXPECT_DOUBLE_EQ(reversed.PPOCZMA, 120 + 40.5);
}

TEST_F(CashReportRun, LinesWithoutAHeaderAreSaidOncePerLineAndLeftOut) {
  header("40-03-00001-KP", "2019-03-12");
  line("40-03-00001-KP", 1, "2019-03-12", "100-01", "201-01", 50);
  line("40-03-00009-KW", 1, "2019-03-14", "201-01", "100-01", 20);
  line("40-03-00009-KW", 2, "2019-03-14", "202-01", "100-01", 30);
  line("40-03-00009-KW", 3, "2019-03-14", "202-01", "100-01", 0.004);  // too small to be said
  // A header found without regard to case.
  header("40-03-00010-kp", "2019-03-15");
  line("40-03-00010-KP", 1, "2019-03-15", "100-01", "201-01", 5);

  const CashReportResult r = run("100-");
  // Two unmatched lines give two warnings apiece, a message and then an explanation, hence the
  // steps of two below. Sharing a document number does not merge them.
  ASSERT_EQ(messages.size(), 4u);
  for (std::size_t i = 0; i < messages.size(); i += 2) {
    EXPECT_EQ(messages[i], std::make_pair(std::string("Uwaga BŁĄD !"), MissingHeaderMessage("40-03-00009-KW")));
    EXPECT_EQ(messages[i + 1], std::make_pair(std::string("Uwaga BŁĄD !"), MissingHeaderExplanation("40-03-00009-KW")));
  }
  EXPECT_NE(MissingHeaderMessage("X").find("W dzienniku brak nagłówka dowodu :X"), std::string::npos);
  ASSERT_EQ(r.movements.size(), 2u);
  EXPECT_DOUBLE_EQ(r.PODDOWN, 55);
  EXPECT_DOUBLE_EQ(r.PODDOMA, 0);
  // The number is left as the line spells it, with KP, not as the header stores it, with kp.
  EXPECT_EQ(qj.DocNumber, "40-03-00010-KP");
  EXPECT_EQ(qj.DocDate, "2019-03-15");
}

TEST_F(CashReportRun, WithoutAHeaderInTheRangeNoLineIsRead) {
  header("40-04-00001-KP", "2019-04-02");  // after the range end
  line("40-03-00001-KP", 1, "2019-03-12", "100-01", "201-01", 50);
  // Set beforehand to show that a run which reads no line leaves the variable as it was. The line
  // has no header, yet unlike in the previous test it causes no warning, because no header lies in
  // the range.
  qj.DocDate = "2019-06-15";
  const CashReportResult r = run("100-");
  EXPECT_TRUE(messages.empty()) << "the line is not even read";
  EXPECT_TRUE(r.noData);
  EXPECT_EQ(r.PPOCZWN + r.PPOCZMA + r.PODDOWN + r.PODDOMA, 0);
  EXPECT_EQ(qj.DocDate, "2019-06-15");
}

TEST_F(CashReportRun, RangeSumsThatCancelCountAsNoData) {
  header("40-03-00001-KP", "2019-03-12");
  line("40-03-00001-KP", 1, "2019-03-12", "100-01", "201-01", 50);
  line("40-03-00001-KP", 2, "2019-03-12", "100-01", "201-01", -50);
  const CashReportResult r = run("100-");
  // noData follows from the sums and not from the number of rows: 50 - 50 = 0 counts as no data
  // although two movements exist, so it does not mean an empty list.
  EXPECT_EQ(r.movements.size(), 2u);
  EXPECT_TRUE(r.noData);
}

TEST_F(CashReportRun, TheWindowTablesHoldTheRunAndItsBalances) {
  FixedEnvironment env(2019, 6, 15);
  header("00-00-00000-BO", "2019-01-01");
  line("00-00-00000-BO", 1, "2019-01-01", "100-01", "800-01", 100);
  header("40-03-00001-KW", "2019-03-12");
  line("40-03-00001-KW", 1, "2019-03-12", "401-01", "100-01", 100.01, std::string(60, 'x').c_str());
  const CashReportResult r = run("100-");
  db::Dataset detail, sums;
  CreateCashDetailTable(detail);
  FillCashDetailTable(detail, r.movements);
  CreateCashSummaryTable(sums);
  SetCashSums(sums, r);
  ASSERT_EQ(detail.recordCount(), 1);
  EXPECT_EQ(detail.field("DUWAGI1").asString(), std::string(50, 'x'));
  EXPECT_EQ(detail.field("DKONTOKOD").asString(), "100-01_2");
  // Shown with a decimal comma and two places. The close is 100 - 100.01 = -0.01, so 0,01 stands
  // in the credit column C06 and the debit column C05 shows 0,00.
  EXPECT_EQ(sums.displayText("PPOCZWN"), "100,00");
  EXPECT_EQ(sums.displayText("C01"), "100,00");
  EXPECT_EQ(sums.displayText("C04"), "100,01");
  EXPECT_EQ(sums.displayText("CKONCMA"), "100,01");
  EXPECT_EQ(sums.displayText("C06"), "0,01");
  EXPECT_EQ(sums.displayText("C05"), "0,00");
}

}  // namespace
