// The budget plans on real table files: a missing plan table created with its one row, the realisation of the
// income and the expense plan as a table of cases over a small year (which lines count, on which side, once
// each; the totals and the percentage), the printout's detail rows with the chart's names, and the write-back of
// a printed run into the plan table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BudgetPlan.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/faults.h"
#include "db/table.h"
#include "CompanyYear.h"
#include "dbtest.h"
#include "sys/files.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

// One posting of the small year. An empty debit or credit makes the line one-sided.
struct BudgetPlanLine {
  const char* date;
  const char* debit;
  const char* credit;
  double amount;
};

struct PlanRow {
  const char* symbol;
  double plan;
};

// Creates a fresh postings table in the folder and numbers the lines from 1 in the order given.
void WriteLines(const std::string& folder, const std::vector<BudgetPlanLine>& lines) {
  db::Table t(folder, "Notyqj.db");
  t.create(qjTables::Notyqj());
  t.open();
  int id = 0;
  for (const BudgetPlanLine& l : lines) {
    t.append();
    t.setField("IDNOTY", ++id);
    // Only the last digit of the id goes in, which keeps the document number at one width: id 12
    // gives "40-01-00002-PK".
    t.setField("DOWOD", "40-01-0000" + std::to_string(id % 10) + "-PK");
    t.setField("LP", 1);
    t.setField("DATA", l.date);
    t.setField("KONTO1", l.debit);
    t.setField("KONTO2", l.credit);
    t.setField("KWOTA", l.amount);
    t.post();
  }
}

// Points the given table object at the folder, creates the plan file anew and closes it again, so
// that the tests go through OpenBudgetPlan as for a plan already on disk. PROCWYK is not set.
void WritePlan(db::Table& plan, const std::string& folder, const db::TableDef& layout,
               const std::vector<PlanRow>& rows) {
  plan.setLocation(folder, layout.fileName);
  plan.create(layout);
  plan.open();
  for (const PlanRow& r : rows) {
    plan.append();
    plan.setField("SYMBOL", r.symbol);
    plan.setField("KWOTAPLAN", r.plan);
    // The realisation starts at zero, so a later nonzero amount in the file can only come from a
    // write-back.
    plan.setField("KWOTAREAL", 0.0);
    plan.setField("WN", 0.0);
    plan.setField("MA", 0.0);
    plan.post();
  }
  plan.close();
}

// The realisation expected in one row of the run's memory dataset. real repeats the side the plan
// counts: ma for the income plan, wn for the expense plan.
struct RowWant {
  const char* symbol;
  double real, wn, ma;
  double percent;  // NAN: no percentage
};

// One run with its input tables and expected outcome. Rows are compared by position, so a plan
// with two rows of one symbol needs two entries here.
struct RealisationCase {
  const char* name;
  BudgetKind kind;
  std::vector<PlanRow> plan;
  std::vector<BudgetPlanLine> lines;
  std::vector<RowWant> rows;  // in SYMBOL order
  double planTotal, realisedTotal, percent;
  bool noPostings;
};

// Used for both plans to show that only the counted side differs. Income takes the credits, 300 +
// 50 = 350 of 1000, which is 35 percent; expense takes the debit of 50 on 700-, which is 5
// percent.
const std::vector<BudgetPlanLine> TwoPostings = {{"2019-03-10", "200-", "700-", 300.00},
                                                 {"2019-03-11", "700-", "750-", 50.00}};

// Each case isolates one rule. A line is selected by the exact symbol on the side its plan counts,
// and only then is its other side booked: in the "abc-" case the posting of 99 is left out because
// its credit 201- is not in the plan, while the selected 10 also reaches "abc-" from "ABC-". There
// 10 of 110 gives 9.09 percent after rounding.
std::vector<RealisationCase> RealisationCases() {
  // NAN never equals anything, itself included, so the test has to recognise it with std::isnan.
  const double none = NAN;
  return {
      {"income plan: 700 realised on Ma, its Wn from the other line; 750 without a percentage",
       BudgetKind::Income,
       {{"700-", 1000}, {"750-", 0}},
       TwoPostings,
       {{"700-", 300, 50, 300, 30}, {"750-", 50, 0, 50, none}},
       1000,
       350,
       35,
       false},
      {"expense plan: the same postings realised on Wn",
       BudgetKind::Expense,
       {{"700-", 1000}, {"750-", 0}},
       TwoPostings,
       {{"700-", 50, 50, 300, 5}, {"750-", 0, 0, 50, none}},
       1000,
       50,
       5,
       false},
      {"a sub-account does not count for its synthetic plan row",
       BudgetKind::Income,
       {{"700-", 100}},
       {{"2019-03-10", "200-", "700-01", 40}, {"2019-03-10", "700-01", "200-", 10}},
       {{"700-", 0, 0, 0, 0}},
       100,
       0,
       0,
       true},
      {"a line dated DateTo counts, the next day's does not",
       BudgetKind::Income,
       {{"700-", 200}},
       {{"2019-03-31", "200-", "700-", 20}, {"2019-04-01", "200-", "700-", 99}, {"2019-02-28", "200-", "700-", 7}},
       {{"700-", 20, 0, 20, 10}},
       200,
       20,
       10,
       false},
      {"a plan total of 0.0005 is taken at the grosz, 0, and leaves the percentage at 0",
       BudgetKind::Income,
       {{"700-", 0.0005}},
       {{"2019-03-10", "200-", "700-", 25}},
       {{"700-", 25, 0, 25, none}},
       0,
       25,
       0,
       false},
      {"a negative plan row has no percentage but enters the plan total",
       BudgetKind::Expense,
       {{"400-", 500}, {"401-", -100}},
       {{"2019-03-10", "400-", "100-", 200}, {"2019-03-10", "401-", "100-", 30}},
       {{"400-", 200, 200, 0, 40}, {"401-", 30, 30, 0, none}},
       400,
       230,
       57.5,
       false},
      {"a line on the same account on both sides counts once on each side",
       BudgetKind::Income,
       {{"700-", 100}},
       {{"2019-03-10", "700-", "700-", 15}},
       {{"700-", 15, 15, 15, 15}},
       100,
       15,
       15,
       false},
      {"of two rows of one symbol the first takes the realisation",
       BudgetKind::Income,
       {{"700-", 100}, {"700-", 100}},
       {{"2019-03-10", "200-", "700-", 40}},
       {{"700-", 40, 0, 40, 40}, {"700-", 0, 0, 0, 0}},
       200,
       40,
       20,
       false},
      {"the other side is found without regard to case once a line is selected",
       BudgetKind::Income,
       {{"700-", 100}, {"abc-", 10}},
       {{"2019-03-10", "ABC-", "700-", 10}, {"2019-03-10", "ABC-", "201-", 99}},
       {{"700-", 10, 0, 10, 10}, {"abc-", 0, 10, 0, 0}},
       110,
       10,
       9.09,
       false},
      {"a credit-only line and a debit-only line",
       BudgetKind::Income,
       {{"700-", 100}},
       {{"2019-03-10", "", "700-", 12.5}, {"2019-03-10", "700-", "", 2.5}},
       {{"700-", 12.5, 2.5, 12.5, 12.5}},
       100,
       12.5,
       12.5,
       false},
  };
}

// Every test gets its own folder and data module. Members are destroyed in reverse order, so the
// data module goes before the folder its tables lie in.
class BudgetRealisation : public ::testing::Test {
 protected:
  TempFolder dir;
  DataModuleScope dataModule;
};

// Plays each case through the whole path: postings and plan written to files, the plan opened, the
// run made into a memory dataset, and its totals and rows compared.
TEST_F(BudgetRealisation, CountsEachSelectedLineOnceOnTheSidesOfItsPlan) {
  for (const RealisationCase& c : RealisationCases()) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.path() + "/" + std::to_string(&c - &RealisationCases()[0]);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteLines(folder, c.lines);
    // The kind chooses both the variant and the data module's table; the two have to match,
    // because the variant supplies the layout the plan is written with.
    const BudgetVariant& v = c.kind == BudgetKind::Income ? IncomeBudget() : ExpenseBudget();
    db::Table& plan = c.kind == BudgetKind::Income ? dataModule.dm().BdochT : dataModule.dm().BwydT;
    WritePlan(plan, folder, v.planLayout(), c.plan);
    ASSERT_EQ(OpenBudgetPlan(plan, v, folder), "");

    db::Dataset memory;
    // Both ends of the period are inclusive: in the date case a line of 31 March counts, and those
    // of 28 February and 1 April do not.
    const BudgetRun run = RunBudgetRealisation(memory, plan, c.kind, folder, "2019-03-01", "2019-03-31");
    EXPECT_NEAR(run.planTotal, c.planTotal, 1e-9);
    EXPECT_NEAR(run.realisedTotal, c.realisedTotal, 1e-9);
    EXPECT_NEAR(run.percent, c.percent, 1e-9);
    EXPECT_EQ(run.noPostings, c.noPostings);
    // A wrong count stops the test here, since the loop below steps through the dataset and the
    // expected rows side by side.
    ASSERT_EQ(memory.recordCount(), static_cast<int>(c.rows.size()));
    memory.first();
    for (const RowWant& w : c.rows) {
      SCOPED_TRACE(w.symbol);
      EXPECT_EQ(memory.field("SYMBOL").asString(), w.symbol);
      EXPECT_NEAR(memory.field("KWOTAREAL").asFloat(), w.real, 1e-9);
      EXPECT_NEAR(memory.field("WN").asFloat(), w.wn, 1e-9);
      EXPECT_NEAR(memory.field("MA").asFloat(), w.ma, 1e-9);
      // A row without a percentage must hold null, not 0: a plan of 0 gives null, while a plan of
      // 100 with nothing realised gives 0.
      if (std::isnan(w.percent)) EXPECT_TRUE(memory.field("PROCWYK").isNull());
      else EXPECT_NEAR(memory.field("PROCWYK").asFloat(), w.percent, 1e-9);
      memory.next();
    }
    // The plan table itself is untouched by a run.
    for (plan.first(); !plan.eof(); plan.next()) {
      EXPECT_EQ(plan.field("KWOTAREAL").asFloat(), 0.0);
      EXPECT_EQ(plan.field("WN").asFloat(), 0.0);
      EXPECT_EQ(plan.field("MA").asFloat(), 0.0);
    }
    // The same table object serves the next case of this kind, where it is pointed at another
    // folder.
    plan.close();
  }
}

// Reads the postings directly, without a plan table, to fix which lines are selected.
TEST_F(BudgetRealisation, ReadsOnlyExactSymbolsAndNothingWithoutAPlan) {
  WriteLines(dir.path(), {{"2019-03-10", "200-", "700-", 1},
                          {"2019-03-10", "200-", "700-01", 2},
                          {"2019-03-10", "700-", "", 3},
                          {"2019-05-10", "700-", "", 4}});
  // The symbol is passed twice, yet each matching line comes back once. Of the four lines, 700-01
  // fails the exact match and the one of May lies outside the period, which leaves two.
  const auto lines = ReadBudgetPostings(dir.path(), {"700-", "700-"}, "2019-03-01", "2019-03-31");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].credit, "700-");
  EXPECT_EQ(lines[1].debit, "700-");
  EXPECT_EQ(lines[1].credit, "");
  EXPECT_TRUE(ReadBudgetPostings(dir.path(), {}, "2019-03-01", "2019-03-31").empty());
  // A folder that does not exist is an error, unlike an empty list of symbols, which just gives no
  // lines.
  EXPECT_THROW(ReadBudgetPostings(dir.path() + "/none", {"700-"}, "2019-03-01", "2019-03-31"), db::Error);
}

// Takes OpenBudgetPlan through its outcomes: a missing file is created, an existing one is kept,
// and one that cannot be created or read gives a message and leaves the table closed.
TEST_F(BudgetRealisation, MissingPlanTableIsCreatedWithItsOneRowAndAFailureIsSaid) {
  db::Table& plan = dataModule.dm().BwydT;
  ASSERT_EQ(OpenBudgetPlan(plan, ExpenseBudget(), dir.path()), "");
  ASSERT_TRUE(plan.isOpen());
  ASSERT_EQ(plan.recordCount(), 1);
  // The starting row of a new plan has zero amounts and no percentage.
  EXPECT_EQ(plan.field("SYMBOL").asString(), "100-");
  EXPECT_EQ(plan.field("KWOTAPLAN").asFloat(), 0.0);
  EXPECT_EQ(plan.field("KWOTAREAL").asFloat(), 0.0);
  EXPECT_TRUE(plan.field("PROCWYK").isNull());
  const db::TableDef def = plan.definition();
  // The definition is read back from the created table, so a field or index lost on the way to the
  // file would show here.
  EXPECT_EQ(def.fields, qjTables::Bwyd().fields);
  EXPECT_EQ(def.indexes, qjTables::Bwyd().indexes);
  // Opened again, the table keeps what it holds.
  plan.append();
  plan.setField("SYMBOL", "401-");
  plan.post();
  // Opened a second time while still open: the added row is kept and the starting row is not added
  // again, hence 2.
  ASSERT_EQ(OpenBudgetPlan(plan, ExpenseBudget(), dir.path()), "");
  EXPECT_EQ(plan.recordCount(), 2);
  plan.close();

  // A year folder that cannot hold the table: the warning names it and the table stays closed.
  const std::string blocked = dir.file("blocked");
  // A directory that already bears the table's name keeps a file from being created there.
  std::filesystem::create_directories(blocked + "/Bdoch.db");
  const std::string failure = OpenBudgetPlan(dataModule.dm().BdochT, IncomeBudget(), blocked);
  EXPECT_NE(failure.find("\r\rProblem podczas próby utworzenia zbioru : Bdoch.db"), std::string::npos) << failure;
  EXPECT_GT(failure.find("\r\r"), 0u) << "the exception's text comes first";
  EXPECT_FALSE(dataModule.dm().BdochT.isOpen());

  // A plan table that is there but emptied, cut short or overwritten is named in the damaged-table message and
  // never made anew; it stays as it is.
  const std::string damaged = dir.file("damaged");
  std::filesystem::create_directories(damaged);
  // Makes a sound file first; its bytes are the source of all the damaged ones. The table is
  // closed before they are read.
  ASSERT_EQ(OpenBudgetPlan(dataModule.dm().BdochT, IncomeBudget(), damaged), "");
  dataModule.dm().BdochT.close();
  const std::string path = damaged + "/Bdoch.db";
  const std::string sound = sys::readFileBytes(path);
  ASSERT_GT(sound.size(), 4096u);
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(path, d.bytes);
    EXPECT_EQ(OpenBudgetPlan(dataModule.dm().BdochT, IncomeBudget(), damaged),
              DamagedTableMessage(std::string("Nie można otworzyć zbioru Bdoch.db: ") + d.reason, "Bdoch.db"));
    EXPECT_FALSE(dataModule.dm().BdochT.isOpen());
    // The bytes must equal the damaged ones afterwards, which shows that the failed opening
    // neither repaired nor replaced the file.
    EXPECT_EQ(sys::readFileBytes(path), d.bytes);
  }
}

// Follows one run to its two destinations: the detail rows for the printout, joined with the
// chart's names, and the plan table on disk.
TEST_F(BudgetRealisation, PrintoutRowsTakeTheChartsNamesAndThePrintedRunIsWrittenBackRowByRow) {
  WriteLines(dir.path(), {{"2019-03-10", "200-", "700-", 300}, {"2019-03-11", "700-", "750-", 50}});
  db::Table& plan = dataModule.dm().BdochT;
  // The rows are deliberately out of symbol order, with 700- twice and 999-X absent from the
  // chart, so that ID order, symbol order, duplicates and missing names can be told apart.
  WritePlan(plan, dir.path(), qjTables::Bdoch(), {{"750-", 0}, {"700-", 1000}, {"700-", 5}, {"999-X", 1}});
  ASSERT_EQ(OpenBudgetPlan(plan, IncomeBudget(), dir.path()), "");

  // An in-memory chart with just the two fields the join is tested on.
  db::Dataset chart;
  chart.setFields({db::str("SYMBOL", 20), db::str("NAZWA", 80)});
  chart.createDataSet();
  for (auto [s, n] : {std::pair{"700-", "Przychody ze sprzedaży"}, std::pair{"750-", "Przychody finansowe"}}) {
    chart.append();
    chart.setField("SYMBOL", s);
    chart.setField("NAZWA", n);
    chart.post();
  }
  db::Dataset memory;
  RunBudgetRealisation(memory, plan, BudgetKind::Income, dir.path(), "2019-01-01", "2019-12-31");

  db::Dataset& detail = dataModule.dm().MemBudzetDetailT;
  FillBudgetDetail(detail, memory, chart);
  ASSERT_EQ(detail.recordCount(), 4);
  // In symbol order: both rows of 700- get the name, and the symbol unknown to the chart gets the
  // placeholder text instead of being dropped.
  const std::vector<std::pair<std::string, std::string>> want = {{"700-", "Przychody ze sprzedaży"},
                                                                 {"700-", "Przychody ze sprzedaży"},
                                                                 {"750-", "Przychody finansowe"},
                                                                 {"999-X", "< BRAK NAZWY >"}};
  detail.first();
  for (const auto& [symbol, name] : want) {
    EXPECT_EQ(detail.field("SYMBOL").asString(), symbol);
    EXPECT_EQ(detail.field("NAZWA").asString(), name);
    detail.next();
  }
  detail.first();
  // The first 700- row is the one with the plan of 1000, so 300 realised gives 30 percent.
  EXPECT_NEAR(detail.field("PROCWYK").asFloat(), 30, 1e-9);

  WriteBackRealisation(plan, memory);
  plan.close();
  // A second table object reads the file itself, independent of what the plan object held in
  // memory.
  db::Table back(dir.path(), "Bdoch.db");
  back.open();  // by ID: the rows as they were written
  struct Want {
    const char* symbol;
    double real, wn, ma;
  };
  // In ID order, with 750- first as it was written. The second 700- row keeps zeros, because the
  // first one took the whole realisation.
  const Want rows[] = {{"750-", 50, 0, 50}, {"700-", 300, 50, 300}, {"700-", 0, 0, 0}, {"999-X", 0, 0, 0}};
  ASSERT_EQ(back.recordCount(), 4);
  back.first();
  for (const Want& w : rows) {
    SCOPED_TRACE(w.symbol);
    EXPECT_EQ(back.field("SYMBOL").asString(), w.symbol);
    EXPECT_NEAR(back.field("KWOTAREAL").asFloat(), w.real, 1e-9);
    EXPECT_NEAR(back.field("WN").asFloat(), w.wn, 1e-9);
    EXPECT_NEAR(back.field("MA").asFloat(), w.ma, 1e-9);
    back.next();
  }
}

// Repeats the write-back with the disk fault set one write later each round until it succeeds, so
// that the failure is tried at successive points of the write.
TEST_F(BudgetRealisation, AWriteBackThatFailsWritesNoRowAndTheTableShowsTheFileAgain) {
  WriteLines(dir.path(), {{"2019-03-10", "200-", "700-", 300}, {"2019-03-11", "700-", "750-", 50}});
  db::Table& plan = dataModule.dm().BdochT;
  WritePlan(plan, dir.path(), qjTables::Bdoch(), {{"700-", 1000}, {"750-", 10}, {"760-", 5}});
  int failures = 0;
  for (int okWrites = 0; okWrites < 20; ++okWrites) {
    SCOPED_TRACE(okWrites);
    // Each round opens the plan again, as the round before left it closed, and starts from a file
    // whose realisation is still zero.
    ASSERT_EQ(OpenBudgetPlan(plan, IncomeBudget(), dir.path()), "");
    db::Dataset memory;
    RunBudgetRealisation(memory, plan, BudgetKind::Income, dir.path(), "2019-01-01", "2019-12-31");
    bool failed = false;
    {
      // The fault lives only inside this block; the checks below read the file without it.
      db::faults::ScopedFault fault(okWrites, db::faults::Fault::DiskFull);
      try {
        WriteBackRealisation(plan, memory);
      } catch (const db::Error&) {
        failed = true;
      }
    }
    // -1 marks a table that was left closed, so the comparison with the file is skipped for it; a
    // real sum here is 0 or more.
    double shown = -1;
    if (plan.isOpen()) {  // closed only when the file could not be read again while the disk failed
      shown = 0;
      for (plan.first(); !plan.eof(); plan.next()) shown += plan.field("KWOTAREAL").asFloat();
      plan.close();
    }
    db::Table back(dir.path(), "Bdoch.db");
    back.open();
    double stored = 0;
    for (back.first(); !back.eof(); back.next()) stored += back.field("KWOTAREAL").asFloat();
    back.close();
    if (shown >= 0) {
      EXPECT_EQ(shown, stored) << "the table shows what the file holds";
    }
    if (failed) {
      ++failures;
      // The plan was written with zero realisation, so any other sum would mean that some rows had
      // reached the file.
      EXPECT_EQ(stored, 0) << "all rows or none";
    } else {
      // 300 on 700- and 50 on 750-; the row 760- has no postings and adds nothing.
      EXPECT_EQ(stored, 350);
      break;
    }
  }
  // Without at least one failed round the rule that all rows or none are written would not have
  // been tried.
  EXPECT_GT(failures, 0);
}

// The texts are compared to the character. The two plans differ in their spacing as well as their
// words, so the double spaces belong to the expected values.
TEST(BudgetVariants, CaptionsAndTextsOfTheTwoPlans) {
  const BudgetVariant& d = IncomeBudget();
  const BudgetVariant& w = ExpenseBudget();
  EXPECT_EQ(
      d.caption("2019-01-01", "2019-06-30", "FIRMA - Firma"),
      "Plan roczny  - DOCHODY - realizacja zapisów po stronie MA  od 2019-01-01   do 2019-06-30  dla FIRMA - Firma");
  EXPECT_EQ(
      w.caption("2019-01-01", "2019-06-30", "FIRMA - Firma"),
      "Plan roczny - WYDATKI - realizacja zapisów po stronie WN  od 2019-01-01  do 2019-06-30  dla FIRMA - Firma");
  EXPECT_EQ(
      d.emptyPrintoutText("2019-01-01", "2019-06-30"),
      "Brak danych do wydruku w okresie od 2019-01-01  do 2019-06-30\rSprawdź poprawność wprowadzonych dat Od ... Do");
  EXPECT_EQ(
      w.emptyPrintoutText("2019-01-01", "2019-06-30"),
      "Brak danych do wydruku w okresie  od 2019-01-01  do 2019-06-30\rSprawdź poprawność wprowadzonych dat Od ... Do");
  EXPECT_EQ(std::string(d.planLayout().fileName), "Bdoch.db");
  EXPECT_EQ(std::string(w.planLayout().fileName), "Bwyd.db");
  EXPECT_EQ(d.printCode, 220);
  EXPECT_EQ(w.printCode, 221);
  EXPECT_STREQ(d.reportTitle, "Plan roczny - DOCHODY");
  EXPECT_STREQ(w.reportTitle, "Plan roczny -  WYDATKI");
  EXPECT_STREQ(d.noPostings, "Brak zapisów po stronie MA");
  EXPECT_STREQ(w.noPostings, "Brak zapisów po stronie WN");

  // The printout's variables under the two print codes.
  DataModuleScope dataModule;
  // The report variables are read from the global qj, so the fields are set before the data module
  // is asked for them.
  qj.ReportTitle = w.reportTitle;
  qj.DateFrom = "2019-01-01";
  qj.DateTo = "2019-06-30";
  qj.BudgetPercent = 12.5;
  qj.PrintCode = 221;
  EXPECT_EQ(dataModule.dm().frxReport125GetValue("nrwdr")->text(), "220b");
  EXPECT_EQ(dataModule.dm().frxReport125GetValue("MIESODDO")->text(), " od: 2019-01-01  do: 2019-06-30");
  EXPECT_EQ(dataModule.dm().frxReport125GetValue("ProcWyk")->number(), 12.5);
  // Only the print code changes, and the number follows it: 221 gives "220b" and 220 gives "220a".
  // The name is also asked for in another letter case than above.
  qj.PrintCode = 220;
  EXPECT_EQ(dataModule.dm().frxReport125GetValue("NrWDR")->text(), "220a");
}

// Percentages are rounded to two places, so 1 of 3 gives 33.33 and 2 of 3 gives 66.67. A plan of
// 0.001 either way counts as none and gives 0, while 0.0011 is already divided by: 10 / 0.0011 *
// 100 = 909090.91.
TEST(BudgetVariants, PercentRules) {
  struct Case {
    double realised, plan, want;
  };
  for (const Case& c : std::vector<Case>{{350, 1000, 35},
                                         {1, 3, 33.33},
                                         {2, 3, 66.67},
                                         {-50, 1000, -5},
                                         {10, 0.001, 0},
                                         {10, -0.001, 0},
                                         {10, 0.0011, 909090.91},
                                         {230, 400, 57.5}})
    EXPECT_NEAR(BudgetPercentOf(c.realised, c.plan), c.want, 1e-6) << c.realised << " / " << c.plan;
  // The sign does not matter, and the limit itself is outside: 0.0009 and -0.0009 mean no
  // postings, while 0.001 already counts as some.
  EXPECT_TRUE(NoBudgetPostings(0.0009));
  EXPECT_TRUE(NoBudgetPostings(-0.0009));
  EXPECT_FALSE(NoBudgetPostings(0.001));
}

}  // namespace
