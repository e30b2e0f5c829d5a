// The chart's rules without its window: the deletion limit, the red amounts, a new analytic account entering the
// cached chart over a real Kontaqj.db, and the words of a saved name reaching a real Dopisz.db.
#include "ChartOfAccounts.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "db/dataset.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

TEST(ChartRules, AccountDeletableOnlyBelowOneTenthOfACent) {
  const struct {
    double wn, ma;
    bool deletable;
  } cases[] = {{0, 0, true},
               {0.0004, 0.0005, true},
               {0.0006, 0.0005, false},
               {-0.0006, 0.0003, true},
               {-0.0006, 0.0005, false},
               {100, 100, false},
               {0, -0.01, false}};
  for (const auto& c : cases) EXPECT_EQ(AccountDeletable(c.wn, c.ma), c.deletable) << c.wn << " " << c.ma;
}

TEST(ChartRules, AmountsInRed) {
  EXPECT_TRUE(ChartAmountInRed(db::Value()));
  EXPECT_TRUE(ChartAmountInRed(db::Value(0.0)));
  EXPECT_TRUE(ChartAmountInRed(db::Value(-12.5)));
  EXPECT_TRUE(ChartAmountInRed(db::Value(0.00005)));
  EXPECT_FALSE(ChartAmountInRed(db::Value(0.0001)));
  EXPECT_FALSE(ChartAmountInRed(db::Value(1250.0)));
}

// The texts are compared exactly, with their doubled and trailing spaces; \r is the line break
// inside a message.
TEST(ChartRules, CaptionAndMessages) {
  EXPECT_EQ(ChartCaption("  brovik  QJ1 19.11 ", "2019", "FIRMA"),
            "  brovik  QJ1 19.11    - Lista KONT    rok 2019   dla FIRMA");
  EXPECT_EQ(DeleteAccountQuestion("KASA", "100-"),
            "Nazwa : KASA\rSymbol: 100-\r\r Czy chcesz skasować wybraną pozycję ?");
  EXPECT_EQ(DeleteRefusedText("10-03-00001", "2019-03-05"),
            "Kasowanie anulowane.\rProgram pozwala usunąć tylko pozycję o stanie zerowym.\rIstnieją zapisy w "
            "rejestrach na wybranym koncie.\r\rOstatni zapis - dowód : 10-03-00001    z dnia : 2019-03-05   ");
  EXPECT_EQ(SyntheticExistsText("201"), " Pozycja o symbolu » 201« już istnieje.");
}

// The rows are posted straight into the file through chartTable, which is closed before the cached
// dataset opens over it. The folder is declared first and so destroyed last, after the tables and
// datasets that use it.
class ChartTables : public testing::Test {
 protected:
  ChartTables() {
    ResetProgramState();
    chartTable.setLocation(folder.path(), "Kontaqj.db");
    chartTable.create(qjTables::Kontaqj());
    chartTable.open("");
    for (const char* symbol : {"100-", "201-AB", "202-"}) {
      chartTable.append();
      chartTable.setField("SYMBOL", db::Value(symbol));
      chartTable.setField("NAZWA", db::Value("KONTO"));
      chartTable.post();
    }
    chartTable.close();
    chart.setProvider(chartTable);
    chart.open();
    phraseTable.setLocation(folder.path(), "Dopisz.db");
    phraseTable.create(qjTables::Dopisz());
    phrases.setProvider(phraseTable);
    phrases.open();
  }
  // The datasets are closed first, so the integrity check sees the files as the test leaves them.
  ~ChartTables() override {
    chart.close();
    phrases.close();
    EXPECT_EQ(dbtest::integrity(folder.file("Kontaqj.db")), "ok");
    EXPECT_EQ(dbtest::integrity(folder.file("Dopisz.db")), "ok");
  }
  std::vector<std::string> rows(const char* file, const char* sql) { return dbtest::rows(folder.file(file), sql); }

  TempFolder folder;
  db::Table chartTable, phraseTable;
  db::Dataset chart, phrases;
};

// The filter hides 201-AB at the start. The routine has to drop it, find the account without
// regard to case, stand on it and return false; a change count of 0 shows that no row was added.
TEST_F(ChartTables, ExistingAccountIsFocusedNotAddedAgain) {
  chart.setFilter("[SYMBOL] = '100*'");
  chart.setFiltered(true);
  EXPECT_FALSE(AddAnalyticAccount(chart, "201-ab", "NOWE"));
  EXPECT_FALSE(chart.filtered());
  EXPECT_EQ(chart.field("SYMBOL").asString(), "201-AB");
  EXPECT_EQ(chart.changeCount(), 0);
}

// The new row lives only in the cache at first: the file still counts the fixture's 3 accounts
// until applyUpdates. The stored row also shows the defaults, zero totals, no last date and group
// "00".
TEST_F(ChartTables, NewAccountReachesTheFileWhenApplied) {
  EXPECT_TRUE(AddAnalyticAccount(chart, "201-05-", "< BRAK NAZWY >"));
  EXPECT_EQ(chart.field("SYMBOL").asString(), "201-05-");
  EXPECT_EQ(rows("Kontaqj.db", "SELECT COUNT(*) FROM Kontaqj"), std::vector<std::string>{"3"});
  EXPECT_EQ(chart.applyUpdates(-1), 0);
  EXPECT_EQ(
      rows("Kontaqj.db", "SELECT SYMBOL, NAZWA, STANWN, STANMA, OSTDATA, GRP FROM Kontaqj WHERE SYMBOL = '201-05-'"),
      std::vector<std::string>{"201-05-|< BRAK NAZWY >|0.0|0.0|NULL|00"});
}

// ZAKUP, 2019 and AUTA are too short, and KONTO1, six characters with a digit, is not stored
// either. The comma is cut off BIUROWYCH, and the lower-case repeat adds no second row.
TEST_F(ChartTables, NameWordsLongerThanFiveCharactersAreHarvestedOnce) {
  HarvestNameWords(phrases, "ZAKUP MATERIAŁÓW BIUROWYCH, 2019 AUTA KONTO1 biurowych");
  // A word longer than 40 characters is kept cut to 40.
  HarvestNameWords(phrases, std::string(45, 'X') + " SPRZEDAŻ");
  EXPECT_EQ(phrases.applyUpdates(-1), 0);
  EXPECT_EQ(rows("Dopisz.db", "SELECT DOPISZ FROM Dopisz ORDER BY DOPISZ"),
            (std::vector<std::string>{"BIUROWYCH", "MATERIAŁÓW", "SPRZEDAŻ", std::string(40, 'X')}));
}

}  // namespace
