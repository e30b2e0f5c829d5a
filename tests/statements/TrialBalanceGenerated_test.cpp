// The trial balance of a generated year of a few thousand lines, checked against plain SQL sums over its tables by
// the cross-check the benchmark uses; and the cross-check itself catches a difference of a cent.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "TrialBalanceCheck.h"
#include "TurnoverBalance.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTyp.h"

TEST(TrialBalanceGenerated, AGeneratedYearAgreesWithPlainSqlSums) {
  TempFolder dir;
  yeargen::Options o;
  o.root = dir.path();
  o.lines = 4000;
  o.contractors = 60;
  o.unposted = 5;
  o.seed = 7;
  const yeargen::Summary books = yeargen::generate(o);

  ResetProgramState();
  qj.CompanyFolder = books.companyFolder;
  qj.YearText = "2019";
  qj.CurrentYear = 2019;
  qj.CurrentMonth = 12;
  qj.WorkMonthText = "12";
  qj.DaysInMonthText = "31";
  qj.FiscalStartMonth = 1;
  qj.CalendarFiscalYear = true;
  qj.OpeningBalanceDate = "2019-01-01";
  qj.PrevOpeningBalanceDate = "2018-01-01";
  qj.AccountFrom = "000-";
  qj.AccountTo = "999-ZZZZZZZZZZ";
  qj.PrintCode = 154;
  db::Dataset chart;
  {
    db::Table t(books.years.front().folder, "Kontaqj.db");
    chart.setProvider(t);
  }
  chart.open();
  db::Dataset summary;
  int warnings = 0, questions = 0;
  AnalyticsPrompts prompts;
  prompts.warning = [&](const std::string& caption, const std::string&) {
    EXPECT_EQ(caption, "Uwaga !");
    ++warnings;
  };
  prompts.askYesNo = [&](const std::string&, const std::string&) { return ++questions, false; };
  std::vector<long long> steps;
  prompts.progress = [&](long long n) { steps.push_back(n); };
  ASSERT_TRUE(RunTurnoverBalance({"2019-07-01", "2019-12-31"}, chart, {nullptr, &summary}, prompts));
  EXPECT_EQ(warnings, 5) << "one message per unposted document";
  ASSERT_EQ(steps.size(), 40u) << "a step every 100 lines";
  EXPECT_EQ(steps.front(), 100);
  EXPECT_EQ(steps.back(), 4000);
  EXPECT_EQ(questions, 0);

  yeargen::TrialBalanceCheck check{books.companyFolder, 2019, "2019-07-01", "2019-12-31", {}};
  for (const char* f : {"PBOWN", "PBOMA", "PPOCZWN", "PPOCZMA", "PMCWN", "PMCMA", "P4WN", "P4MA", "P490WN", "P490MA",
                        "P5WN", "P5MA"})
    check.summary[f] = summary.field(f).asFloat();
  const auto diffs = yeargen::CrossCheckTrialBalance(check);
  EXPECT_TRUE(diffs.empty()) << diffs.size() << " differences, the first: " << diffs.front();

  // One posted line changed by a cent after the run: the check finds the account, its synthetic account and the
  // sums.
  sqlite3* h = nullptr;
  sqlite3_open((books.years.front().folder + "/Notyqj.db").c_str(), &h);
  sqlite3_exec(h, ("ATTACH DATABASE '" + books.years.front().folder + "/Rejestrqj.db' AS r").c_str(), nullptr, nullptr,
               nullptr);
  sqlite3_exec(h,
               "UPDATE Notyqj SET KWOTA = KWOTA + 0.01 WHERE rowid = (SELECT min(rowid) FROM Notyqj WHERE DATA >= "
               "'2019-08-01' AND KONTO1 <> '' AND DOWOD IN (SELECT DOWOD FROM r.Rejestrqj WHERE KSIEGN = 1))",
               nullptr, nullptr, nullptr);
  sqlite3_close(h);
  EXPECT_FALSE(yeargen::CrossCheckTrialBalance(check).empty());
}
