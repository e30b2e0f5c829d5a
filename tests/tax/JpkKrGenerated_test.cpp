// The JPK_KR file of a generated year with a thousand lines of 9 999 999 999,99 (sums past 10^13, where a sum of
// doubles loses grosze): the trial balance of the whole year, then the writer; the file validates against the
// official schema, and every ZOiS entry and control sum equals exact integer-grosze sums by SQLite over the same
// tables (JpkKrCheck), never the trial balance's own Reja.db.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BooksAgree.h"
#include "JpkKrCheck.h"
#include "JpkKrRun.h"
#include "JpkRun.h"
#include "ParDll.h"
#include "TempFolder.h"
#include "TurnoverBalance.h"
#include "XmlSchema.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/table.h"

namespace {

// Code 154 over the whole of 2019 with December loaded, as the JPK_KR command runs it before the writer.
void generatedKrTrialBalance(const yeargen::Summary& books) {
  db::Dataset chart;
  {
    db::Table t(books.years.front().folder, "Kontaqj.db");
    chart.setProvider(t);
  }
  chart.open();
  chart.setIndexFieldNames("SYMBOL");
  db::Dataset summary;
  AnalyticsPrompts prompts;
  prompts.warning = [](const std::string&, const std::string&) {};
  prompts.askYesNo = [](const std::string&, const std::string&) { return false; };
  TurnoverBalanceInputs in;
  in.PrintCode = 154;
  in.period = {"2019-01-01", "2019-12-31"};
  in.year.CompanyFolder = books.companyFolder;
  in.year.YearText = "2019";
  in.year.CurrentYear = 2019;
  in.year.CurrentMonth = 12;
  in.year.FiscalStartMonth = 1;
  in.year.CalendarFiscalYear = true;
  in.year.OpeningBalanceDate = "2019-01-01";
  in.year.PrevOpeningBalanceDate = "2018-01-01";
  ASSERT_TRUE(RunTurnoverBalance(in, chart, {nullptr, &summary}, prompts).written);
}

TEST(JpkKrGenerated, SumsPastTenToTheThirteenEqualExactSqlSumsToTheGrosz) {
  TempFolder dir;
  yeargen::Options o;
  o.root = dir.path();
  o.lines = 3000;
  o.seed = 9;
  o.unposted = 5;
  o.auditReady = true;
  o.largeAmountLines = 1000;
  const yeargen::Summary books = yeargen::generate(o);
  for (const auto& y : books.years) EXPECT_EQ(BooksDisagreements(y.folder), std::vector<std::string>{});
  generatedKrTrialBalance(books);

  JpkRunInput in;
  in.mode = JpkModeKr;
  in.dateFrom = "2019-01-01";
  in.dateTo = "2019-12-31";
  in.companySymbol = "BENCH";
  in.companyFolder = books.companyFolder;
  in.paramFolder = dir.path() + "/FK/-PARAM-";
  in.schemaFolder = ShippedSchemas();
  in.currentYear = 2019;
  in.nipDigits = "7251801126";
  in.receivablesPrefix = "200";
  in.payablesPrefix = "201";
  JpkRun run(in);
  ASSERT_TRUE(LoadParDll(run.cdsDll, in.paramFolder));
  run.TakeParameterRecord();
  run.JpkCreatedStamp = "2020-01-15T12:00:00";
  std::filesystem::create_directories(run.OutputFolder());
  run.EmptyReviewTable();
  const auto quiet = [](const std::string&, const std::string&) {};
  WriteJpkKrHeader(run, {quiet, quiet});
  ASSERT_TRUE(run.JpkFileWritten);

  EXPECT_EQ(SchemaErrors(run.JpkFileName, SchemaFolder("JPK_KR_1"), "Schemat_JPK_KR(1)_v1-0.xsd"), "");
  const JpkKrCheck check = CheckJpkKrFile(run.JpkFileName, books.years.front().folder, 2019);
  EXPECT_TRUE(check.ok) << check.why;
  EXPECT_GT(check.zoisEntries, 100);
  EXPECT_GT(check.lineEntries, 2000);
  // The year reaches the size where doubles drift: its debit side and the turnover of the account the large lines
  // debit pass 10 000 000 000 000,00.
  EXPECT_GT(check.debitGrosze, 1'000'000'000'000'000LL);
  EXPECT_GT(check.zoisDebitGrosze, 1'000'000'000'000'000LL);
  EXPECT_GT(check.largestTurnoverGrosze, 999'999'999'999'000LL);
}

}  // namespace
