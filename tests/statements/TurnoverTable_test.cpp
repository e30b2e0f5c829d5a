// The turnover collection on a real Notyqj.db in a temporary year folder: the period's ends, the account bounds,
// lines without one side, unposted documents, accounts written in several ways, and the cached datasets'
// pending changes, which the collection must not see; on its own, two periods without the program-wide state;
// through a statement window's edge, the account range it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "StatementsEdge.h"
#include "TempFolder.h"
#include "TurnoverTable.h"
#include "db/dataset.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

struct Line {
  const char* dowod;
  const char* data;
  const char* konto1;  // nullptr: no debit account
  const char* konto2;  // nullptr: no credit account
  double kwota;
};

class CollectTurnoversTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    qj.CompanyFolder = dir.path() + "/FIRMA";
    qj.YearText = "2019";
    qj.DateFrom = "2019-01-01";
    qj.DateTo = "2019-12-31";
    yearFolder = qj.CompanyFolder + "/2019";
    std::filesystem::create_directories(yearFolder);
  }

  void write(const std::vector<Line>& lines) {
    db::Table t(yearFolder, "Notyqj.db");
    t.create(qjTables::Notyqj());
    t.open();
    db::Transaction tx(t);
    int id = 0;
    for (const Line& l : lines) {
      t.append();
      t.setField("IDNOTY", ++id);
      t.setField("DOWOD", l.dowod);
      t.setField("LP", 1);
      t.setField("DATA", l.data);
      if (l.konto1) t.setField("KONTO1", l.konto1);
      if (l.konto2) t.setField("KONTO2", l.konto2);
      t.setField("KWOTA", l.kwota);
      t.post();
    }
    tx.commit();
  }

  // DKONTO -> (DKWOTAWN, DKWOTAMA, ID).
  std::map<std::string, std::tuple<double, double, long long>> rows(db::Dataset& table) {
    std::map<std::string, std::tuple<double, double, long long>> out;
    for (table.first(); !table.eof(); table.next())
      out[table.field("DKONTO").asString()] = {table.field("DKWOTAWN").asFloat(), table.field("DKWOTAMA").asFloat(),
                                               table.field("ID").asInteger()};
    return out;
  }

  // The whole year 2019 of the fixture's company.
  TurnoverPeriod period() const { return {dir.path() + "/FIRMA", "2019", "2019-01-01", "2019-12-31"}; }

  TempFolder dir;
  std::string yearFolder;
};

using Rows = std::map<std::string, std::tuple<double, double, long long>>;

}  // namespace

TEST_F(CollectTurnoversTest, ThePeriodTheBoundsAndBothSides) {
  write({
      {"10-01- 0001-SPV", "2019-01-01", "200-0001", "700-01", 100.00},   // the first day counts
      {"10-12- 0001-SPV", "2019-12-31", "200-0001", "700-01", 50.00},    // the last day counts
      {"10-12- 0002-SPV", "2020-01-01", "200-0001", "700-01", 1000.00},  // after the period
      {"10-12- 0003-SPV", "2018-12-31", "200-0001", "700-01", 2000.00},  // before it
      {"20-03- 0001-ZAV", "2019-03-10", "402-01", "201-0001", 80.00},    // an unposted document: no one asks
      {"80-04- 0001-NOR", "2019-04-01", "ZZZ", "130-01", 7.00},          // KONTO1 above the bounds, KONTO2 inside
      {"80-04- 0002-NOR", "2019-04-02", "ABC", "00", 9.00},              // both outside: not read
      {"10-05- 0001-SPV", "2019-05-05", "224-01", nullptr, 23.00},       // no KONTO2: the empty-symbol row
      {"10-05- 0002-SPV", "2019-05-06", nullptr, "700-01", 10.00},       // no KONTO1: credit only
  });
  qj.AccountFrom = "100";
  qj.AccountTo = "200";
  db::Dataset MemDrukARKT;
  CreateTurnoverTable(MemDrukARKT);
  CollectWindowTurnovers(MemDrukARKT, AccountRange::Set);
  EXPECT_EQ(qj.AccountFrom, "000-");
  EXPECT_EQ(qj.AccountTo, "999-ZZZZZZZZZZ");
  EXPECT_EQ(qj.FormulaTermPrefix, "");
  const Rows r = rows(MemDrukARKT);
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(std::get<0>(r.at("200-0001")), 150.00);
  EXPECT_EQ(std::get<1>(r.at("700-01")), 160.00);
  EXPECT_EQ(std::get<0>(r.at("402-01")), 80.00);
  EXPECT_EQ(std::get<1>(r.at("201-0001")), 80.00);
  EXPECT_EQ(std::get<0>(r.at("ZZZ")), 7.00);
  EXPECT_EQ(std::get<1>(r.at("ZZZ")), 0.00);
  EXPECT_EQ(std::get<1>(r.at("130-01")), 7.00);
  EXPECT_EQ(std::get<0>(r.at("224-01")), 23.00);
  EXPECT_EQ(std::get<1>(r.at("")), 23.00) << "the line without KONTO2 feeds the empty symbol";
  EXPECT_EQ(r.count("ABC") + r.count("00"), 0u);
  // One row per account, the IDs in the order the accounts were first met, sorted on DKONTO.
  std::set<long long> ids;
  for (const auto& [symbol, row] : r) ids.insert(std::get<2>(row));
  EXPECT_EQ(ids, (std::set<long long>{1, 2, 3, 4, 5, 6, 7, 8}));
  MemDrukARKT.first();
  EXPECT_TRUE(MemDrukARKT.field("DKONTO").isNull()) << "the empty symbol sorts first";
}

TEST_F(CollectTurnoversTest, TheBalanceSheetWindowsKeepTheirAccountRange) {
  write({{"10-01- 0001-SPV", "2019-01-15", "200-0001", "700-01", 1.00}});
  qj.AccountFrom = "100";
  qj.AccountTo = "200";
  db::Dataset MemDrukAT;
  CreateTurnoverTable(MemDrukAT);
  CollectWindowTurnovers(MemDrukAT, AccountRange::Keep);
  EXPECT_EQ(qj.AccountFrom, "100");
  EXPECT_EQ(qj.AccountTo, "200");
  EXPECT_EQ(MemDrukAT.recordCount(), 2) << "the two bounds apply all the same";
}

TEST_F(CollectTurnoversTest, AccountsAreMergedWithoutRegardToCase) {
  write({
      {"10-05- 0002-SPV", "2019-05-06", "200-łódź", "700-ab", 10.00},
      {"30-01- 0001-BNK", "2019-01-20", "130-01", "200-ŁÓDŹ", 4.00},
      {"10-02- 0001-SPV", "2019-02-01", "200-Łódź", "700-AB", 5.00},
      {"10-07- 0001-SPV", "2019-07-01", "200-ŁÓDŹ", "700-Ab", 1.00},
  });
  db::Dataset MemDrukARPT;
  CreateTurnoverTable(MemDrukARPT);
  CollectTurnovers(MemDrukARPT, period());
  const Rows r = rows(MemDrukARPT);
  ASSERT_EQ(r.size(), 3u);
  // Each account is shown as written in its first document in DOWOD order.
  ASSERT_TRUE(r.count("200-Łódź")) << "10-02- 0001-SPV is the first document of 200-łódź";
  EXPECT_EQ(std::get<0>(r.at("200-Łódź")), 16.00);
  EXPECT_EQ(std::get<1>(r.at("200-Łódź")), 4.00);
  ASSERT_TRUE(r.count("700-AB"));
  EXPECT_EQ(std::get<1>(r.at("700-AB")), 16.00);
}

TEST_F(CollectTurnoversTest, OnlyWhatIsWrittenToTheFileCounts) {
  write({{"10-01- 0001-SPV", "2019-01-15", "200-0001", "700-01", 100.00},
         {"10-01- 0002-SPV", "2019-01-16", "200-0002", "700-01", 20.00}});
  // The main window's cached posting lines, changed and not applied.
  db::Table NotyT(yearFolder, "Notyqj.db");
  db::Dataset cdsNotyT;
  cdsNotyT.setProvider(NotyT);
  cdsNotyT.open();
  cdsNotyT.first();
  cdsNotyT.edit();
  cdsNotyT.setField("KWOTA", 999.00);
  cdsNotyT.post();
  cdsNotyT.append();
  cdsNotyT.setField("IDNOTY", 3);
  cdsNotyT.setField("DOWOD", "10-01- 0003-SPV");
  cdsNotyT.setField("DATA", "2019-01-17");
  cdsNotyT.setField("KONTO1", "200-0003");
  cdsNotyT.setField("KONTO2", "700-01");
  cdsNotyT.setField("KWOTA", 5.00);
  cdsNotyT.post();
  ASSERT_EQ(cdsNotyT.changeCount(), 2);

  db::Dataset MemDrukAT;
  CreateTurnoverTable(MemDrukAT);
  CollectTurnovers(MemDrukAT, period());
  const Rows r = rows(MemDrukAT);
  EXPECT_EQ(std::get<0>(r.at("200-0001")), 100.00);
  EXPECT_EQ(std::get<1>(r.at("700-01")), 120.00);
  EXPECT_EQ(r.count("200-0003"), 0u);
}

TEST_F(CollectTurnoversTest, AddsToTheRowsTheTableHolds) {
  write({{"10-01- 0001-SPV", "2019-01-15", "200-0001", "700-01", 100.00}});
  db::Dataset MemDrukAT;
  CreateTurnoverTable(MemDrukAT);
  MemDrukAT.append();
  MemDrukAT.setField("DKONTO", "700-01");
  MemDrukAT.setField("DKWOTAMA", 0.5);
  MemDrukAT.post();
  CollectTurnovers(MemDrukAT, period());
  CollectTurnovers(MemDrukAT, period());
  const Rows r = rows(MemDrukAT);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(std::get<1>(r.at("700-01")), 200.50);
  EXPECT_EQ(std::get<0>(r.at("200-0001")), 200.00);
}

TEST_F(CollectTurnoversTest, AMissingFileIsReportedAndTheTableStaysAsItWas) {
  db::Dataset MemDrukAT;
  CreateTurnoverTable(MemDrukAT);
  try {
    CollectTurnovers(MemDrukAT, period());
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::CannotOpen);
    EXPECT_EQ(e.tableFile(), "Notyqj.db");
    EXPECT_NE(std::string(e.what()).find("Notyqj.db"), std::string::npos);
  }
  EXPECT_EQ(MemDrukAT.recordCount(), 0);
}

TEST_F(CollectTurnoversTest, TwoPeriodsWithoutTheProgramWideState) {
  write({
      {"10-01- 0001-SPV", "2019-01-15", "200-0001", "700-01", 100.00},
      {"10-03- 0001-SPV", "2019-03-31", "200-0001", "700-01", 20.00},
      {"10-04- 0001-SPV", "2019-04-01", "200-0002", "700-01", 7.00},
      {"30-06- 0001-BNK", "2019-06-30", "130-01", "200-0001", 50.00},
  });
  // The program-wide state names another company, another year and other dates, and nothing of it is read or
  // written.
  ResetProgramState();
  qj.CompanyFolder = dir.path() + "/INNA";
  qj.YearText = "2018";
  qj.DateFrom = qj.DateTo = "2018-05-05";
  qj.AccountFrom = qj.AccountTo = "555";
  qj.FormulaTermPrefix = "555";
  const std::string company = dir.path() + "/FIRMA";
  db::Dataset firstQuarter, secondQuarter;
  CreateTurnoverTable(firstQuarter);
  CreateTurnoverTable(secondQuarter);
  CollectTurnovers(firstQuarter, {company, "2019", "2019-01-01", "2019-03-31"});
  CollectTurnovers(secondQuarter, {company, "2019", "2019-04-01", "2019-06-30"});
  EXPECT_EQ(rows(firstQuarter), (Rows{{"200-0001", {120.00, 0.00, 1}}, {"700-01", {0.00, 120.00, 2}}}));
  EXPECT_EQ(rows(secondQuarter), (Rows{{"200-0002", {7.00, 0.00, 1}},
                                       {"700-01", {0.00, 7.00, 2}},
                                       {"130-01", {50.00, 0.00, 3}},
                                       {"200-0001", {0.00, 50.00, 4}}}));
  EXPECT_EQ(qj.CompanyFolder, dir.path() + "/INNA");
  EXPECT_EQ(qj.DateFrom, "2018-05-05");
  EXPECT_EQ(qj.AccountFrom, "555");
  EXPECT_EQ(qj.AccountTo, "555");
  EXPECT_EQ(qj.FormulaTermPrefix, "555");
}
