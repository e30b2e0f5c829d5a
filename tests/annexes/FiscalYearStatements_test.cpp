// A fiscal year from April to March over two generated year folders, March 2020 loaded: the profit-and-loss
// statements of the six annex variants, collected as their window collects them, and the balance sheets of
// annexes 1, 5 and 6 from the books both read April to December 2019 from the 2019 folder and January to March
// 2020 from the 2020 folder. Every statement's net result, as stored in the result table the e-statement writes,
// equals the result of the books over both folders (credit minus debit turnovers of the result accounts, types
// 04 and 05, summed here with SQL in whole grosze), and each balance sheet's net result equals it plus what the
// books hold on account 860 in the same dates.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "AnnexFromBooks.h"
#include "AnnexStatements.h"
#include "PlainNumbers.h"
#include "StatementSets.h"
#include "StatementsEdge.h"
#include "TempFolder.h"
#include "TurnoverTable.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

void FiscalYearExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Credit minus debit in grosze of the accounts `wanted` takes, over the lines of a folder dated from..to.
template <class Wanted>
long long FiscalYearCreditMinusDebit(const std::string& yearFolder, const std::string& from, const std::string& to,
                                     Wanted wanted) {
  long long grosze = 0;
  for (const auto& [side, sign] : {std::pair{"KONTO2", +1}, std::pair{"KONTO1", -1}})
    for (const std::string& r : dbtest::rows(yearFolder + "/Notyqj.db", std::string("SELECT ") + side +
                                                                            ", sum(round(KWOTA * 100)) FROM Notyqj "
                                                                            "WHERE DATA >= '" +
                                                                            from + "' AND DATA <= '" + to + "' AND " +
                                                                            side + " IS NOT NULL GROUP BY " + side)) {
      const auto bar = r.find('|');
      if (wanted(r.substr(0, bar))) grosze += sign * static_cast<long long>(testnum::plainDouble(r.substr(bar + 1)));
    }
  return grosze;
}

TEST(FiscalYearStatements, ProfitAndLossOfAFiscalYearAcrossTwoFoldersAgreesWithTheBalanceSheet) {
  ResetProgramState();
  RegisterAnnexLayouts();
  const std::string shipped = std::string(QJP_BIN_DIR) + "/FK/SYSTEM";
  TempFolder dir;
  yeargen::Options o;
  o.root = dir.path();
  o.years = 2;
  o.seed = 9;
  o.unposted = 5;
  o.lines = 3000;
  o.auditReady = true;
  o.vatRegisters = true;
  o.everySynthetic = true;
  o.chartFile = shipped + "/Kontaqj1.db";
  const yeargen::Summary books = yeargen::generate(o);
  ASSERT_EQ(books.years.size(), 2u);
  const std::string y2019 = books.years[0].folder, y2020 = books.years[1].folder;
  // The opening balances of both years on 1 April, the first day of the fiscal year.
  for (const auto& [folder, year] : {std::pair{y2019, "2019"}, std::pair{y2020, "2020"}}) {
    const std::string day = std::string(year) + "-04-01";
    FiscalYearExec(folder + "/Rejestrqj.db",
                   "UPDATE Rejestrqj SET DATAD = '" + day + "' WHERE DOWOD = '00-00-00000-BO'");
    FiscalYearExec(folder + "/Notyqj.db", "UPDATE Notyqj SET DATA = '" + day + "' WHERE DOWOD = '00-00-00000-BO'");
  }

  // The books' figures by SQL over both folders.
  std::map<std::string, std::string> types;
  for (const std::string& r : dbtest::rows(y2020 + "/Kontaqj.db", "SELECT SYMBOL, GRP FROM Kontaqj")) {
    const auto bar = r.find('|');
    types[r.substr(0, bar)] = r.substr(bar + 1);
  }
  const auto resultAccount = [&](const std::string& s) {
    const auto t = types.find(s);
    return t != types.end() && (t->second == "04" || t->second == "05");
  };
  const auto account860 = [](const std::string& s) { return s.rfind("860", 0) == 0; };
  const long long resultGrosze = FiscalYearCreditMinusDebit(y2019, "2019-04-01", "2019-12-31", resultAccount) +
                                 FiscalYearCreditMinusDebit(y2020, "2020-01-01", "2020-03-31", resultAccount);
  const long long grosze860 = FiscalYearCreditMinusDebit(y2019, "2019-04-01", "2019-12-31", account860) +
                              FiscalYearCreditMinusDebit(y2020, "2020-01-01", "2020-03-31", account860);
  const long long laterMonths = FiscalYearCreditMinusDebit(y2019, "2019-04-01", "2019-12-31", resultAccount);
  ASSERT_GT(std::llabs(laterMonths), 100) << "April to December 2019 carry a result of their own";
  const double expected = static_cast<double>(resultGrosze) / 100.0;

  // March 2020 loaded; the fiscal year starts in April.
  qj.CompanyFolder = books.companyFolder;
  qj.YearText = "2020";
  qj.CurrentYear = 2020;
  qj.CurrentMonth = 3;
  qj.FiscalStartMonth = 4;
  qj.CalendarFiscalYear = false;
  qj.OpeningBalanceDate = "2020-04-01";
  qj.PrevOpeningBalanceDate = "2019-04-01";
  qj.DateFrom = "2019-04-01";
  qj.DateTo = "2020-03-31";

  // The profit and loss as the statement window collects it.
  db::Dataset turnovers;
  CreateTurnoverTable(turnovers);
  CollectWindowTurnovers(turnovers, AccountRange::Set);
  std::vector<std::string> boxes;
  const FormulaWindow window{&turnovers, [&](const std::string& c, const std::string& t) { boxes.push_back(c + t); }};
  const std::map<const AnnexStatement*, std::vector<std::string>> results = {
      {AnnexStatementOf(1, 0), {"L"}}, {AnnexStatementOf(1, 1), {"O"}}, {AnnexStatementOf(4, 0), {"F", "G"}},
      {AnnexStatementOf(5, 0), {"J"}}, {AnnexStatementOf(5, 1), {"L"}}, {AnnexStatementOf(6, 0), {"O"}}};
  for (const auto& [a, groups] : results) {
    SCOPED_TRACE(a->variant.groupsFile);
    const std::string work = dir.path() + "/" + std::to_string(a->annexNo) + (a->byFunction ? "K" : "P");
    db::Table g, p;
    annextest::CalculateStatementIn(*a, work, shipped, window, g, p);
    MakeAnnexResultTable(*a, work);
    StoreAnnexResults(*a, g, p, work);
    db::Table stored(work, a->resultLayout.fileName);
    stored.open();
    stored.first();
    for (const std::string& result : groups) {
      ASSERT_TRUE(g.locate("GSYMB", db::Value(result)));
      EXPECT_NEAR(g.field("GKWOTA").asFloat(), expected, 0.005) << result;
      // The e-statement writes the result table's current-year amount of the group.
      if (stored.findField("A" + result) >= 0)
        EXPECT_NEAR(stored.field("A" + result).asFloat(), expected, 0.005) << result << " as stored";
    }
  }
  EXPECT_TRUE(boxes.empty());

  // The balance sheets from the books over the same fiscal year.
  const std::map<int, std::string> balanceSheetResult = {{1, "PAVI"}, {5, "Pasywa_A_VI"}, {6, "PAIV"}};
  for (const auto& [annexNo, field] : balanceSheetResult) {
    SCOPED_TRACE(annexNo);
    const annextest::BooksBalanceSheet sheet = annextest::BalanceSheetFromBooks(
        *AnnexOf(annexNo), {y2020, y2019, shipped}, "2020", {LoadedAnalyticsYear(), qj.DateFrom, qj.DateTo});
    EXPECT_EQ(sheet.outcome, AnnexImportOutcome::Printable);
    EXPECT_NEAR(sheet.fields.at(field), static_cast<double>(resultGrosze + grosze860) / 100.0, 0.005);
  }
}

}  // namespace
