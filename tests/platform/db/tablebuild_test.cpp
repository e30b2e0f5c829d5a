// A table created and filled complete or not at all: the new table appears under its name only when complete,
// an abandoned build changes nothing, a file it replaces stays until the commit, consumed files go after it,
// and a process killed before any file operation of a build leaves either the old state or the new one (after
// recover()), every file sound.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "TempFolder.h"
#include "db/faults.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "dbtest.h"

using db::Error;
using db::Table;
using db::TableBuild;

namespace {

namespace fs = std::filesystem;

void fillBuilt(Table& t, int from, int to) {
  for (int id = from; id <= to; ++id) {
    t.append();
    t.setField("IDNOTY", id);
    t.setField("DOWOD", "10-01-0000" + std::to_string(id % 10));
    t.setField("KWOTA", id * 1.5);
    t.post();
  }
}

void makeTable(const std::string& folder, const std::string& file, int from, int to) {
  db::TableDef def = dbtest::lines();
  def.fileName = file;
  Table t(folder, file);
  t.create(def);
  t.open();
  db::Transaction tx(t);
  fillBuilt(t, from, to);
  tx.commit();
}

std::vector<std::string> ids(const std::string& path) {
  return dbtest::rows(path,
                      "SELECT IDNOTY FROM \"" + db::tableNameOf(fs::path(path).filename().string()) + "\" ORDER BY 1");
}

std::vector<std::string> idsOf(int from, int to) {
  std::vector<std::string> out;
  for (int id = from; id <= to; ++id) out.push_back(std::to_string(id));
  return out;
}

// Everything in the folder, names sorted.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(TableBuild, TheTableAppearsOnlyWhenCompleteAndConsumedFilesGoAfterIt) {
  TempFolder dir;
  makeTable(dir.path(), "Notya.db", 1, 3);
  {
    TableBuild build(dir.path(), dbtest::lines());
    build.consumes(dir.path(), "Notya.db");
    fillBuilt(build.table(), 1, 3);
    EXPECT_FALSE(Table(dir.path(), "Notyqj.db").exists());  // not under its name while it is filled
    EXPECT_TRUE(fs::exists(dir.file("Notya.db")));
    EXPECT_EQ(build.commit().size(), 0u);
  }
  EXPECT_EQ(ids(dir.file("Notyqj.db")), idsOf(1, 3));
  EXPECT_EQ(Table(dir.path(), "Notyqj.db").definition().indexes, dbtest::lines().indexes);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Notyqj.db"});
  EXPECT_EQ(dbtest::integrity(dir.file("Notyqj.db")), "ok");
}

TEST(TableBuild, AnAbandonedBuildChangesNothing) {
  TempFolder dir;
  makeTable(dir.path(), "Notyqj.db", 1, 2);
  makeTable(dir.path(), "Notya.db", 5, 6);
  const auto before = entries(dir.path());
  try {
    TableBuild build(dir.path(), dbtest::lines());
    build.consumes(dir.path(), "Notya.db");
    fillBuilt(build.table(), 1, 9);
    fillBuilt(build.table(), 9, 9);  // a key violation ends the fill
    ADD_FAILURE() << "the duplicate key passed";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::KeyViolation);
    EXPECT_EQ(e.tableFile(), "Notyqj.db");  // the table as the user knows it, not its temporary name
  }
  EXPECT_EQ(entries(dir.path()), before);
  EXPECT_EQ(ids(dir.file("Notyqj.db")), idsOf(1, 2));
  EXPECT_EQ(ids(dir.file("Notya.db")), idsOf(5, 6));
}

TEST(TableBuild, ReplacesAnExistingFileOnlyAtTheCommit) {
  TempFolder dir;
  makeTable(dir.path(), "Notyqj.db", 1, 2);
  TableBuild build(dir.path(), dbtest::lines());
  fillBuilt(build.table(), 7, 8);
  EXPECT_EQ(ids(dir.file("Notyqj.db")), idsOf(1, 2));
  EXPECT_TRUE(build.commit().empty());
  EXPECT_EQ(ids(dir.file("Notyqj.db")), idsOf(7, 8));
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Notyqj.db"});
}

// Whole rows written straight to the file: converted to their fields' types, a key the table holds already
// (primary index, or a unique index without regard to case) refused with the index named and the build going
// on, a value that cannot be converted refused the same way; the table holds exactly the rows accepted.
TEST(TableBuild, AppendedRowsAreConvertedAndRepeatedKeysRefusedWithoutEndingTheBuild) {
  TempFolder dir;
  db::TableDef def = dbtest::headers();
  def.indexes.front().caseInsensitive = true;
  TableBuild build(dir.path(), def);
  using V = std::vector<db::Value>;
  struct Case {
    V row;
    int result;
  };
  const std::vector<Case> cases{
      {{1, "10-01-00001", 12.5, "2019-01-05", "", "", 0, 1}, TableBuild::kWritten},
      {{"2", "10-01-00002", "7", "2019-01-06", db::Value(), db::Value(), "1", 2}, TableBuild::kWritten},
      {{1, "10-01-00009", 0.0, "", "", "", 0, 3}, 0},  // NRLP 1 again
      {{3, "10-01-00001", 0.0, "", "", "", 0, 4}, 1},  // the number again
      {{4, "10-a1-00002", 0.0, "", "", "", 0, 5}, TableBuild::kWritten},
      {{5, "10-A1-00002", 0.0, "", "", "", 0, 6}, 1},  // the same number in other letters
      {{6, "10-01-00006", 0.0, "", "", "", 0, 7}, TableBuild::kWritten},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    V row = cases[i].row;
    EXPECT_EQ(build.appendRow(row), cases[i].result) << "row " << i;
  }
  V bad{7, "10-01-00007", "abc", "", "", "", 0, 8};
  try {
    build.appendRow(bad);
    ADD_FAILURE() << "a number that is not one was written";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::InvalidValue);
  }
  V shortRow{8};
  EXPECT_THROW(build.appendRow(shortRow), Error);
  EXPECT_FALSE(fs::exists(dir.file("Rejestrqj.db")));
  EXPECT_TRUE(build.commit().empty());
  EXPECT_EQ(dbtest::rows(dir.file("Rejestrqj.db"), "SELECT NRLP, DOWOD, SUMAD, KSIEGN FROM Rejestrqj ORDER BY NRLP"),
            (std::vector<std::string>{"1|10-01-00001|12.5|0", "2|10-01-00002|7.0|1", "4|10-a1-00002|0.0|0",
                                      "6|10-01-00006|0.0|0"}));
  V late{9, "x", 0.0, "", "", "", 0, 9};
  EXPECT_THROW(build.appendRow(late), Error);  // after the commit
}

TEST(TableBuild, AConsumedFileThatStaysIsReportedAndTheTableIsInPlaceAllTheSame) {
  TempFolder dir;
  fs::create_directories(dir.file("Stary.db/x"));  // a folder cannot be deleted as a file
  TableBuild build(dir.path(), dbtest::lines());
  build.consumes(dir.path(), "Stary.db");
  fillBuilt(build.table(), 1, 1);
  const std::vector<Error> left = build.commit();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].tableFile(), "Stary.db");
  EXPECT_STREQ(left[0].what(), "Nie można usunąć zbioru Stary.db.");
  EXPECT_EQ(ids(dir.file("Notyqj.db")), idsOf(1, 1));
}

TEST(TableBuild, RefusesAPlaceTakenByAFolder) {
  TempFolder dir;
  fs::create_directories(dir.file("Notyqj.db"));
  try {
    TableBuild build(dir.path(), dbtest::lines());
    ADD_FAILURE() << "built over a folder";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::CannotCreate);
    EXPECT_STREQ(e.what(), "Nie można utworzyć zbioru Notyqj.db: w miejscu pliku jest folder lub inny obiekt.");
  }
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"Notyqj.db"});
}

// A child process builds Notyqj.db anew from Notya.db (replacing the old Notyqj.db and consuming Notya.db) and
// is killed before its n-th file operation, for every n. After recover() the folder holds either the old pair
// or the new table alone, never a mixture, and every file is sound.
TEST(TableBuild, AKillBeforeAnyFileOperationLeavesTheOldStateOrTheNew) {
  struct SkipSyncs {
    SkipSyncs() { db::faults::setSkipSyncs(true); }
    ~SkipSyncs() { db::faults::setSkipSyncs(false); }
  } skip;
  TempFolder dir;
  const std::string start = dir.file("start"), work = dir.file("work");
  fs::create_directories(start);
  makeTable(start, "Notyqj.db", 1, 2);
  makeTable(start, "Notya.db", 10, 40);
  int oldStates = 0, newStates = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed before file operation " + std::to_string(n));
    fs::remove_all(work);
    fs::copy(start, work);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      db::faults::setFileOperationHook([n](int op) {
        if (op == n) _exit(42);
      });
      TableBuild build(work, dbtest::lines());
      build.consumes(work, "Notya.db");
      Table from(work, "Notya.db");
      from.open();
      for (from.first(); !from.eof(); from.next()) {
        build.table().append();
        build.table().setField("IDNOTY", from.field("IDNOTY"));
        build.table().setField("KWOTA", from.field("KWOTA"));
        build.table().post();
      }
      _exit(build.commit().empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == 42) << code;

    EXPECT_TRUE(TableBuild::recover(work, "Notyqj.db").empty());
    const auto now = entries(work);
    if (now == std::vector<std::string>{"Notya.db", "Notyqj.db"}) {
      ++oldStates;
      EXPECT_EQ(ids(work + "/Notyqj.db"), idsOf(1, 2));
      EXPECT_EQ(ids(work + "/Notya.db"), idsOf(10, 40));
    } else {
      ++newStates;
      EXPECT_EQ(now, std::vector<std::string>{"Notyqj.db"});
      EXPECT_EQ(ids(work + "/Notyqj.db"), idsOf(10, 40));
    }
    for (const auto& name : now) EXPECT_EQ(dbtest::integrity(work + "/" + name), "ok") << name;
    if (code == 0) break;
    if (HasFailure()) break;
  }
  EXPECT_GT(oldStates, 5);
  EXPECT_GT(newStates, 0);
  std::cout << oldStates << " kills left the old state, " << newStates << " the new one\n";
}
