// The comparative, simplified results, micro-unit and organisation statements: their group arithmetic in both
// columns, their sets on real table files (listed groups only, a missing group, positions of a computed group),
// and the shipped templates imported over the turnovers of a small company.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FormulaLanguage.h"
#include "StatementSets.h"
#include "StatementVariants.h"
#include "TempFolder.h"
#include "TurnoverTable.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

using Sums = std::map<std::string, double>;

// The group values of `v` when every plain group sums to `plain` in the current column and to twice that in the
// previous one.
std::map<std::string, GroupAmounts> Compute(const StatementVariant& v, const Sums& plain) {
  // A group absent from plain is answered with nullopt, not with a sum of 0. The cases also pass
  // sums for some computed groups, to show that those sums are not used.
  return ComputeGroupValues(v.groups, [&plain](const std::string& s) -> std::optional<GroupAmounts> {
    const auto f = plain.find(s);
    return f == plain.end() ? std::nullopt : std::optional(GroupAmounts{f->second, 2 * f->second});
  });
}

TEST(StatementVariantArithmetic, EveryVariantInBothColumns) {
  struct Case {
    const char* name;
    const StatementVariant& v;
    Sums plain;
    Sums expected;
    std::size_t listed;
  };
  // Comparative: C = 100 - 70 = 30, F = 30 + 5 - 2 = 33, I = 33 + 1 - 3 = 31, K = 31 + 0, N = 31 -
  // 4 - 0 = 27. Micro unit: A = 10 + 5 = 15, BI = 3 + 2 = 5, B = 5 + 4 = 9. Organisation: E = 10 -
  // 5 + 2 - 1 = 6, all of it in EI. The sums of 1000 belong to groups that are computed or, for L,
  // not listed, and would stand out if counted.
  const Case cases[] = {
      {"comparative",
       ComparativeVariant(),
       {{"A", 100}, {"B", 70}, {"D", 5}, {"E", 2}, {"G", 1}, {"H", 3}, {"J", 0}, {"L", 4}, {"M", 0}},
       {{"C", 30}, {"F", 33}, {"I", 31}, {"K", 31}, {"N", 27}},
       14},
      {"simplified results",
       SimplifiedResultsVariant(),
       {{"A", 25}, {"B", 5}, {"D", 5}, {"E", 2}, {"F", 3}, {"G", 1}, {"H", 5}, {"J", 3}, {"L", 1000}},
       {{"C", 20}, {"I", 10}, {"K", 13}},
       11},
      {"micro unit",
       MicroUnitVariant(),
       {{"AI", 10},
        {"AII", 5},
        {"A", 1000},
        {"BI1", 3},
        {"BI2", 2},
        {"BI", 1000},
        {"BII", 4},
        {"C", 2},
        {"D", 1},
        {"E", 1}},
       {{"A", 15}, {"BI", 5}, {"B", 9}, {"F", 6}},
       12},
      {"organisation",
       OrganisationVariant(),
       {{"AI", 10}, {"A", 1000}, {"BI1", 3}, {"BI2", 2}, {"B", 1000}, {"C", 2}, {"D", 1}},
       {{"A", 10}, {"BI", 5}, {"B", 5}, {"E", 6}, {"EI", 6}, {"EII", 0}},
       11},
  };
  for (const Case& c : cases) {
    const auto values = Compute(c.v, c.plain);
    // The size counts plain and computed groups together, for the comparative statement 9 + 5 =
    // 14. The simplified one is given a sum for L and still has just its 11 groups.
    EXPECT_EQ(values.size(), c.listed) << c.name;
    for (const auto& [symbol, x] : c.expected) {
      EXPECT_DOUBLE_EQ(values.at(symbol).current, x) << c.name << " " << symbol;
      // Doubling holds for the split into EI and EII as well, since 6 and 12 both lie above the
      // one-cent bound.
      EXPECT_DOUBLE_EQ(values.at(symbol).previous, 2 * x) << c.name << " " << symbol;
    }
  }
  // The simplified statement does not list L: the calculation has no value for it.
  EXPECT_EQ(Compute(SimplifiedResultsVariant(), {}).count("L"), 0u);
}

TEST(StatementVariantArithmetic, OrganisationSplitsEachColumnByItsOwnResult) {
  // E = AI - BI1 in each column; the current column and the previous one get different results.
  struct Case {
    double current, previous;     // AI, with BI1 = 1
    double eiC, eiiC, eiP, eiiP;  // expected
  };
  // Each column is decided on its own. In the first row the current column has 1.01 - 1 = 0.01,
  // which goes to EII, while the previous one has 1.02 - 1 = 0.02, which goes to EI, so one
  // statement can fill both groups.
  const Case cases[] = {
      {1.01, 1.02, 0, 0.01, 0.02, 0},  // 0.01 is a shortage, 0.02 a surplus (1.01 - 1 in doubles too)
      {1.02, -4, 0.02, 0, 0, -5},      // -5 kept with its sign
      {-4, 1.01, 0, -5, 0, 0.01},      //
      {1, 1, 0, 0, 0, 0},              // zero goes to EII as 0
  };
  for (const Case& c : cases) {
    const auto values =
        ComputeGroupValues(OrganisationVariant().groups, [&](const std::string& s) -> std::optional<GroupAmounts> {
          if (s == "AI") return GroupAmounts{c.current, c.previous};
          if (s == "BI1") return GroupAmounts{1, 1};
          // Every other group gets a sum of 0, not nullopt, which reduces E to AI - BI1.
          return GroupAmounts{};
        });
    const GroupAmounts ei = values.at("EI"), eii = values.at("EII");
    // The subtraction leaves a residue: in doubles 1.01 - 1 is slightly more than 0.01. Hence the
    // tolerance here, and hence the split must still take such a value for one cent and put it
    // into EII.
    EXPECT_NEAR(ei.current, c.eiC, 1e-9) << c.current;
    EXPECT_NEAR(eii.current, c.eiiC, 1e-9) << c.current;
    EXPECT_NEAR(ei.previous, c.eiP, 1e-9) << c.previous;
    EXPECT_NEAR(eii.previous, c.eiiP, 1e-9) << c.previous;
  }
}

TEST(StatementVariantLayouts, FileNamesWidthsAndFieldOrder) {
  struct Case {
    const StatementVariant& v;
    const char* groups;
    const char* positions;
    int groupSymbolWidth, positionSymbolWidth, groupNameWidth, positionNameWidth;
    bool previousFirst;
  };
  const Case cases[] = {{ComparativeVariant(), "RZiS_P_gr.db", "RZiS_P_Podgr.db", 1, 3, 65, 80, true},
                        {SimplifiedResultsVariant(), "RachWyn_Gr.db", "RachWyn_Podgr.db", 1, 3, 70, 80, false},
                        {MicroUnitVariant(), "RZiS_MDG_gr.db", "RZiS_MDG_Podgr.db", 4, 4, 200, 200, true},
                        {OrganisationVariant(), "RZiS_OND_gr.db", "RZiS_OND_Podgr.db", 4, 4, 200, 200, true}};
  RegisterStatementSetLayouts();
  for (const Case& c : cases) {
    const db::TableDef& g = StatementGroupsLayout(c.v);
    const db::TableDef& p = StatementPositionsLayout(c.v);
    EXPECT_EQ(g.fileName, c.groups);
    EXPECT_EQ(p.fileName, c.positions);
    EXPECT_EQ(qjTables::SharedTableByFileName(c.groups), &g) << c.groups;
    EXPECT_EQ(qjTables::SharedTableByFileName(c.positions), &p) << c.positions;
    std::vector<std::string> names;
    for (const db::FieldDef& f : p.fields) names.push_back(f.name);
    // The order of the two amount columns differs between the variants: only the simplified
    // statement here has the current amount first. Code that addressed these fields by number
    // instead of by name would swap the years in some of the tables.
    const std::vector<std::string> amounts = c.previousFirst ? std::vector<std::string>{"PKWOTABO", "PKWOTA"}
                                                             : std::vector<std::string>{"PKWOTA", "PKWOTABO"};
    EXPECT_EQ(names, (std::vector<std::string>{"PSYMBP", "PSYMBG", "PSYMBPBO", "PNAZWA", "PFORMULA", amounts[0],
                                               amounts[1], "Przymskie"}))
        << c.positions;
    // The widths are read by field number; for the positions the comparison of names above has
    // just fixed that order. PSYMBG has to be as wide as the group symbol, because positions are
    // matched to groups by it.
    EXPECT_EQ(g.fields[0].size, c.groupSymbolWidth) << c.groups;
    EXPECT_EQ(g.fields[1].size, c.groupNameWidth) << c.groups;
    EXPECT_EQ(p.fields[0].size, c.positionSymbolWidth) << c.positions;  // PSYMBP
    EXPECT_EQ(p.fields[1].size, c.groupSymbolWidth) << c.positions;     // PSYMBG
    EXPECT_EQ(p.fields[2].size, c.positionSymbolWidth) << c.positions;  // PSYMBPBO
    EXPECT_EQ(p.fields[3].size, c.positionNameWidth) << c.positions;
  }
}

// A set of one variant in a temporary year folder.
class VariantTablesTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }

  // One type serves both tables: rows for the groups leave group empty, and write() does not read
  // it for them.
  struct Row {
    const char* symbol;
    const char* group;  // positions only
    double current, previous;
  };

  // Both tables go straight into the temporary folder. Names and formulas are left unset, since
  // the calculation tests depend only on symbols, groups and amounts.
  void write(const StatementVariant& v, const std::vector<Row>& groups, const std::vector<Row>& positions) {
    db::Table g(dir.path(), v.groupsFile);
    g.create(StatementGroupsLayout(v));
    g.open();
    for (const Row& r : groups) {
      g.append();
      g.setField("GSYMB", r.symbol);
      g.setField("GKWOTA", r.current);
      g.setField("GKWOTABO", r.previous);
      g.post();
    }
    db::Table p(dir.path(), v.positionsFile);
    p.create(StatementPositionsLayout(v));
    p.open();
    for (const Row& r : positions) {
      p.append();
      p.setField("PSYMBP", r.symbol);
      p.setField("PSYMBG", r.group);
      p.setField("PKWOTA", r.current);
      p.setField("PKWOTABO", r.previous);
      p.post();
    }
  }

  // GSYMB -> (GKWOTA, GKWOTABO) after the calculation.
  std::map<std::string, std::pair<double, double>> calculate(const StatementVariant& v) {
    db::Table g(dir.path(), v.groupsFile);
    g.open();
    db::Table p(dir.path(), v.positionsFile);
    p.open();
    // The results are read back through the same open groups table, which the loop below walks
    // again from its first row.
    CalculateStatementGroups(v, g, p);
    std::map<std::string, std::pair<double, double>> out;
    for (g.first(); !g.eof(); g.next())
      out[g.field("GSYMB").asString()] = {g.field("GKWOTA").asFloat(), g.field("GKWOTABO").asFloat()};
    return out;
  }

  TempFolder dir;
};

using Pair = std::pair<double, double>;

TEST_F(VariantTablesTest, MicroUnitAddsAOnlyThroughAIAndAII) {
  write(MicroUnitVariant(),
        {{"A", "", 9, 9},
         {"AI", "", 9, 9},
         {"AII", "", 9, 9},
         {"B", "", 9, 9},
         {"BI", "", 9, 9},
         {"BI1", "", 9, 9},
         {"BI2", "", 9, 9},
         {"BII", "", 9, 9},
         {"C", "", 9, 9},
         {"D", "", 9, 9},
         {"E", "", 9, 9},
         {"F", "", 9, 9}},
        {{"AI1", "AI", 6, 60},
         {"AI2", "AI", 4, 40},
         {"AII1", "AII", 5, 50},
         {"A1", "A", 1000, 1000},
         {"BI1a", "BI1", 3, 30},
         {"BI2a", "BI2", 2, 20},
         {"BII1", "BII", 4, 40},
         {"BI9", "BI", 500, 500},
         {"C1", "C", 2, 20},
         {"D1", "D", 1, 10},
         {"E1", "E", 1, 10}});
  // AI is 6 + 4 = 10 and AII is 5, so A = 15, and 100 + 50 = 150 in the previous column. A1 and
  // BI9 hang directly on the computed groups A and BI, and their 1000 and 500 are ignored. B = 5 +
  // 4 = 9.
  const auto a = calculate(MicroUnitVariant());
  EXPECT_EQ(a.at("A"), (Pair{15, 150}));
  EXPECT_EQ(a.at("BI"), (Pair{5, 50}));
  EXPECT_EQ(a.at("B"), (Pair{9, 90}));
  EXPECT_EQ(a.at("F"), (Pair{6, 60}));
}

TEST_F(VariantTablesTest, SimplifiedResultsLeavesGroupLAsItWas) {
  write(SimplifiedResultsVariant(),
        {{"A", "", 0, 0},
         {"B", "", 0, 0},
         {"C", "", 0, 0},
         {"D", "", 0, 0},
         {"E", "", 0, 0},
         {"F", "", 0, 0},
         {"G", "", 0, 0},
         {"H", "", 0, 0},
         {"I", "", 0, 0},
         {"J", "", 0, 0},
         {"K", "", 0, 0},
         {"L", "", 77, 88}},
        {{"A01", "A", 25, 50},
         {"B01", "B", 5, 10},
         {"G01", "D", 5, 10},
         {"E01", "E", 2, 4},
         {"F01", "F", 3, 6},
         {"G10", "G", 1, 2},
         {"H10", "H", 5, 10},
         {"L01", "L", 1, 1}});
  // The group of a position comes from PSYMBG, not from the first letter of its symbol: G01 counts
  // in D, G10 in G. J has no positions, so K equals I. L has both a row and a position but is not
  // listed, so neither a sum nor a zero is written over 77/88.
  const auto a = calculate(SimplifiedResultsVariant());
  EXPECT_EQ(a.at("C"), (Pair{20, 40}));
  EXPECT_EQ(a.at("D"), (Pair{5, 10}));  // positions G01 .. G06 belong to D
  EXPECT_EQ(a.at("I"), (Pair{10, 20}));
  EXPECT_EQ(a.at("K"), (Pair{10, 20}));
  EXPECT_EQ(a.at("L"), (Pair{77, 88}));
}

TEST_F(VariantTablesTest, ASetLackingAListedGroupComputesWithZeroAndAddsNoRow) {
  // The comparative set without J: K = I + 0.
  write(ComparativeVariant(),
        {{"A", "", 0, 0},
         {"B", "", 0, 0},
         {"C", "", 0, 0},
         {"D", "", 0, 0},
         {"E", "", 0, 0},
         {"F", "", 0, 0},
         {"G", "", 0, 0},
         {"H", "", 0, 0},
         {"I", "", 0, 0},
         {"K", "", 0, 0},
         {"L", "", 0, 0},
         {"M", "", 0, 0},
         {"N", "", 0, 0}},
        {{"A10", "A", 100, 1}, {"B10", "B", 70, 1}, {"J10", "J", 500, 500}, {"L10", "L", 4, 0}});
  // The 500 of J10 is left out because the set has no row for J, and the calculation does not
  // append one. I = 100 - 70 = 30, K = 30 + 0, N = 30 - 4 = 26; in the previous column 1 - 1 = 0
  // runs through.
  const auto a = calculate(ComparativeVariant());
  EXPECT_EQ(a.count("J"), 0u);
  EXPECT_EQ(a.at("I"), (Pair{30, 0}));
  EXPECT_EQ(a.at("K"), (Pair{30, 0}));
  EXPECT_EQ(a.at("N"), (Pair{26, 0}));
}

// The shipped templates of the program folder imported over the turnovers of a small company and calculated:
// revenues 1523 (sales of services 1000, of goods 500, other operating 15, financial 8), costs 758 (by type 450,
// goods sold 300, other operating 5, financial 3), income tax 60. The costs are also carried to class 5 through
// 490, as a company keeping both classes does; the templates count them once.
TEST(ShippedStatementTemplates, GiveTheResultOfEitherChart) {
  ResetProgramState();
  const std::string shipped = std::string(QJP_BIN_DIR) + "/FK/SYSTEM";
  TempFolder dir;
  db::Dataset turnovers;
  CreateTurnoverTable(turnovers);
  // The amounts on 200-01 and 201-01 belong to no result; 1500 or 300 reaching a group on the way
  // would upset the expected values.
  const std::tuple<const char*, double, double> lines[] = {
      {"700-01", 0, 1000}, {"730-01", 0, 500}, {"731-01", 300, 0},  {"400-01", 30, 0}, {"401-01", 100, 0},
      {"402-03", 50, 0},   {"403-01", 10, 0},  {"404-01", 200, 0},  {"405-01", 40, 0}, {"409-01", 20, 0},
      {"760-09", 0, 15},   {"761-09", 5, 0},   {"750-01", 0, 8},    {"751-01", 3, 0},  {"870-", 60, 0},
      {"550-", 450, 0},    {"490-", 0, 450},   {"200-01", 1500, 0}, {"201-01", 0, 300}};
  for (const auto& [account, wn, ma] : lines) {
    turnovers.append();
    turnovers.setField("DKONTO", account);
    turnovers.setField("DKWOTAWN", wn);
    turnovers.setField("DKWOTAMA", ma);
    turnovers.post();
  }
  std::vector<std::string> boxes;
  const FormulaWindow window{&turnovers, [&](const std::string& c, const std::string& t) { boxes.push_back(c + t); }};
  // One evaluation serves all the variants. A bracket error stands in it once set, so one bad
  // template would also stop the imports after it; the check after the loop shows whether that
  // happened.
  FormulaEvaluation evaluation;
  struct Case {
    const StatementVariant& v;
    const char* result;
    double expected;
  };
  // 1523 - 758 - 60 = 705 where the tax is taken off; K and EI stop before it at 1523 - 758 = 765.
  // C compares only sales and their costs: 1000 + 500 - 450 - 300 = 750.
  const Case cases[] = {{ComparativeVariant(), "N", 705},       {ComparativeVariant(), "C", 1500 - 750},
                        {SimplifiedResultsVariant(), "K", 765}, {MicroUnitVariant(), "F", 705},
                        {OrganisationVariant(), "EI", 765},     {ByFunctionVariant(), "R", 705}};
  for (const Case& c : cases) {
    for (const std::string& f : {c.v.groupsFile, c.v.positionsFile}) {
      // copy_file fails when the target exists, and the comparative variant comes twice. Removing
      // the old copy also makes the second run start from the amounts of the template, not from
      // the results of the first.
      std::filesystem::remove(dir.path() + "/" + f);
      std::filesystem::copy_file(shipped + "/" + f, dir.path() + "/" + f);
    }
    db::Table g(dir.path(), c.v.groupsFile);
    g.open();
    db::Table p(dir.path(), c.v.positionsFile);
    p.open();
    ImportStatementPositions(p, evaluation, window, c.v.importZeroesFirst);
    CalculateStatementGroups(c.v, g, p);
    ASSERT_TRUE(g.locate("GSYMB", db::Value(std::string(c.result)))) << c.v.windowClass;
    EXPECT_NEAR(g.field("GKWOTA").asFloat(), c.expected, 1e-6) << c.v.windowClass << " " << c.result;
  }
  // No box at all means that no term in the shipped formulas was rejected.
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(evaluation.FormulaError);
}

}  // namespace
