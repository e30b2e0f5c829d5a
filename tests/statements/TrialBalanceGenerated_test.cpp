// The trial balance of a generated year of a few thousand lines, checked against plain SQL sums over its tables by
// the cross-check the benchmark uses; the cross-check itself catches a difference of a cent; and every print code
// leaves the same rows, sums, chart and messages to the last bit whether the year is read on one thread or on
// several.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BooksAgree.h"
#include "TempFolder.h"
#include "PlainNumbers.h"
#include "TrialBalanceCheck.h"
#include "TurnoverBalance.h"
#include "YearGenerator.h"
#include "YearJournal.h"
#include "dbtest.h"
#include "db/dataset.h"
#include "db/table.h"

namespace {

yeargen::Summary GenerateYear(const std::string& root) {
  yeargen::Options o;
  o.root = root;
  o.lines = 4000;
  o.contractors = 60;
  o.unposted = 5;
  o.seed = 7;
  yeargen::Summary books = yeargen::generate(o);
  for (const auto& y : books.years) EXPECT_EQ(BooksDisagreements(y.folder), std::vector<std::string>{});
  return books;
}

// The year of the window's run: December 2019 loaded, a calendar fiscal year.
AnalyticsYear LoadedYear(const yeargen::Summary& books) {
  AnalyticsYear y;
  y.CompanyFolder = books.companyFolder;
  y.YearText = "2019";
  y.CurrentYear = 2019;
  y.CurrentMonth = 12;
  y.FiscalStartMonth = 1;
  y.CalendarFiscalYear = true;
  y.OpeningBalanceDate = "2019-01-01";
  y.PrevOpeningBalanceDate = "2018-01-01";
  return y;
}

// A run of `code` over the full range and the second half of the year.
TurnoverBalanceInputs Inputs(const yeargen::Summary& books, int code) {
  TurnoverBalanceInputs in;
  in.PrintCode = code;
  in.AccountFrom = "000-";
  in.AccountTo = "999-ZZZZZZZZZZ";
  in.period = {"2019-07-01", "2019-12-31"};
  in.year = LoadedYear(books);
  return in;
}

}  // namespace

TEST(TrialBalanceGenerated, AGeneratedYearAgreesWithPlainSqlSums) {
  TempFolder dir;
  const yeargen::Summary books = GenerateYear(dir.path());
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
  ASSERT_TRUE(RunTurnoverBalance(Inputs(books, 154), chart, {nullptr, &summary}, prompts).written);
  EXPECT_EQ(warnings, 5) << "one message per unposted document";
  ASSERT_EQ(steps.size(), 40u) << "a step every 100 lines";
  EXPECT_EQ(steps.front(), 100);
  EXPECT_EQ(steps.back(), 4000);
  EXPECT_EQ(questions, 0);

  yeargen::TrialBalanceCheck check{books.companyFolder, 2019, "2019-07-01", "2019-12-31", {}};
  for (const char* f :
       {"PBOWN", "PBOMA", "PPOCZWN", "PPOCZMA", "PMCWN", "PMCMA", "P4WN", "P4MA", "P490WN", "P490MA", "P5WN", "P5MA"})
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

namespace {

std::string Exact(double v) { return testnum::generalText(v, 17); }

// Every row of a dataset, each value as text (amounts to the last bit).
// "" when the two lists are equal, else the first row that differs.
std::string FirstDifference(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i)
    if (got[i] != expected[i]) return "row " + std::to_string(i) + ": " + got[i] + " instead of " + expected[i];
  if (got.size() != expected.size())
    return std::to_string(got.size()) + " rows instead of " + std::to_string(expected.size());
  return "";
}

std::vector<std::string> DatasetRows(db::Dataset& t, const std::vector<std::string>& fields) {
  std::vector<std::string> out;
  for (t.first(); !t.eof(); t.next()) {
    std::string row;
    for (const std::string& f : fields) {
      const db::Value v = t.field(f);
      row += (v.kind() == db::Value::Kind::Float ? Exact(v.asFloat()) : v.asString()) + "|";
    }
    out.push_back(row);
  }
  return out;
}

// What a run leaves: the rows of Reja.db in ID order, the detail table, the summary record with its calculated
// fields, the chart's totals, and every message, question and progress step in the order they came.
struct RunOutput {
  std::vector<std::string> reja, detail, summary, chart, said;
};

RunOutput RunOn(const yeargen::Summary& books, int code, int threads) {
  yearjournal::SetReadThreads(threads);
  const std::string year = books.years.front().folder;
  db::Dataset chart;
  {
    db::Table t(year, "Kontaqj.db");
    chart.setProvider(t);
  }
  chart.open();
  db::Dataset detail, summary;
  RunOutput out;
  AnalyticsPrompts prompts;
  prompts.warning = [&](const std::string& caption, const std::string& text) {
    out.said.push_back(caption + "|" + text);
  };
  prompts.askYesNo = [&](const std::string& caption, const std::string& text) {
    out.said.push_back("?" + caption + "|" + text);
    return false;
  };
  prompts.progress = [&](long long n) { out.said.push_back(std::to_string(n)); };
  EXPECT_TRUE(
      RunTurnoverBalance(Inputs(books, code), chart, {code == 154 ? nullptr : &detail, &summary}, prompts).written);
  yearjournal::SetReadThreads(0);
  auto exact = [](const char* f) { return std::string("ifnull(printf('%!.17g', ") + f + "), '-')"; };
  out.reja = dbtest::rows(books.companyFolder + "/Reja.db", "SELECT ID, KONTO, DOWOD, DATA, TEKST1, TEKST2, " +
                                                                exact("LICZBA1") + ", " + exact("LICZBA2") + ", " +
                                                                exact("LICZBA3") + ", " + exact("LICZBA4") +
                                                                ", TEKST3, LPDOW, KTOPRZEC FROM Reja "
                                                                "ORDER BY ID");
  out.chart = dbtest::rows(year + "/Kontaqj.db", "SELECT SYMBOL, " + exact("STANWN") + ", " + exact("STANMA") +
                                                     " FROM Kontaqj ORDER BY SYMBOL");
  if (code != 154) out.detail = DatasetRows(detail, detail.fieldNames());
  std::vector<std::string> sums = summary.fieldNames();
  for (int i = 1; i <= 16; ++i) sums.push_back((i < 10 ? "C0" : "C") + std::to_string(i));
  for (const char* f : {"CROKWN", "CROKMA", "CNARWN", "CNARMA"}) sums.push_back(f);
  out.summary = DatasetRows(summary, sums);
  return out;
}

}  // namespace

TEST(TrialBalanceGenerated, EveryCodeLeavesTheSameResultsOnOneThreadAndOnSeveral) {
  TempFolder dir;
  const yeargen::Summary books = GenerateYear(dir.path());
  // 150 with its line rows and detail table, 154 with the chart, 253 for the turnovers alone.
  for (const int code : {150, 154, 253}) {
    const RunOutput one = RunOn(books, code, 1);
    ASSERT_FALSE(one.reja.empty()) << code;
    for (const int threads : {5}) {
      const RunOutput several = RunOn(books, code, threads);
      const std::string on = std::to_string(code) + " on " + std::to_string(threads) + " threads";
      EXPECT_EQ(FirstDifference(several.reja, one.reja), "") << on << ", Reja.db";
      EXPECT_EQ(FirstDifference(several.detail, one.detail), "") << on << ", the detail table";
      EXPECT_EQ(FirstDifference(several.summary, one.summary), "") << on << ", the summary";
      EXPECT_EQ(FirstDifference(several.chart, one.chart), "") << on << ", the chart";
      EXPECT_EQ(FirstDifference(several.said, one.said), "") << on << ", the messages";
    }
  }

  // The journal check of December with wrong documents: the same messages, the same amounts.
  sqlite3* h = nullptr;
  sqlite3_open((books.years.front().folder + "/Notyqj.db").c_str(), &h);
  sqlite3_exec(h,
               "UPDATE Notyqj SET KWOTA = KWOTA + 0.013 WHERE rowid IN (SELECT rowid FROM Notyqj WHERE DATA >= "
               "'2019-12-01' AND KONTO1 <> '' LIMIT 40)",
               nullptr, nullptr, nullptr);
  sqlite3_close(h);
  std::vector<std::string> shown[2];
  for (const int run : {0, 1}) {
    yearjournal::SetReadThreads(run == 0 ? 1 : 5);
    AnalyticsPrompts prompts;
    prompts.warning = [&](const std::string&, const std::string& text) { shown[run].push_back(text); };
    CheckJournalMonth(JournalMonthOf(LoadedYear(books), books.years.front().folder, "2019-01-01", "2019-12-31", "000-",
                                     "999-ZZZZZZZZZZ"),
                      prompts);
    yearjournal::SetReadThreads(0);
  }
  EXPECT_GT(shown[0].size(), 3u);
  EXPECT_EQ(FirstDifference(shown[1], shown[0]), "");
}
