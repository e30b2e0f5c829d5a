// The books' invariants over a year folder: a sound year agrees; a year spoilt in each of the ways the invariants
// guard against - a posted document whose sides or total disagree, a running total apart from its lines, a
// transaction settled in full with something open - is named line by line; and in the Debug build a write that
// breaks them stops on an assert naming what it broke.
#include "BooksAgree.h"

#include <gtest/gtest.h>

#include "BooksCheck.h"
#include "DocumentWrite.h"
#include "JournalYear.h"
#include "dbtest.h"
#include "qjTables.h"

namespace {

constexpr const char* BooksAgreePosted = "40-06-00001-PK";
constexpr const char* BooksAgreeUnposted = "40-06-00002-PK";

class BooksAgreeYear : public testing::Test {
 protected:
  BooksAgreeYear() {
    y.addHeader(
        {{"DOWOD", BooksAgreePosted}, {"DATAD", "2019-06-10"}, {"KSIEGN", 1}, {"KSIEG", "+"}, {"SUMAD", 100.0}});
    y.addLine(BooksAgreePosted, "402-09", "", 100.0);
    y.addLine(BooksAgreePosted, "", "130-01", 100.0);
    // An unposted document may be unbalanced; its lines are on the balances all the same.
    y.addHeader({{"DOWOD", BooksAgreeUnposted}, {"DATAD", "2019-06-11"}, {"KSIEGN", 0}, {"KSIEG", "-"}});
    y.addLine(BooksAgreeUnposted, "402-09", "", 7.5);
    y.setAccount("402-09", 107.5, 0);
    y.setAccount("130-01", 0, 100.0);
    y.applyAll();
  }

  void run(const std::string& file, const std::string& sql) { (void)qjtest::rowsPlayedBack(y.table(file), sql); }

  JournalYear y;
};

TEST_F(BooksAgreeYear, ASoundYearAgrees) {
  EXPECT_EQ(BooksDisagreements(y.yearFolder()), std::vector<std::string>{});
  EXPECT_TRUE(BooksAgree(y.yearFolder()));
}

TEST_F(BooksAgreeYear, ASpoiltYearIsNamedLineByLine) {
  run("Rejestrqj.db", "UPDATE Rejestrqj SET SUMAD = 90 WHERE DOWOD = '" + std::string(BooksAgreePosted) + "'");
  run("Kontaqj.db", "UPDATE Kontaqj SET STANMA = 99.99 WHERE SYMBOL = '130-01'");
  dbtest::appendRows(y.yearFolder(), qjTables::Transroz(),
                     {{{"NRTRANS", 1},
                       {"CHECKROZL", true},
                       {"DOWOD", "10-06-00001-SPV"},
                       {"KWOTAWN", 123.0},
                       {"KWOTAMA", 0.0},
                       {"KONTO", "200-DOMYSLNY"}}});
  dbtest::appendRows(y.yearFolder(), qjTables::Rozlicz(),
                     {{{"IDROZL", 1},
                       {"NRTRANS", 1},
                       {"CHECKROZL", true},
                       {"KWOTAWN", 0.0},
                       {"KWOTAMA", 100.0},
                       {"KONTO", "200-DOMYSLNY"}}});
  EXPECT_EQ(BooksDisagreements(y.yearFolder()),
            (std::vector<std::string>{
                "document 40-06-00001-PK posted: Wn 100.00, Ma 100.00, SUMAD 90.00",
                "account 130-01: STANWN 0.00, STANMA 99.99, its lines Wn 0.00, Ma 100.00",
                "transaction 1 settled in full: amount Wn 123.00, Ma 0.00, settled Wn 0.00, Ma 100.00, open Wn 23.00, "
                "Ma 0.00"}));

  // The sides of a posted document apart: a line's amount changed behind the close's back.
  run("Rejestrqj.db", "UPDATE Rejestrqj SET SUMAD = 100 WHERE DOWOD = '" + std::string(BooksAgreePosted) + "'");
  run("Notyqj.db",
      "UPDATE Notyqj SET KWOTA = 100.01 WHERE DOWOD = '" + std::string(BooksAgreePosted) + "' AND KONTO1 <> ''");
  const std::vector<std::string> found = BooksDisagreements(y.yearFolder(), 1);
  EXPECT_EQ(found, std::vector<std::string>{"document 40-06-00001-PK posted: Wn 100.01, Ma 100.00, SUMAD 100.00"});
}

#ifndef NDEBUG
// A write that leaves the books disagreeing - here the close's chart written with a running total that is not the
// sum of its lines - stops the Debug build on an assert that names what it broke. A year that disagreed before the
// write (books of an earlier version, a test's own rows) is not held against it.
TEST_F(BooksAgreeYear, AWriteThatBreaksTheBooksStopsOnAnAssertNamingWhatItBroke) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TDM& d = y.dm();
        d.cdsKontaT.locate("SYMBOL", db::Value("402-09"));
        d.cdsKontaT.edit();
        d.cdsKontaT.setField("STANWN", 1.0);
        d.cdsKontaT.post();
        WriteDocumentWhole(y.yearFolder(), d.cdsNotyRejT, d.cdsNotyT, {&d.cdsKontaT});
      },
      "disagree after the document write:(.|\n)*account 402-09: STANWN 1\\.00, STANMA 0\\.00, its lines Wn 107\\.50");

  run("Kontaqj.db", "UPDATE Kontaqj SET STANMA = 1 WHERE SYMBOL = '130-01'");
  y.select(BooksAgreeUnposted);
  TDM& d = y.dm();
  d.cdsNotyRejT.edit();
  d.cdsNotyRejT.setField("TEKST", "ZMIANA");
  d.cdsNotyRejT.post();
  WriteDocumentWhole(y.yearFolder(), d.cdsNotyRejT, d.cdsNotyT);
  EXPECT_EQ(
      y.stored("Rejestrqj.db", "SELECT TEKST FROM Rejestrqj WHERE DOWOD = '" + std::string(BooksAgreeUnposted) + "'"),
      "ZMIANA");
}
#endif

}  // namespace
