// The shipped annex profit-and-loss sets over a generated year of a few thousand lines on each shipped chart of
// accounts: imported and computed, every statement's net result equals the year's result of the books, the credit
// minus the debit turnovers of the result accounts (types 04 and 05 of the chart), summed here with SQL, and the
// net-result line of the same annex's balance sheet from the books (annexes 1, 5 and 6; the micro balance sheet of
// annex 4 has no such line).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AnnexFromBooks.h"
#include "AnnexStatements.h"
#include "PlainNumbers.h"
#include "StatementSets.h"
#include "TempFolder.h"
#include "TurnoverTable.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

// The year's result in cents: credit minus debit turnovers of the accounts of types 04 and 05.
long long BooksResultCents(const std::string& yearFolder) {
  std::map<std::string, std::string> types;
  for (const std::string& r : dbtest::rows(yearFolder + "/Kontaqj.db", "SELECT SYMBOL, GRP FROM Kontaqj")) {
    const auto bar = r.find('|');
    types[r.substr(0, bar)] = r.substr(bar + 1);
  }
  long long cents = 0;
  const auto add = [&](const char* side, int sign) {
    for (const std::string& r : dbtest::rows(yearFolder + "/Notyqj.db", std::string("SELECT ") + side +
                                                                            ", sum(round(KWOTA * 100)) FROM Notyqj "
                                                                            "WHERE " +
                                                                            side + " IS NOT NULL GROUP BY " + side)) {
      const auto bar = r.find('|');
      const auto type = types.find(r.substr(0, bar));
      if (type == types.end() || (type->second != "04" && type->second != "05")) continue;
      cents += sign * static_cast<long long>(testnum::plainDouble(r.substr(bar + 1)));
    }
  };
  add("KONTO2", +1);
  add("KONTO1", -1);
  return cents;
}

TEST(ShippedAnnexSets, EveryNetResultIsTheResultOfTheBooksOnEitherChart) {
  ResetProgramState();
  RegisterAnnexLayouts();
  const std::string shipped = std::string(QJP_BIN_DIR) + "/FK/SYSTEM";
  // The net-result group of each statement.
  const std::map<const AnnexStatement*, std::vector<std::string>> results = {
      {AnnexStatementOf(1, 0), {"L"}}, {AnnexStatementOf(1, 1), {"O"}}, {AnnexStatementOf(4, 0), {"F", "G"}},
      {AnnexStatementOf(5, 0), {"J"}}, {AnnexStatementOf(5, 1), {"L"}}, {AnnexStatementOf(6, 0), {"O"}}};
  // The net-result line of each annex's balance sheet.
  const std::map<int, std::string> balanceSheetResult = {{1, "PAVI"}, {5, "Pasywa_A_VI"}, {6, "PAIV"}};
  for (const char* chart : {"Kontaqj1.db", "Kontaqj2.db"}) {
    SCOPED_TRACE(chart);
    TempFolder dir;
    yeargen::Options o;
    o.root = dir.path();
    o.lines = 3000;
    o.contractors = 40;
    o.unposted = 3;
    o.seed = 11;
    o.chartFile = shipped + "/" + chart;
    const yeargen::Summary books = yeargen::generate(o);
    const std::string year = books.years[0].folder;
    const double expected = static_cast<double>(BooksResultCents(year)) / 100.0;
    ASSERT_GT(std::abs(expected), 1.0) << "a year with a result";

    db::Dataset turnovers;
    CreateTurnoverTable(turnovers);
    CollectTurnovers(turnovers, {books.companyFolder, "2019", "2019-01-01", "2019-12-31"});
    std::vector<std::string> boxes;
    const FormulaWindow window{&turnovers, [&](const std::string& c, const std::string& t) { boxes.push_back(c + t); }};
    std::map<int, double> balanceSheetResults;
    for (const auto& [annexNo, field] : balanceSheetResult) {
      const annextest::BooksBalanceSheet sheet =
          annextest::BalanceSheetFromBooks(*AnnexOf(annexNo), books.companyFolder, year, 2019, shipped);
      ASSERT_EQ(sheet.outcome, AnnexImportOutcome::Printable) << annexNo;
      balanceSheetResults[annexNo] = sheet.fields.at(field);
    }
    for (const auto& [a, groups] : results) {
      SCOPED_TRACE(a->variant.groupsFile);
      db::Table g, p;
      annextest::CalculateStatementIn(*a, dir.path() + "/" + std::to_string(a->annexNo) + (a->byFunction ? "K" : "P"),
                                      shipped, window, g, p);
      for (const std::string& result : groups) {
        ASSERT_TRUE(g.locate("GSYMB", db::Value(result)));
        EXPECT_NEAR(g.field("GKWOTA").asFloat(), expected, 0.005) << result;
        if (const auto line = balanceSheetResults.find(a->annexNo); line != balanceSheetResults.end()) {
          EXPECT_NEAR(g.field("GKWOTA").asFloat(), line->second, 0.005) << result << " and the balance sheet";
        }
      }
      if (a->annexNo == 4) {  // the result split: profit or loss, the other 0
        ASSERT_TRUE(p.locate("PSYMBP", db::Value(std::string(expected > 0 ? "G01" : "G02"))));
        EXPECT_NEAR(p.field("PKWOTA").asFloat(), expected, 0.005);
      }
    }
    EXPECT_TRUE(boxes.empty());
  }
}

}  // namespace
