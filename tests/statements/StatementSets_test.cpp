// The definition sets of the classic statements on real table files in a temporary company: the creation from
// the previous year or the template, the carry-over, the import's store rules and the group calculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "StatementSets.h"
#include "StatementVariants.h"
#include "TempFolder.h"
#include "TurnoverTable.h"
#include "CompanyYear.h"
#include "db/dataset.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"

namespace {

struct Group {
  const char* symbol;
  double current, previous;
};

struct Position {
  const char* symbol;
  const char* group;
  const char* formula;
  double current, previous;
};

// Fixture with a temporary company of three folders and the by-function statement in v. The
// folders start without tables, so a test writes just the ones its case needs, and a table left
// out is part of the case. warnings and errors collect what the code under test reports through
// prompts(); nothing empties them between calls, so a test that opens the set repeatedly has to
// clear them itself.
class StatementSetTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    folders = {dir.path() + "/F/2019", dir.path() + "/F/2018", dir.path() + "/SYSTEM"};
    for (const auto& f : {folders.year, folders.previous, folders.system}) std::filesystem::create_directories(f);
  }

  const StatementVariant& v = ByFunctionVariant();

  void writeGroups(const std::string& folder, const std::vector<Group>& groups) {
    db::Table t(folder, v.groupsFile);
    t.create(StatementGroupsLayout(v));
    t.open();
    for (const Group& g : groups) {
      t.append();
      t.setField("GSYMB", g.symbol);
      t.setField("GNAZWA", std::string("Grupa ") + g.symbol);
      t.setField("GKWOTA", g.current);
      t.setField("GKWOTABO", g.previous);
      t.post();
    }
  }

  void writePositions(const std::string& folder, const std::vector<Position>& positions) {
    db::Table t(folder, v.positionsFile);
    t.create(StatementPositionsLayout(v));
    t.open();
    for (const Position& p : positions) {
      t.append();
      t.setField("PSYMBP", p.symbol);
      t.setField("PSYMBG", p.group);
      t.setField("PSYMBPBO", p.symbol);
      t.setField("PNAZWA", std::string("Pozycja ") + p.symbol);
      t.setField("PFORMULA", p.formula);
      t.setField("PKWOTA", p.current);
      t.setField("PKWOTABO", p.previous);
      t.post();
    }
  }

  // key -> (current, previous) of a table of the year folder.
  std::map<std::string, std::pair<double, double>> amounts(const std::string& file, const char* key,
                                                           const char* current, const char* previous) {
    // The table is opened anew at each call, so the result is what has been stored, not the state
    // of a cursor held by a test. An empty table gives an empty map, and of several rows with the
    // same key only the last would show.
    db::Table t(folders.year, file);
    t.open();
    std::map<std::string, std::pair<double, double>> out;
    for (t.first(); !t.eof(); t.next())
      out[t.field(key).asString()] = {t.field(current).asFloat(), t.field(previous).asFloat()};
    return out;
  }
  auto groupAmounts() { return amounts(v.groupsFile, "GSYMB", "GKWOTA", "GKWOTABO"); }
  auto positionAmounts() { return amounts(v.positionsFile, "PSYMBP", "PKWOTA", "PKWOTABO"); }

  // A warning is kept as "caption|text", so one comparison checks both. A failure arrives as an
  // exception_ptr, and its text is reached by rethrowing it and catching it as std::exception. The
  // callbacks hold the fixture through this, so they must not outlive the test.
  SetPrompts prompts() {
    return {[this](const std::string& c, const std::string& t) { warnings.push_back(c + "|" + t); },
            [this](std::exception_ptr e) {
              try {
                std::rethrow_exception(e);
              } catch (const std::exception& x) {
                errors.push_back(x.what());
              }
            }};
  }

  TempFolder dir;
  SetFolders folders;
  std::vector<std::string> warnings, errors;
};

using Amounts = std::map<std::string, std::pair<double, double>>;

TEST_F(StatementSetTest, LayoutsHoldTheFieldsInOrderAndAreRegistered) {
  const db::TableDef& g = StatementGroupsLayout(v);
  const db::TableDef& p = StatementPositionsLayout(v);
  EXPECT_EQ(g.fileName, "RZiS_K_Gr.db");
  EXPECT_EQ(p.fileName, "RZiS_K_Podgr.db");
  std::vector<std::string> names;
  for (const auto& f : g.fields) names.push_back(f.name + ":" + std::to_string(f.size));
  EXPECT_EQ(names,
            (std::vector<std::string>{"GSYMB:1", "GNAZWA:70", "GOPIS:40", "GKWOTA:0", "GKWOTABO:0", "GOBLICZ:15"}));
  names.clear();
  for (const auto& f : p.fields) names.push_back(f.name + ":" + std::to_string(f.size));
  EXPECT_EQ(names, (std::vector<std::string>{"PSYMBP:3", "PSYMBG:1", "PSYMBPBO:3", "PNAZWA:80", "PFORMULA:240",
                                             "PKWOTA:0", "PKWOTABO:0", "Przymskie:5"}));
  ASSERT_EQ(p.indexes.size(), 1u);
  EXPECT_EQ(p.indexes[0], (db::IndexDef{"PSYMBGX", {"PSYMBG"}, false, true}));
  RegisterStatementSetLayouts();
  // The lookup is made in a different letter case, and addresses are compared: the registry must
  // hand out the very layout object that StatementPositionsLayout returns, not an equal copy.
  EXPECT_EQ(qjTables::SharedTableByFileName("rzis_k_podgr.DB"), &p);
  EXPECT_EQ(qjTables::SharedTableByFileName("RZiS_K_Gr.db"), &g);
}

TEST_F(StatementSetTest, FirstOpeningTakesThePreviousYearElseTheTemplate) {
  // The previous year has only the groups: the positions come from the template.
  writeGroups(folders.previous, {{"A", 100, 7}, {"B", 60, 8}});
  writeGroups(folders.system, {{"A", 1, 2}, {"B", 3, 4}, {"C", 5, 6}});
  writePositions(folders.system, {{"A01", "A", "[+SMA 700]", 11, 12}, {"B01", "B", "", 13, 14}});
  ASSERT_TRUE(PrepareStatementSet(v, folders, prompts()));
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(errors.empty());
  // The source's current amount becomes the new previous one, the new current one starts at 0 and
  // the source's own previous amount is dropped: group A with 100/7 gives 0/100, position A01 with
  // 11/12 gives 0/11. Group C exists only in the template, which is not consulted for a table that
  // the previous year has.
  EXPECT_EQ(groupAmounts(), (Amounts{{"A", {0, 100}}, {"B", {0, 60}}}));
  EXPECT_EQ(positionAmounts(), (Amounts{{"A01", {0, 11}}, {"B01", {0, 13}}}));
  db::Table p(folders.year, v.positionsFile);
  p.open();
  ASSERT_TRUE(p.findKey({"A01"}));
  EXPECT_EQ(p.field("PFORMULA").asString(), "[+SMA 700]");
  EXPECT_EQ(p.field("PSYMBPBO").asString(), "A01");
  EXPECT_EQ(p.definition().indexes, StatementPositionsLayout(v).indexes);
}

TEST_F(StatementSetTest, EveryOpeningRefreshesTheGroupsPreviousYearButNotThePositions) {
  writeGroups(folders.previous, {{"A", 100, 0}, {"B", 60, 0}});
  writePositions(folders.previous, {{"A01", "A", "", 100, 0}});
  writeGroups(folders.year, {{"A", 5, 1}, {"B", 6, 2}, {"C", 7, 3}});
  writePositions(folders.year, {{"A01", "A", "", 9, 33}, {"A02", "A", "", 9, 44}});
  ASSERT_TRUE(PrepareStatementSet(v, folders, prompts()));
  // Only the previous-year amount is refreshed, and only where the previous year has the same
  // symbol: A goes from 5/1 to 5/100, while C, absent there, keeps 7/3.
  EXPECT_EQ(groupAmounts(), (Amounts{{"A", {5, 100}}, {"B", {6, 60}}, {"C", {7, 3}}}));
  EXPECT_EQ(positionAmounts(), (Amounts{{"A01", {9, 33}}, {"A02", {9, 44}}}));  // the answer No
  CarryOverPreviousYear(v, folders);                                            // the answer Yes
  // The carry-over of positions goes by the same match: A01 goes from 33 to 100, A02 has no
  // counterpart in the previous year and keeps 44. The current amounts stay at 9.
  EXPECT_EQ(positionAmounts(), (Amounts{{"A01", {9, 100}}, {"A02", {9, 44}}}));
}

TEST_F(StatementSetTest, AnUnreadableSourceLeavesNoTableBehindAndTheNextOpeningTriesAgain) {
  // Neither source folder holds a table here. The groups are made before the positions and the
  // first failure ends the opening, hence a single error, which names the groups file.
  ASSERT_FALSE(PrepareStatementSet(v, folders, prompts()));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("RZiS_K_Gr.db"), std::string::npos) << errors[0];
  EXPECT_FALSE(db::Table(folders.year, v.groupsFile).exists());
  EXPECT_FALSE(db::Table(folders.year, v.positionsFile).exists());
  // Only the groups template appears: the positions' source is still missing.
  writeGroups(folders.system, {{"A", 1, 0}});
  errors.clear();
  ASSERT_FALSE(PrepareStatementSet(v, folders, prompts()));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("RZiS_K_Podgr.db"), std::string::npos) << errors[0];
  // The groups table, made before the positions failed, stays. The next opening finds it in place
  // and has only the positions left to make.
  EXPECT_TRUE(db::Table(folders.year, v.groupsFile).exists());
  EXPECT_FALSE(db::Table(folders.year, v.positionsFile).exists());
  writePositions(folders.system, {{"A01", "A", "", 4, 0}});
  errors.clear();
  ASSERT_TRUE(PrepareStatementSet(v, folders, prompts()));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(positionAmounts(), (Amounts{{"A01", {0, 4}}}));
}

// A table the opening would read or make, found emptied, cut after 4 KiB or overwritten: the year's groups and
// positions, the previous year's groups (read at every opening) and positions (read to make the year's): named in
// the damaged-table message, the opening stops, and no file of the company changes or appears.
TEST_F(StatementSetTest, ATableThatIsThereButCannotBeReadIsNamedAndNothingChanges) {
  writeGroups(folders.previous, {{"A", 100, 0}, {"B", 60, 0}});
  writePositions(folders.previous, {{"A01", "A", "[+SMA 700]", 100, 0}});
  writeGroups(folders.system, {{"A", 1, 0}});
  writePositions(folders.system, {{"A01", "A", "", 4, 0}});
  // Snapshot of the whole company, from relative path to file content. Folders are recorded with
  // an empty text, so a file or folder that is added, removed or changed makes two snapshots
  // differ.
  const auto files = [this] {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      out[std::filesystem::relative(e.path(), dir.path()).string()] =
          e.is_regular_file() ? sys::readFileBytes(e.path().string()) : "";
    return out;
  };
  struct Case {
    std::string folder, file;
    bool yearPositionsThere;  // the year's positions made beforehand (their source is then not read)
  };
  // The previous year's positions are spoilt only in a case that first removes the year's own,
  // since otherwise they would not be read. The previous year's groups come with both settings:
  // without the year's positions, the unchanged snapshot also proves that the opening stops before
  // making them.
  const Case cases[] = {{folders.year, v.groupsFile, true},
                        {folders.year, v.positionsFile, true},
                        {folders.previous, v.groupsFile, true},
                        {folders.previous, v.groupsFile, false},
                        {folders.previous, v.positionsFile, false}};
  for (const Case& c : cases) {
    // The year as a first opening leaves it, then the one file spoilt.
    std::filesystem::remove_all(folders.year);
    std::filesystem::create_directories(folders.year);
    ASSERT_TRUE(PrepareStatementSet(v, folders, prompts()));
    if (!c.yearPositionsThere) std::filesystem::remove(folders.year + "/" + v.positionsFile);
    const std::string path = c.folder + "/" + c.file;
    const std::string sound = sys::readFileBytes(path);
    // One kind of damage cuts the file after 4 KiB; a table no longer than that would come through
    // it whole and the case would prove nothing.
    ASSERT_GT(sound.size(), 4096u) << c.file;
    for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
      SCOPED_TRACE(path + " " + d.name);
      sys::writeFileBytes(path, d.bytes);
      // The snapshot is taken after the damage is written, so the spoilt file itself must stay
      // byte for byte as it is, neither repaired nor replaced by a new table.
      const auto before = files();
      warnings.clear();
      errors.clear();
      EXPECT_FALSE(PrepareStatementSet(v, folders, prompts()));
      // The whole vector is compared, so exactly one warning is allowed. A table that is there but
      // unreadable goes through the warning callback and leaves errors empty, whereas a missing
      // source, as in the test before, goes through the error callback.
      EXPECT_EQ(warnings, std::vector<std::string>{"Uwaga !|" + DamagedTableMessage("Nie można otworzyć zbioru " +
                                                                                        c.file + ": " + d.reason,
                                                                                    c.file)});
      EXPECT_TRUE(errors.empty());
      EXPECT_EQ(files(), before);
    }
    // Only the year's folder is rebuilt for each case, so a spoilt file of the previous year has
    // to be made whole here, or the first opening of the next case would fail.
    sys::writeFileBytes(path, sound);
  }
  // Whole again, the opening goes through: the positions made from the previous year's.
  warnings.clear();
  // The last case removed the year's positions, so this opening makes them. The 100 shows that
  // they come from the previous year; the template would have given 4.
  ASSERT_TRUE(PrepareStatementSet(v, folders, prompts()));
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(positionAmounts(), (Amounts{{"A01", {0, 100}}}));
}

TEST_F(StatementSetTest, FilesAreFoundWithoutRegardToCase) {
  writeGroups(folders.previous, {{"A", 50, 0}});
  // On a case-sensitive file system the exact name no longer exists after this. The positions
  // template written next has no rows, and that is still a valid source: the opening succeeds.
  std::filesystem::rename(folders.previous + "/RZiS_K_Gr.db", folders.previous + "/rzis_k_gr.DB");
  writePositions(folders.system, {});
  ASSERT_TRUE(PrepareStatementSet(v, folders, prompts()));
  EXPECT_EQ(groupAmounts(), (Amounts{{"A", {0, 50}}}));
}

// The import over a turnover table: 700 credit 1000, 701 debit 400.
class StatementImportTest : public StatementSetTest {
 protected:
  // The base SetUp has to run first, since it resets the program state and makes the folders. The
  // window refers to the turnovers by pointer, and its warning callback keeps only the caption of
  // a box, so the import tests count boxes without comparing their texts.
  void SetUp() override {
    StatementSetTest::SetUp();
    CreateTurnoverTable(turnovers);
    for (auto [account, wn, ma] : {std::tuple{"700-01", 0.0, 1000.0}, std::tuple{"701", 400.0, 0.0}}) {
      turnovers.append();
      turnovers.setField("DKONTO", account);
      turnovers.setField("DKWOTAWN", wn);
      turnovers.setField("DKWOTAMA", ma);
      turnovers.post();
    }
    window.turnovers = &turnovers;
    window.warning = [this](const std::string& c, const std::string&) { boxes.push_back(c); };
  }
  db::Dataset turnovers;
  FormulaWindow window;
  FormulaEvaluation evaluation;  // the window's, kept from one import to the next
  std::vector<std::string> boxes;
};

TEST_F(StatementImportTest, StoreRulesOfTheWalk) {
  writePositions(folders.year, {
                                   {"A01", "A", "[+SMA 700]", 5, 0},           // evaluated
                                   {"A02", "A", "", 77, 0},                    // empty: kept
                                   {"A03", "A", " , ; ", 78, 0},               // separators only: kept
                                   {"A04", "A", "abc", 79, 0},                 // no term at all: 0
                                   {"A05", "A", "[+xyz 700]", 80, 0},          // rejected first term: kept
                                   {"A06", "A", "[+SMA 700][+bad 1]", 81, 0},  // rejected later: the sum so far
                                   {"B01", "B", "[-SWN701][+OMA 700]", 82, 0},
                               });
  db::Table p(folders.year, v.positionsFile);
  p.open();
  const ImportResult r = ImportStatementPositions(p, evaluation, window, false);
  EXPECT_FALSE(r.bracketError);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Uwaga !", "Uwaga !"}));
  // The two boxes belong to the rejected terms of A05 and A06; "abc" in A04 brings none and is
  // stored as 0. Account 700 takes in 700-01, so A01 gives 1000. B01 adds signed terms: -400 for
  // the debit of 701 and +1000 for 700 make 600.
  EXPECT_EQ(positionAmounts(), (Amounts{{"A01", {1000, 0}},
                                        {"A02", {77, 0}},
                                        {"A03", {78, 0}},
                                        {"A04", {0, 0}},
                                        {"A05", {80, 0}},
                                        {"A06", {1000, 0}},
                                        {"B01", {600, 0}}}));
}

TEST_F(StatementImportTest, ZeroFirstClearsEveryPositionWithAFormula) {
  writePositions(folders.year,
                 {{"A02", "A", "", 77, 0}, {"A03", "A", " , ", 78, 0}, {"A05", "A", "[+xyz 700]", 80, 0}});
  db::Table p(folders.year, v.positionsFile);
  p.open();
  ImportStatementPositions(p, evaluation, window, true);
  // Clearing asks only whether the formula text is empty, so A03 is set to 0 although the walk
  // stores nothing for mere separators. A05 is cleared too, and as its rejected term stores
  // nothing, 0 remains where an import without clearing leaves 80.
  EXPECT_EQ(positionAmounts(), (Amounts{{"A02", {77, 0}}, {"A03", {0, 0}}, {"A05", {0, 0}}}));
}

TEST_F(StatementImportTest, ABracketErrorStopsTheWalkBeforeTheNextPosition) {
  writePositions(
      folders.year,
      {{"A01", "A", "[+SMA 700]", 5, 0}, {"A02", "A", "[+SMA 700][+SWN 701", 6, 0}, {"B01", "B", "[+SWN 701]", 7, 0}});
  db::Table p(folders.year, v.positionsFile);
  p.open();
  const ImportResult r = ImportStatementPositions(p, evaluation, window, false);
  EXPECT_TRUE(r.bracketError);
  // The flag lives in the evaluation object and outlasts the import, which is why the second walk
  // below, given the same object, does nothing.
  EXPECT_TRUE(evaluation.FormulaError);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Uwaga błąd !"}));
  // The second bracket of A02 is not closed. The sum up to it, 1000, is still stored, and B01, the
  // next position, keeps its 7.
  EXPECT_EQ(positionAmounts(), (Amounts{{"A01", {1000, 0}}, {"A02", {1000, 0}}, {"B01", {7, 0}}}));
  // While the error stands a new walk touches nothing.
  ImportStatementPositions(p, evaluation, window, false);
  EXPECT_EQ(positionAmounts()["B01"], (std::pair<double, double>{7, 0}));
}

TEST(StatementGroupValues, ByFunctionArithmeticInBothColumns) {
  const std::map<std::string, GroupAmounts> plain{{"A", {100, 200}}, {"B", {60, 120}}, {"D", {10, 20}}, {"E", {5, 10}},
                                                  {"G", {3, 6}},     {"H", {2, 4}},    {"J", {1, 2}},   {"K", {4, 8}},
                                                  {"M", {0, 0}},     {"O", {6, 12}},   {"P", {0, 0}}};
  const auto sums = [&plain](const std::string& s) -> std::optional<GroupAmounts> {
    const auto f = plain.find(s);
    return f == plain.end() ? std::nullopt : std::optional(f->second);
  };
  const auto values = ComputeGroupValues(ByFunctionVariant().groups, sums);
  // Each result feeds the next: C = 100 - 60 = 40, F = 40 - 10 - 5 = 25, I = 25 + 3 - 2 = 26, L =
  // 26 + 1 - 4 = 23, N stays 23 because M is 0, and R = 23 - 6 = 17 with P at 0. The previous
  // column gets doubled sums, so its results double too.
  const std::map<std::string, double> expected{{"C", 40}, {"F", 25}, {"I", 26}, {"L", 23}, {"N", 23}, {"R", 17}};
  for (const auto& [symbol, x] : expected) {
    EXPECT_EQ(values.at(symbol).current, x) << symbol;
    EXPECT_EQ(values.at(symbol).previous, 2 * x) << symbol;
  }
  // The 11 plain groups and the 6 computed ones: the letters A to R without Q.
  EXPECT_EQ(values.size(), 17u);
  EXPECT_EQ(values.count("Q"), 0u);
}

TEST(StatementGroupValues, SurplusAndShortageSplitAtOneCent) {
  const std::vector<GroupRule> rules{{"E", GroupRule::Kind::Plain, {}},
                                     {"EI", GroupRule::Kind::Surplus, {{1, "E"}}},
                                     {"EII", GroupRule::Kind::Shortage, {{1, "E"}}}};
  // One cent still counts as a shortage: 0.01 goes to EII as a positive amount, 0.02 goes to EI,
  // and -5 goes to EII with its sign kept. The group not chosen gets 0. Exact comparison works
  // because the amounts pass through with the factor 1.
  for (auto [e, ei, eii] : {std::tuple{0.01, 0.0, 0.01}, std::tuple{0.02, 0.02, 0.0}, std::tuple{-5.0, 0.0, -5.0},
                            std::tuple{0.0, 0.0, 0.0}}) {
    const auto values = ComputeGroupValues(rules, [&](const std::string&) { return GroupAmounts{e, e}; });
    EXPECT_EQ(values.at("EI"), (GroupAmounts{ei, ei})) << e;
    EXPECT_EQ(values.at("EII"), (GroupAmounts{eii, eii})) << e;
  }
}

TEST_F(StatementSetTest, CalculationOnTheTablesCaseSensitiveSumsAndAMissingGroup) {
  // No row for J: L = I + 0 - K; the position "a01" is not added to A; group Z is not listed.
  writeGroups(folders.year, {{"A", 9, 9},
                             {"B", 9, 9},
                             {"C", 9, 9},
                             {"D", 9, 9},
                             {"E", 9, 9},
                             {"F", 9, 9},
                             {"G", 9, 9},
                             {"H", 9, 9},
                             {"I", 9, 9},
                             {"K", 9, 9},
                             {"L", 9, 9},
                             {"M", 9, 9},
                             {"N", 9, 9},
                             {"O", 9, 9},
                             {"P", 9, 9},
                             {"R", 9, 9},
                             {"Z", 55, 66}});
  // The group rows start at 9, so a result that was not written would show. A03 has the group "a"
  // in lower case, so A is 60 + 40 = 100 and 6 + 4 = 10 without its 1000. J01 has no group row to
  // go with it, and its 1 does not reach L.
  writePositions(folders.year, {{"A01", "A", "", 60, 6},
                                {"A02", "A", "", 40, 4},
                                {"A03", "a", "", 1000, 1000},
                                {"B01", "B", "", 60, 6},
                                {"C01", "C", "", 500, 500},  // a computed group ignores its positions
                                {"J01", "J", "", 1, 1},
                                {"K01", "K", "", 4, 4}});
  db::Table g(folders.year, v.groupsFile);
  g.open();
  db::Table p(folders.year, v.positionsFile);
  p.open();
  CalculateStatementGroups(v, g, p);
  const Amounts a = groupAmounts();
  EXPECT_EQ(a.at("A"), (std::pair<double, double>{100, 10}));
  EXPECT_EQ(a.at("C"), (std::pair<double, double>{40, 4}));
  EXPECT_EQ(a.at("I"), (std::pair<double, double>{40, 4}));
  // L = 40 + 0 - 4 = 36, and in the previous column 4 + 0 - 4 = 0. R comes out the same because M,
  // O and P have no positions.
  EXPECT_EQ(a.at("L"), (std::pair<double, double>{36, 0}));
  EXPECT_EQ(a.at("R"), (std::pair<double, double>{36, 0}));
  EXPECT_EQ(a.at("Z"), (std::pair<double, double>{55, 66}));
  EXPECT_EQ(a.count("J"), 0u);
}

}  // namespace
