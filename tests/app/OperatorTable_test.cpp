// The operators table on real table files: made with the seeded operators, taken over from Oper7.db (which is
// deleted only once every row is safe), a failed copy that loses nothing, and the login's password check.
#include "OperatorTable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "db/faults.h"
#include "dbtest.h"
#include "qjTables.h"

namespace {

// Rows come back in the order the table gives them, and the tests compare whole vectors, so
// expected rows must be listed in that order too.
std::vector<OperatorRow> rowsOf(const std::string& folder, const char* file) {
  db::Table t(folder, file);
  t.open();
  std::vector<OperatorRow> rows;
  for (t.first(); !t.eof(); t.next())
    rows.push_back({t.field("OPRSYMB").asString(), t.field("OPRNAZWA").asString(), t.field("OPRPASW").asString()});
  return rows;
}

// Oper7.db with these rows; `keyed` false gives an old table without a primary key (it may repeat a symbol).
void writeOldTable(const std::string& folder, const std::vector<OperatorRow>& rows, bool keyed = true) {
  // The old table has the same fields as the new one; only the file name and, on request, the key
  // differ.
  db::TableDef def = qjTables::Operator();
  def.fileName = OldOperatorTableFile;
  def.primaryKey = keyed;
  db::Table t(folder, OldOperatorTableFile);
  t.create(def);
  t.open();
  for (const auto& r : rows) {
    t.append();
    t.setField("OPRSYMB", r.OPRSYMB);
    t.setField("OPRNAZWA", r.OPRNAZWA);
    t.setField("OPRPASW", r.OPRPASW);
    t.post();
  }
}

class OperatorTableTest : public testing::Test {
 protected:
  std::string path(const char* file) const { return dir.file(file); }
  TempFolder dir;
};

TEST_F(OperatorTableTest, NewTableHoldsTheTwoSeededOperatorsWithDifferentPasswords) {
  const OperatorTableSetup setup = CreateOperatorTable(dir.path());
  EXPECT_TRUE(setup.created);
  EXPECT_TRUE(setup.warnings.empty());
  const auto rows = rowsOf(dir.path(), OperatorTableFile);
  ASSERT_EQ(rows, SeededOperators());
  EXPECT_EQ(rows[0].OPRSYMB, "00");
  EXPECT_EQ(rows[0].OPRNAZWA, "ADMINISTRATOR");
  EXPECT_EQ(rows[1].OPRNAZWA, "OPERATOR 01");
  EXPECT_EQ(rows[0].OPRPASW.size(), 1u);
  EXPECT_NE(rows[0].OPRPASW, rows[1].OPRPASW);
  EXPECT_EQ(db::Table(dir.path(), OperatorTableFile).definition().fields, qjTables::Operator().fields);
  EXPECT_EQ(dbtest::integrity(path(OperatorTableFile)), "ok");
}

// Operator 01 is removed between the two calls, so a second call that seeded the table again would
// show as two rows instead of one.
TEST_F(OperatorTableTest, AnExistingTableIsLeftAlone) {
  CreateOperatorTable(dir.path());
  {
    db::Table t(dir.path(), OperatorTableFile);
    t.open();
    t.findKey({db::Value("01")});
    t.remove();
  }
  const OperatorTableSetup setup = CreateOperatorTable(dir.path());
  EXPECT_FALSE(setup.created);
  EXPECT_EQ(rowsOf(dir.path(), OperatorTableFile).size(), 1u);
}

// The symbols leave out 01 on purpose of the comparison: a seeded operator mixed in with the old
// ones would break the equality. The empty password of 02 must come over empty.
TEST_F(OperatorTableTest, OldOperatorsAreTakenOverAndTheOldFileDeleted) {
  const std::vector<OperatorRow> old = {{"00", "ADMIN", "STARE"}, {"02", "KOWALSKA", ""}, {"07", "NOWAK", "X7"}};
  writeOldTable(dir.path(), old);
  const OperatorTableSetup setup = CreateOperatorTable(dir.path());
  EXPECT_TRUE(setup.created);
  EXPECT_TRUE(setup.warnings.empty());
  EXPECT_EQ(rowsOf(dir.path(), OperatorTableFile), old);
  EXPECT_FALSE(std::filesystem::exists(path(OldOperatorTableFile)));
  EXPECT_EQ(dbtest::integrity(path(OperatorTableFile)), "ok");
}

TEST_F(OperatorTableTest, AnEmptyOldTableGivesTheSeededOperators) {
  writeOldTable(dir.path(), {});
  CreateOperatorTable(dir.path());
  EXPECT_EQ(rowsOf(dir.path(), OperatorTableFile), SeededOperators());
  EXPECT_FALSE(std::filesystem::exists(path(OldOperatorTableFile)));
}

TEST_F(OperatorTableTest, FailedCopyKeepsTheOldFileAndLeavesNoHalfMadeTable) {
  // An old table without a key that names one operator twice: the second row cannot be copied.
  const std::vector<OperatorRow> old = {{"00", "ADMIN", "STARE"}, {"03", "NOWAK", "HASLO3"}, {"03", "NOWAK", "X"}};
  // Without the key the old file accepts 03 twice; the new table has a primary key on the symbol
  // and refuses the second one, after two rows have already been copied.
  writeOldTable(dir.path(), old, false);
  OperatorTableSetup setup = CreateOperatorTable(dir.path());
  ASSERT_EQ(setup.warnings.size(), 1u);
  EXPECT_TRUE(setup.warnings[0].ends_with("\r\rProblem podczas próby utworzenia zbioru : Operator.db"))
      << setup.warnings[0];
  EXPECT_FALSE(std::filesystem::exists(path(OperatorTableFile)));
  EXPECT_EQ(rowsOf(dir.path(), OldOperatorTableFile), old);

  // Once the old file is put right, the next start takes its operators over.
  {
    db::Table t(dir.path(), OldOperatorTableFile);
    t.open();
    // The last row is the repeated 03 with password X, so removing it leaves 00 and the first 03,
    // the two rows expected below.
    t.last();
    t.remove();
  }
  setup = CreateOperatorTable(dir.path());
  EXPECT_TRUE(setup.warnings.empty());
  EXPECT_EQ(rowsOf(dir.path(), OperatorTableFile), std::vector<OperatorRow>(old.begin(), old.begin() + 2));
  EXPECT_FALSE(std::filesystem::exists(path(OldOperatorTableFile)));
}

// Each round lets okWrites writes through and fails the next: round 0 fails the first write, round
// 1 the second, and so on until a round ends without a warning. A failed round must leave the
// folder as it found it, because the next one starts from the same folder. The limit of 40 only
// stops an endless loop; if it were reached, the checks after the loop would fail for want of a
// finished table.
TEST_F(OperatorTableTest, FailedWritesOfTheCopyLoseNothing) {
  const std::vector<OperatorRow> old = {{"00", "ADMIN", "STARE"}, {"03", "NOWAK", "HASLO3"}};
  writeOldTable(dir.path(), old);
  // Whatever write fails first (the new file, its rows), the old operators stay and no table is left half made.
  int failed = 0;
  for (int okWrites = 0; okWrites < 40; ++okWrites) {
    OperatorTableSetup setup;
    {
      // The fault ends with this block, so the checks that follow read the files undisturbed.
      db::faults::ScopedFault fault(okWrites, db::faults::Fault::DiskFull);
      setup = CreateOperatorTable(dir.path());
    }
    if (setup.warnings.empty()) break;  // enough writes went through: the copy is done
    ++failed;
    ASSERT_EQ(rowsOf(dir.path(), OldOperatorTableFile), old) << okWrites;
    ASSERT_FALSE(std::filesystem::exists(path(OperatorTableFile))) << okWrites;
  }
  // At least two rounds must have failed, which shows that the fault struck at more than one point
  // of the copy.
  EXPECT_GT(failed, 1);
  EXPECT_EQ(rowsOf(dir.path(), OperatorTableFile), old);
  EXPECT_FALSE(std::filesystem::exists(path(OldOperatorTableFile)));
  EXPECT_EQ(dbtest::integrity(path(OperatorTableFile)), "ok");
}

TEST_F(OperatorTableTest, TableThatCannotBeMadeIsReported) {
  const OperatorTableSetup setup = CreateOperatorTable(dir.file("BRAK"));
  // The flag is true even though no table could be made in the missing folder, so it is no sign of
  // success; the warnings have to be looked at as well.
  EXPECT_TRUE(setup.created);
  ASSERT_EQ(setup.warnings.size(), 1u);
  EXPECT_TRUE(setup.warnings[0].ends_with("\r\rProblem podczas próby utworzenia zbioru : Operator.db"))
      << setup.warnings[0];
}

struct PasswordCase {
  const char* name;
  const char* symbol;
  const char* typed;
  bool accepted;
  const char* storedAfter;  // the password of `symbol` afterwards ("" when there is no such operator)
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordCheck : public OperatorTableTest, public testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordCheck, ComparesExactlyAndGivesAnOperatorWithoutPasswordTheTypedOne) {
  const auto& c = GetParam();
  writeOldTable(dir.path(), {{"00", "ADMIN", "TAJNE"}, {"01", "KOWALSKA", ""}, {"02", "NOWAK", "AB "}});
  CreateOperatorTable(dir.path());
  db::Table t(dir.path(), OperatorTableFile);
  t.open();
  EXPECT_EQ(CheckOperatorPassword(t, c.symbol, c.typed), c.accepted);
  // The table must be back in browse state on every path, including the one that has just stored a
  // typed password.
  EXPECT_EQ(t.state(), db::Dataset::State::Browse);
  t.close();
  // Stays empty when no row has the symbol, which is what the UnknownOperator case expects for 05.
  std::string stored;
  for (const auto& r : rowsOf(dir.path(), OperatorTableFile))
    if (r.OPRSYMB == c.symbol) stored = r.OPRPASW;
  EXPECT_EQ(stored, c.storedAfter);
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordCheck,
                         testing::Values(PasswordCase{"Right", "00", "TAJNE", true, "TAJNE"},
                                         PasswordCase{"Wrong", "00", "TAJNA", false, "TAJNE"},
                                         PasswordCase{"SmallLettersDoNotMatch", "00", "tajne", false, "TAJNE"},
                                         PasswordCase{"EmptyPasswordTakesTheTypedOne", "01", "NOWE", true, "NOWE"},
                                         PasswordCase{"TrailingBlankCounts", "02", "AB", false, "AB "},
                                         PasswordCase{"UnknownOperator", "05", "TAJNE", false, ""}),
                         [](const testing::TestParamInfo<PasswordCase>& i) { return std::string(i.param.name); });

TEST_F(OperatorTableTest, FailedWriteOfANewPasswordLeavesItEmpty) {
  writeOldTable(dir.path(), {{"01", "KOWALSKA", ""}});
  CreateOperatorTable(dir.path());
  db::Table t(dir.path(), OperatorTableFile);
  t.open();
  {
    // Zero writes are let through, so the very first write of the new password fails.
    db::faults::ScopedFault fault(0, db::faults::Fault::IoError);
    EXPECT_THROW(CheckOperatorPassword(t, "01", "NOWE"), db::Error);
  }
  EXPECT_EQ(t.state(), db::Dataset::State::Browse);
  // Checked twice: here the row held by the open table must show the old empty password again, and
  // after the close the file is read afresh to see that NOWE did not reach it.
  EXPECT_EQ(t.field("OPRPASW").asString(), "");
  t.close();
  EXPECT_EQ(rowsOf(dir.path(), OperatorTableFile)[0].OPRPASW, "");
  EXPECT_EQ(dbtest::integrity(path(OperatorTableFile)), "ok");
}

}  // namespace
