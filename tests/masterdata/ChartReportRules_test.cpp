// The rules behind the chart's printouts without its window: the last month of a fiscal year and its message,
// the period of the balance confirmations, the balance split, the filters, the printouts' titles, and the
// collection of the confirmations into a real Potwsald.db from a real chart and contractor table.
#include "ChartReportRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "db/dataset.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

using db::Value;
using Rows = std::vector<std::string>;

// A calendar year accepts 12 and also 13. Otherwise the last month is the one before the start, 7
// - 1 = 6 or 4 - 1 = 3, and 13 is refused.
TEST(BalanceConfirmationRules, RunsOnlyInTheLastMonthOfTheFiscalYear) {
  const struct {
    bool calendar;
    int start, month;
    bool runs;
  } cases[] = {{true, 1, 12, true}, {true, 1, 13, true},  {true, 1, 11, false},  {true, 1, 1, false},
               {false, 7, 6, true}, {false, 7, 7, false}, {false, 7, 12, false}, {false, 7, 13, false},
               {false, 4, 3, true}, {false, 4, 12, false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsLastMonthOfFiscalYear(c.calendar, c.start, c.month), c.runs)
        << "calendar " << c.calendar << ", start " << c.start << ", month " << c.month;
}

// The expected text is put together from a fixed head and tail, so the cases differ only in the
// month name between them.
TEST(BalanceConfirmationRules, WrongMonthMessageNamesTheLastMonth) {
  const std::string tail = " 2019\r- Plan kont <F4> \r- Drukuj -> Potwierdzenie Sald - po Aktualizacji";
  const std::string head =
      "Wczytano inny miesiąc niż ostatni w okresie rozliczeniowym.\r\rProcedura wymaga aktualizacji stanów kont na "
      "koniec roku.\r\r- Wczytaj miesiąc ";
  EXPECT_EQ(WrongMonthText(true, 1, "2019"), head + "GRUDZIEŃ" + tail);
  // A fiscal year from July ends in June: MonthNames[6].
  EXPECT_EQ(WrongMonthText(false, 7, "2019"), head + std::string(MonthNames[6]) + tail);
  // Pins the table's indexing: entry 6 is June, so a month number is used as the index without
  // subtracting one.
  EXPECT_EQ(MonthNames[6], "CZERWIEC");
  // A start month the parameters cannot hold names no month rather than reading past the table.
  EXPECT_EQ(WrongMonthText(false, 0, "2019"), head + tail);
}

// The arguments are the calendar flag, the year, the first day of the fiscal year and the loaded
// month. A calendar year needs only the year: here the first day is empty and the month is 13.
TEST(BalanceConfirmationRules, PeriodOfTheFiscalYear) {
  const ConfirmationRange calendar = BalanceConfirmationRange(true, "2019", "", 13);
  EXPECT_EQ(calendar.DateFrom, "2019-01-01");
  EXPECT_EQ(calendar.DateTo, "2019-12-31");
  EXPECT_EQ(calendar.DaysInMonthText, "31");
  EXPECT_FALSE(calendar.WorkMonthText) << "a calendar year leaves the loaded month alone";

  // A fiscal year from July.
  const ConfirmationRange july = BalanceConfirmationRange(false, "2019", "2018-07-01", 6);
  EXPECT_EQ(july.DateFrom, "2018-07-01");
  // The end is the last day of the loaded month in the given year: month 6 of 2019 gives 30 days,
  // and the month comes back as two digits, "06".
  EXPECT_EQ(july.DateTo, "2019-06-30");
  EXPECT_EQ(july.WorkMonthText, "06");
  EXPECT_EQ(july.DaysInMonthText, "30");

  // A fiscal year from March 2020 ends on the leap day.
  const ConfirmationRange march = BalanceConfirmationRange(false, "2020", "2019-03-01", 2);
  EXPECT_EQ(march.DateFrom, "2019-03-01");
  // February 2020 has 29 days, so a fixed 28 would fail here.
  EXPECT_EQ(march.DateTo, "2020-02-29");
}

TEST(BalanceConfirmationRules, BalanceLiesOnOneSide) {
  const struct {
    double wn, ma, saldown, saldoma;
  } cases[] = {{1000, 1000, 0, 0}, {0, 250, 0, 250}, {1234.565, 0, 1234.57, 0},          {100, 350.25, 0, 250.25},
               {0.004, 0, 0, 0},   {0, 0.004, 0, 0}, {21474836.48, 0.01, 21474836.47, 0}};
  for (const auto& c : cases) {
    const ConfirmationBalance b = SplitConfirmationBalance(c.wn, c.ma);
    EXPECT_DOUBLE_EQ(b.saldown, c.saldown) << c.wn << " / " << c.ma;
    EXPECT_DOUBLE_EQ(b.saldoma, c.saldoma) << c.wn << " / " << c.ma;
  }
}

// The upper bound takes in the account 200 and its "200-..." analytics but stops before 201. With
// false, an account also needs a total other than zero on at least one side.
TEST(BalanceConfirmationRules, FiltersAndTitles) {
  EXPECT_EQ(ReceivablesFilter("200", true), "[SYMBOL] >= '200' and [SYMBOL] <= '200-ZZZZZZZZZZ'");
  EXPECT_EQ(ReceivablesFilter("200", false),
            "([SYMBOL] >= '200') and ([SYMBOL] <= '200-ZZZZZZZZZZ') and (([Stanwn] <> '0') or ([Stanma] <> '0'))");
  // A prefix is a literal, whatever it holds.
  EXPECT_EQ(ReceivablesFilter("2'0", true), "[SYMBOL] >= '2''0' and [SYMBOL] <= '2''0-ZZZZZZZZZZ'");

  // The first argument selects the title, and a number without one gives nullopt. Only the title
  // for 180 names the month.
  EXPECT_EQ(ChartReportTitle(180, 12, "2019"), "LISTA  KONT - STANY  BIEŻĄCE  za miesiąc GRUDZIEŃ 2019 r.");
  EXPECT_EQ(ChartReportTitle(185, 12, "2019"), "PLAN  KONT  za 2019 r.");
  EXPECT_EQ(ChartReportTitle(186, 12, "2019"), "LISTA KONT  SYNTETYCZNYCH   za 2019 r.");
  EXPECT_EQ(ChartReportTitle(190, 12, "2019"), "POTWIERDZENIE SALD na dzień: 2019 r.");
  EXPECT_EQ(ChartReportTitle(150, 12, "2019"), std::nullopt);
  // Without a flat number the line keeps the space after the house number; with one, "/12" follows
  // that space.
  EXPECT_EQ(AddresseeAddress("00-950", "Warszawa", "Długa", "5", ""), "00-950 Warszawa Długa 5 ");
  EXPECT_EQ(AddresseeAddress("00-950", "Warszawa", "Długa", "5", "12"), "00-950 Warszawa Długa 5 /12");
}

// A chart and a contractor table of a few rows, and the work table in the same folder.
class Confirmations : public testing::Test {
 protected:
  struct Account {
    const char* symbol;
    const char* name;
    double wn, ma;
  };
  struct Contractor {
    const char *symbol, *account, *name, *kod, *miasto, *ulica, *nrdom, *nrlok, *nip;
  };

  // Creates the three files empty. The rows come from load(), so each test decides what the chart
  // and the contractor table hold.
  Confirmations() {
    ResetProgramState();
    chartTable.setLocation(folder.path(), "Kontaqj.db");
    chartTable.create(qjTables::Kontaqj());
    contractorTable.setLocation(folder.path(), "Klienciqj.db");
    contractorTable.create(qjTables::Klienciqj());
    potwsald.setLocation(folder.path(), std::string(PotwsaldFileName));
    potwsald.create(PotwsaldDef());
  }
  // The datasets are closed before potwsald and before the files are checked, so nothing is still
  // reading them.
  ~Confirmations() override {
    chart.close();
    contractors.close();
    potwsald.close();
    for (const char* file : {"Kontaqj.db", "Klienciqj.db", "Potwsald.db"})
      EXPECT_EQ(dbtest::integrity(folder.file(file)), "ok") << file;
  }

  // Has to run before collect(): it fills both files, closes the tables, opens the cached datasets
  // over them and leaves potwsald open in "Kontox" order. An empty list of contractors is allowed.
  void load(const std::vector<Account>& accounts, const std::vector<Contractor>& people) {
    chartTable.open("");
    for (const Account& a : accounts) {
      chartTable.append();
      chartTable.setField("SYMBOL", Value(a.symbol));
      chartTable.setField("NAZWA", Value(a.name));
      chartTable.setField("STANWN", Value(a.wn));
      chartTable.setField("STANMA", Value(a.ma));
      chartTable.post();
    }
    chartTable.close();
    contractorTable.open("");
    for (const Contractor& c : people) {
      contractorTable.append();
      const std::pair<const char*, const char*> fields[] = {
          {"SYMBOLKL", c.symbol}, {"KONTODBIO", c.account}, {"NAZWA1", c.name}, {"KOD", c.kod}, {"MIASTO", c.miasto},
          {"ULICA", c.ulica},     {"NRDOM", c.nrdom},       {"NRLOK", c.nrlok}, {"NIP", c.nip}};
      for (const auto& [field, value] : fields) contractorTable.setField(field, Value(value));
      contractorTable.post();
    }
    contractorTable.close();
    chart.setProvider(chartTable);
    chart.open();
    contractors.setProvider(contractorTable);
    contractors.open();
    potwsald.open("Kontox");
  }

  // Collects over the chart filtered for the receivables prefix "200"; the accounts warned about in `warned`.
  int collect(bool allAccounts) {
    chart.setFilter(ReceivablesFilter("200", allAccounts));
    chart.setFiltered(true);
    last = CollectBalanceConfirmations(chart, contractors, potwsald,
                                       [this](const std::string& symbol) { warned.push_back(symbol); });
    return last.written;
  }

  // Reads the file itself with SQL, not the open table. ID order is the order in which the rows
  // were written, and a row without an addressee shows NULL in the last three columns.
  Rows written() {
    return dbtest::rows(
        folder.file("Potwsald.db"),
        "SELECT Konto, Nazwakta, Saldown, Saldoma, Nazwa, Adres, Nipadresata FROM Potwsald ORDER BY ID");
  }

  // Declared first so that it is destroyed last, after the tables and datasets whose files it
  // holds.
  TempFolder folder;
  db::Table chartTable, contractorTable, potwsald;
  db::Dataset chart, contractors;
  std::vector<std::string> warned;
  ConfirmationRun last;
};

// Three of the six accounts get a row. 100- and 201-01 lie outside the prefix and 200-04 has no
// totals, while 200-03 stays in with 1000 on both sides, because the filter looks at the totals
// and not at the balance. For 200-02, 100 against 350 leaves 250 on Saldoma.
TEST_F(Confirmations, OneRowPerAccountWithTheFirstContractorAsAddressee) {
  load({{"100-", "KASA", 500, 0},
        {"200-01", "ODBIORCA PIERWSZY", 1234.5, 0},
        {"200-02", "ODBIORCA DRUGI", 100, 350},
        {"200-03", "ODBIORCA ROZLICZONY", 1000, 1000},
        {"200-04", "ODBIORCA BEZ OBROTÓW", 0, 0},
        {"201-01", "DOSTAWCA", 0, 99}},
       {{"ALFA-", "200-01", "Alfa Sp. z o.o.", "00-950", "Warszawa", "Długa", "5", "12", "5260001246"},
        {"BETA-", "200-02", "Beta S.A.", "30-001", "Kraków", "Rynek", "1", "", "6760001111"},
        // A second contractor naming 200-01: the first one (in symbol order) is the addressee.
        {"OMEGA", "200-01", "Omega", "99-999", "Łódź", "Zielona", "9", "", "7250000000"}});
  EXPECT_EQ(collect(false), 3);
  EXPECT_EQ(written(),
            (Rows{"200-01|ODBIORCA PIERWSZY|1234.5|0.0|Alfa Sp. z o.o.|00-950 Warszawa Długa 5 /12|5260001246",
                  "200-02|ODBIORCA DRUGI|0.0|250.0|Beta S.A.|30-001 Kraków Rynek 1 |6760001111",
                  "200-03|ODBIORCA ROZLICZONY|0.0|0.0|NULL|NULL|NULL"}));
  // One warning for the account no contractor names; the letter is written without an addressee.
  EXPECT_EQ(warned, Rows{"200-03"});
  // The run also reports the last account handled. Its NIP is empty, so the one of the previous
  // account was not carried over.
  EXPECT_EQ(last.AccountSymbol, "200-03");
  EXPECT_EQ(last.ContractorNip, "");
}

// Two runs over the same data: the first leaves both accounts out, the second takes them. warned
// lists each account once, so the first run gave no warning.
TEST_F(Confirmations, UnderYesAccountsWithoutTotalsGetARowToo) {
  load({{"200-04", "ODBIORCA BEZ OBROTÓW", 0, 0}, {"200-05", "ODBIORCA", 0, 0}}, {});
  EXPECT_EQ(collect(false), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(collect(true), 2);
  EXPECT_EQ(written(),
            (Rows{"200-04|ODBIORCA BEZ OBROTÓW|0.0|0.0|NULL|NULL|NULL", "200-05|ODBIORCA|0.0|0.0|NULL|NULL|NULL"}));
  EXPECT_EQ(warned, (Rows{"200-04", "200-05"}));
}

// The accounts are loaded as C, B, A, so the expected order cannot come from the order of loading.
TEST_F(Confirmations, WorkTableIsReadInKontoxOrderAndCutsLongTexts) {
  const std::string longName(80, 'N');
  load({{"200-C", "C", 30, 0}, {"200-B", longName.c_str(), 10, 0}, {"200-A", "A", 20, 0}},
       {{"KLIENT", "200-a", "Klient", "", "", "", "", "", ""}});
  EXPECT_EQ(collect(true), 3);
  // The contractor's account matches without regard to case.
  EXPECT_EQ(warned, (Rows{"200-B", "200-C"}));
  // The name was 80 characters long and is stored with 50, without an error.
  EXPECT_EQ(dbtest::rows(folder.file("Potwsald.db"), "SELECT length(Nazwakta) FROM Potwsald WHERE Konto = '200-B'"),
            Rows{"50"});
  std::vector<std::string> order;
  // Closed and opened again, so the rows are read back from the start through the "Kontox" index.
  potwsald.close();
  potwsald.open("Kontox");
  for (potwsald.first(); !potwsald.eof(); potwsald.next()) order.push_back(potwsald.field("Konto").asString());
  EXPECT_EQ(order, (Rows{"200-A", "200-B", "200-C"}));
  // The IDs follow the same order, so the rows were already written by account symbol.
  EXPECT_EQ(dbtest::rows(folder.file("Potwsald.db"), "SELECT Konto FROM Potwsald ORDER BY ID"),
            (Rows{"200-A", "200-B", "200-C"}));
}

}  // namespace
