// One write over several table files, on real files in a temporary folder: cached datasets' changes, plain rows
// and a table's creation reach all the files at commit or none of them, whether the write fails on a refused
// row, a full disk or a failing device at any write, is dropped, or its process is killed at any row.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>

#include "TempFolder.h"
#include "db/dataset.h"
#include "db/faults.h"
#include "db/multiwrite.h"
#include "db/table.h"
#include "dbtest.h"
#include "sys/paths.h"

using db::Dataset;
using db::Error;
using db::MultiWrite;
using db::Table;
using db::Value;

namespace {

db::TableDef accounts() {
  using namespace db;
  return {"Kontaqj.db", {str("KONTO", 20), str("NAZWA", 40), flt("STANWN"), flt("STANMA")}, {}};
}

db::TableDef transactions() {
  using namespace db;
  return {"Transroz.db",
          {i32("NRTRANS"), str("OPIS", 40), flt("KWOTAWN"), boolean("CHECKROZL")},
          {{"OPISX", {"OPIS"}, false, true}}};
}

// The files of the write most tests make; the last one is created by it.
const std::vector<std::string> kFiles = {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db", "Transroz.db"};

// A year folder with two document headers, four posting lines and three accounts.
class MultiWriteYear {
 public:
  MultiWriteYear() {
    Table h(dir.path(), "Rejestrqj.db");
    h.create(dbtest::headers());
    h.open();
    for (int nrlp : {1, 2}) {
      h.append();
      h.setField("NRLP", nrlp);
      h.setField("DOWOD", "10-03-0000" + std::to_string(nrlp));
      h.setField("SUMAD", 100.0 * nrlp);
      h.post();
    }
    Table l(dir.path(), "Notyqj.db");
    l.create(dbtest::lines());
    l.open();
    for (int id : {1, 2, 3, 4}) {
      l.append();
      l.setField("IDNOTY", id);
      l.setField("DOWOD", id < 3 ? "10-03-00001" : "10-03-00002");
      l.setField("LP", id);
      l.setField("KONTO1", "200-01");
      l.setField("KWOTA", 10.0 * id);
      l.post();
    }
    Table k(dir.path(), "Kontaqj.db");
    k.create(accounts());
    k.open();
    for (const char* konto : {"200-01", "401-01", "700"}) {
      k.append();
      k.setField("KONTO", konto);
      k.setField("STANWN", 0.0);
      k.post();
    }
  }
  void openCached(Dataset& ds, const char* file) const {
    Table t(dir.path(), file);
    ds.setProvider(t);
    ds.open();
  }
  std::string path(const std::string& file) const { return dir.file(file); }
  TempFolder dir;
};

// The year's three cached datasets with eight pending changes: inserts, updates and deletes in each.
struct Books {
  explicit Books(const MultiWriteYear& y) {
    y.openCached(headers, "Rejestrqj.db");
    y.openCached(lines, "Notyqj.db");
    y.openCached(accounts, "Kontaqj.db");
    headers.append();
    headers.setField("NRLP", 3);
    headers.setField("DOWOD", "10-03-00003");
    headers.setField("SUMAD", 55.5);
    headers.post();
    set(headers, "NRLP", 1, "SUMAD", 101.0);
    for (int id : {5, 6}) {
      lines.append();
      lines.setField("IDNOTY", id);
      lines.setField("DOWOD", "10-03-00003");
      lines.setField("KWOTA", 55.5);
      lines.post();
    }
    set(lines, "IDNOTY", 1, "KWOTA", 11.0);
    EXPECT_TRUE(lines.locate("IDNOTY", 2));
    lines.remove();
    set(accounts, "KONTO", "401-01", "STANWN", 55.5);
    accounts.append();
    accounts.setField("KONTO", "200-ABC");
    accounts.setField("NAZWA", "(2)");
    accounts.post();
  }
  static void set(Dataset& ds, const char* keyField, const Value& key, const char* field, const Value& v) {
    EXPECT_TRUE(ds.locate(keyField, key));
    ds.edit();
    ds.setField(field, v);
    ds.post();
  }
  int pending() const { return headers.changeCount() + lines.changeCount() + accounts.changeCount(); }
  Dataset headers, lines, accounts;
};
constexpr int kChanges = 8;

// The standard write: the three datasets, Transroz.db created with its row 0 and a first transaction, and one
// line's fields set by key; eleven rows in all. `commit` false leaves the write to its destructor.
void writeAll(const std::string& folder, Books& b, bool commit = true) {
  MultiWrite w(folder, kFiles);
  w.apply(b.headers);
  w.apply(b.lines);
  w.apply(b.accounts);
  w.create("Transroz.db", transactions());
  w.append("Transroz.db", {{"NRTRANS", 0}, {"OPIS", "      TRANSAKCJA-0"}});
  const long long next = w.lastKey("Transroz.db").asInteger() + 1;
  w.append("Transroz.db", {{"NRTRANS", next}, {"OPIS", "FV 1"}, {"KWOTAWN", 123.0}, {"CHECKROZL", false}});
  w.update("Notyqj.db", 4, {{"NRTRANS", next}, {"ROZRACH", "T"}});
  if (commit) w.commit();
}
constexpr int kRows = 11;

// Every row of every file of the write, read as the program reads a file (a journal left by an interrupted
// write is played back as the file is opened); a table that counts as missing reads as "missing".
std::map<std::string, std::vector<std::string>> snapshot(const std::string& folder) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& file : kFiles) {
    if (!Table(folder, file).exists()) {
      out[file] = {"missing"};
      continue;
    }
    const std::string path = sys::joinPath(folder, file);
    out[file] = dbtest::rows(path, "SELECT * FROM " + db::tableNameOf(file) + " ORDER BY 1");
    EXPECT_EQ(dbtest::integrity(path), "ok") << file;
  }
  return out;
}

// What the standard write leaves, from a year of its own.
const std::map<std::string, std::vector<std::string>>& afterTheWrite() {
  static const auto after = [] {
    MultiWriteYear y;
    Books b(y);
    writeAll(y.dir.path(), b);
    return snapshot(y.dir.path());
  }();
  return after;
}

bool namesOneOf(const Error& e, const std::vector<std::string>& files) {
  for (const auto& f : files)
    if (e.tableFile() == f && std::string(e.what()).find(f) != std::string::npos) return true;
  return false;
}

// Leftovers of a write in the folder: journals, a file without its table. (A super-journal whose commit failed
// before any file's journal named it may stay: SQLite never reads it again.)
std::vector<std::string> leftovers(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& name : sys::listFolder(folder))
    if (name.find("-journal") != std::string::npos || name == "Transroz.db") out.push_back(name);
  return out;
}

}  // namespace

TEST(MultiWrite, ThreeDatasetsReachTheirFilesTogetherAtCommitAndAreThenApplied) {
  MultiWriteYear y;
  {  // another program sets a field of line 1 that the dataset does not change
    Table t(y.dir.path(), "Notyqj.db");
    t.open();
    ASSERT_TRUE(t.findKey({1}));
    t.edit();
    t.setField("OPIS", "z innego programu");
    t.post();
  }
  Books b(y);
  const auto before = snapshot(y.dir.path());
  {
    MultiWrite w(y.dir.path(), {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"});
    w.apply(b.headers);
    w.apply(b.lines);
    w.apply(b.accounts);
    EXPECT_EQ(snapshot(y.dir.path()), before);  // others read the files as they were
    EXPECT_EQ(b.pending(), kChanges);
    w.commit();
  }
  EXPECT_EQ(b.pending(), 0);
  EXPECT_EQ(dbtest::rows(y.path("Rejestrqj.db"), "SELECT NRLP, DOWOD, SUMAD FROM Rejestrqj ORDER BY NRLP"),
            (std::vector<std::string>{"1|10-03-00001|101.0", "2|10-03-00002|200.0", "3|10-03-00003|55.5"}));
  EXPECT_EQ(dbtest::rows(y.path("Notyqj.db"), "SELECT IDNOTY, KWOTA, OPIS FROM Notyqj ORDER BY IDNOTY"),
            (std::vector<std::string>{"1|11.0|z innego programu", "3|30.0|NULL", "4|40.0|NULL", "5|55.5|NULL",
                                      "6|55.5|NULL"}));
  EXPECT_EQ(dbtest::rows(y.path("Kontaqj.db"), "SELECT KONTO, NAZWA, STANWN FROM Kontaqj ORDER BY KONTO"),
            (std::vector<std::string>{"200-01|NULL|0.0", "200-ABC|(2)|NULL", "401-01|NULL|55.5", "700|NULL|0.0"}));
  for (const char* f : {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"}) EXPECT_EQ(dbtest::integrity(y.path(f)), "ok");

  // The records are ordinary records now: a later change of an inserted one is an update, not a second insert.
  Books::set(b.headers, "NRLP", 3, "SUMAD", 66.0);
  EXPECT_EQ(b.headers.applyUpdates(0), 0);
  EXPECT_EQ(dbtest::rows(y.path("Rejestrqj.db"), "SELECT SUMAD FROM Rejestrqj WHERE NRLP = 3"),
            std::vector<std::string>{"66.0"});
}

TEST(MultiWrite, AWriteThatFailsOrIsDroppedWritesNothingAndKeepsEveryChangePending) {
  struct Case {
    const char* name;
    std::function<void(const MultiWriteYear&)> before;  // what another program did after the datasets were loaded
    std::function<void(MultiWrite&, Books&)> write;
    Error::Kind kind;
    const char* file;  // the file the error names; nullptr: no error, the write is dropped
    std::function<void(const MultiWriteYear&)> cure;
  };
  const auto anotherProgram = [](const char* file, const std::function<void(Table&)>& change) {
    return [=](const MultiWriteYear& y) {
      Table t(y.dir.path(), file);
      t.open();
      change(t);
    };
  };
  const auto addAccount200ABC = [](Table& t) {
    t.append();
    t.setField("KONTO", "200-ABC");
    t.post();
  };
  const auto deleteLine1 = [](Table& t) {
    ASSERT_TRUE(t.findKey({1}));
    t.remove();
  };
  const auto applyAll = [](MultiWrite& w, Books& b) {
    w.apply(b.headers);
    w.apply(b.lines);
    w.apply(b.accounts);
  };
  const Case cases[] = {
      {"a key the third file holds already", anotherProgram("Kontaqj.db", addAccount200ABC), applyAll,
       Error::Kind::KeyViolation, "Kontaqj.db",
       anotherProgram("Kontaqj.db",
                      [](Table& t) {
                        ASSERT_TRUE(t.findKey({"200-ABC"}));
                        t.remove();
                      })},
      {"a changed row another program deleted", anotherProgram("Notyqj.db", deleteLine1), applyAll,
       Error::Kind::RowGone, "Notyqj.db",
       anotherProgram("Notyqj.db",
                      [](Table& t) {
                        t.append();
                        t.setField("IDNOTY", 1);
                        t.post();
                      })},
      {"a plain row that is not there", nullptr,
       [&](MultiWrite& w, Books& b) {
         applyAll(w, b);
         w.update("Kontaqj.db", "999", {{"STANWN", 1.0}});
       },
       Error::Kind::RowGone, "Kontaqj.db", nullptr},
      {"a field the table lacks", nullptr,
       [&](MultiWrite& w, Books& b) {
         applyAll(w, b);
         w.append("Rejestrqj.db", {{"NRLP", 9}, {"NOSUCH", 1}});
       },
       Error::Kind::FieldNotFound, "Rejestrqj.db", nullptr},
      {"a dataset changed after its apply", nullptr,
       [&](MultiWrite& w, Books& b) {
         applyAll(w, b);
         Books::set(b.headers, "NRLP", 1, "SUMAD", 102.0);  // a record already changed: still 8 pending
         w.commit();
       },
       Error::Kind::WrongState, "Rejestrqj.db", nullptr},
      {"a dataset applied twice", nullptr,
       [&](MultiWrite& w, Books& b) {
         applyAll(w, b);
         w.apply(b.lines);
       },
       Error::Kind::WrongState, "Notyqj.db", nullptr},
      {"dropped without commit", nullptr, applyAll, Error::Kind::WrongState, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MultiWriteYear y;
    Books b(y);
    if (c.before) c.before(y);
    const int pending = b.pending();
    const auto before = snapshot(y.dir.path());
    {
      MultiWrite w(y.dir.path(), {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"});
      try {
        c.write(w, b);
        EXPECT_EQ(c.file, nullptr) << "no error";
      } catch (const Error& e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        ASSERT_NE(c.file, nullptr) << e.what();
        EXPECT_TRUE(namesOneOf(e, {c.file})) << e.what();
        // The write is over: nothing more goes in, and it cannot be committed.
        try {
          w.commit();
          ADD_FAILURE() << "a failed write committed";
        } catch (const Error& again) {
          EXPECT_EQ(again.kind(), Error::Kind::WrongState) << again.what();
        }
      }
    }
    EXPECT_EQ(snapshot(y.dir.path()), before);
    EXPECT_EQ(b.pending(), pending);
    EXPECT_EQ(leftovers(y.dir.path()), std::vector<std::string>{});
    // Once the cause is gone, the same pending changes go in whole.
    if (c.cure) c.cure(y);
    {
      MultiWrite w(y.dir.path(), {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"});
      applyAll(w, b);
      w.commit();
    }
    EXPECT_EQ(b.pending(), 0);
    EXPECT_EQ(dbtest::rows(y.path("Kontaqj.db"), "SELECT NAZWA FROM Kontaqj WHERE KONTO = '200-ABC'"),
              std::vector<std::string>{"(2)"});
  }
}

TEST(MultiWrite, AFailingDiskAtAnyWriteLeavesAllOrNothing) {
  MultiWriteYear y;
  Books b(y);
  const auto before = snapshot(y.dir.path());
  bool written = false;
  for (int okWrites = 0; !written; ++okWrites) {
    ASSERT_LT(okWrites, 500) << "the write never got through";
    SCOPED_TRACE("writes before the fault: " + std::to_string(okWrites));
    {
      db::faults::ScopedFault armed(okWrites, okWrites % 2 ? db::faults::Fault::IoError : db::faults::Fault::DiskFull);
      try {
        writeAll(y.dir.path(), b);
        written = true;
      } catch (const Error& e) {
        EXPECT_TRUE(e.kind() == Error::Kind::WriteFailed || e.kind() == Error::Kind::CannotCreate) << e.what();
        EXPECT_TRUE(namesOneOf(e, kFiles)) << e.what();
      }
    }
    if (written) break;
    EXPECT_EQ(snapshot(y.dir.path()), before);
    EXPECT_EQ(b.pending(), kChanges);
    EXPECT_EQ(leftovers(y.dir.path()), std::vector<std::string>{});
  }
  EXPECT_EQ(snapshot(y.dir.path()), afterTheWrite());
  EXPECT_EQ(b.pending(), 0);
}

TEST(MultiWrite, AProcessKilledAtAnyRowLeavesAllOrNothing) {
  MultiWriteYear y;
  const auto before = snapshot(y.dir.path());
  for (int killAt = 1; killAt <= kRows + 1; ++killAt) {
    SCOPED_TRACE("killed at row " + std::to_string(killAt));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        Books b(y);
        db::faults::setApplyHook([killAt](int written) {
          if (written == killAt) _exit(42);  // the power goes off in the middle of the write
        });
        writeAll(y.dir.path(), b);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (killAt <= kRows) {
      ASSERT_EQ(WEXITSTATUS(status), 42);
      EXPECT_EQ(snapshot(y.dir.path()), before);
      EXPECT_FALSE(Table(y.dir.path(), "Transroz.db").exists());
    } else {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(snapshot(y.dir.path()), afterTheWrite());
    }
  }
}

TEST(MultiWrite, ATableCreatedInTheWriteIsTheOneTableCreateMakesAndExistsOnlyWithItsRows) {
  TempFolder dir;
  Table made(dir.path(), "Rozlicz.db");
  made.create(transactions());
  const db::TableDef expected = made.definition();
  made.deleteTable();

  {  // dropped: no file stays behind
    MultiWrite w(dir.path(), {"Rozlicz.db"});
    EXPECT_FALSE(w.holdsTable("Rozlicz.db"));
    w.create("Rozlicz.db", transactions());
    w.append("Rozlicz.db", {{"NRTRANS", 0}});
    EXPECT_TRUE(w.holdsTable("Rozlicz.db"));
    EXPECT_FALSE(Table(dir.path(), "Rozlicz.db").exists());  // not before the commit
  }
  EXPECT_EQ(sys::listFolder(dir.path()), std::vector<std::string>{});

  // A file without its table (an empty file, a database without one) is a damaged file to Table::fileState(),
  // which every caller asks before it makes a table; told to, the write creates the table in it.
  for (const char* leftover : {"empty", "database without a table"}) {
    SCOPED_TRACE(leftover);
    const std::string path = dir.file("Rozlicz.db");
    std::ofstream(path).close();
    if (std::string(leftover) != "empty") {
      sqlite3* raw = nullptr;
      sqlite3_open(path.c_str(), &raw);
      sqlite3_exec(raw, "CREATE TABLE x(a); DROP TABLE x;", nullptr, nullptr, nullptr);
      sqlite3_close(raw);
    }
    EXPECT_EQ(Table(dir.path(), "Rozlicz.db").fileState(), Table::FileState::Damaged);
    {
      MultiWrite w(dir.path(), {"Rozlicz.db"});
      EXPECT_FALSE(w.holdsTable("Rozlicz.db"));
      w.create("Rozlicz.db", transactions());
      w.append("Rozlicz.db", {{"NRTRANS", 0}, {"OPIS", "zero"}});
      w.commit();
    }
    Table t(dir.path(), "Rozlicz.db");
    EXPECT_TRUE(t.exists());
    const db::TableDef def = t.definition();
    EXPECT_EQ(def.fields, expected.fields);
    EXPECT_EQ(def.indexes, expected.indexes);
    EXPECT_TRUE(def.primaryKey);
    EXPECT_EQ(dbtest::rows(path, "SELECT NRTRANS, OPIS FROM Rozlicz"), std::vector<std::string>{"0|zero"});
    EXPECT_EQ(dbtest::integrity(path), "ok");
    t.deleteTable();
  }

  // Creating over a table replaces it, as Table::create does.
  {
    MultiWrite w(dir.path(), {"Rozlicz.db"});
    w.create("Rozlicz.db", transactions());
    w.append("Rozlicz.db", {{"NRTRANS", 7}});
    w.create("Rozlicz.db", transactions());
    EXPECT_TRUE(w.lastKey("Rozlicz.db").isNull());
    w.commit();
  }
  EXPECT_EQ(dbtest::rows(dir.file("Rozlicz.db"), "SELECT count(*) FROM Rozlicz"), std::vector<std::string>{"0"});

  // A file that is no table file is not missing: it is reported, never replaced.
  std::ofstream(dir.file("Transroz.db")) << "to nie jest zbiór danych, tylko zwykły tekst o długości ponad stu znaków, "
                                            "żeby nagłówek bazy na pewno się nie zgadzał.";
  EXPECT_EQ(Table(dir.path(), "Transroz.db").fileState(), Table::FileState::Damaged);
  try {
    MultiWrite w(dir.path(), {"Rozlicz.db", "Transroz.db"});
    ADD_FAILURE() << "a write over a file that is no table file";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::CannotOpen) << e.what();
    EXPECT_TRUE(namesOneOf(e, {"Transroz.db"})) << e.what();
  }
}

TEST(MultiWrite, AFileOfAnotherFolderIsNamedByItsPathAndCommittedWithTheOthers) {
  // The company folder's staging list written together with the year folder's postal codes.
  TempFolder company;
  const std::string year = company.file("2019");
  ASSERT_TRUE(sys::forceDirectories(year));
  {
    Table t(year, "Kontaqj.db");
    t.create(accounts());
  }
  const std::string staging = company.file("Rozlicz.db");
  const auto write = [&](bool commit) {
    MultiWrite w(year, {"Kontaqj.db", staging});
    EXPECT_FALSE(w.holdsTable("Rozlicz.db"));
    w.create("Rozlicz.db", transactions());
    w.append("Rozlicz.db", {{"NRTRANS", 1}, {"OPIS", "jeden"}});
    w.append("Kontaqj.db", {{"KONTO", "200-01"}, {"STANWN", 5.0}});
    if (commit) w.commit();
  };
  write(false);
  EXPECT_FALSE(sys::fileExists(staging));
  EXPECT_EQ(dbtest::rows(year + "/Kontaqj.db", "SELECT count(*) FROM Kontaqj"), std::vector<std::string>{"0"});

  {  // a failing disk half way leaves both files as they were
    db::faults::ScopedFault full(2, db::faults::Fault::DiskFull);
    EXPECT_THROW(write(true), Error);
  }
  EXPECT_FALSE(Table(company.path(), "Rozlicz.db").exists());
  EXPECT_EQ(dbtest::rows(year + "/Kontaqj.db", "SELECT count(*) FROM Kontaqj"), std::vector<std::string>{"0"});

  write(true);
  EXPECT_EQ(dbtest::rows(staging, "SELECT NRTRANS, OPIS FROM Rozlicz"), std::vector<std::string>{"1|jeden"});
  EXPECT_EQ(dbtest::rows(year + "/Kontaqj.db", "SELECT KONTO FROM Kontaqj"), std::vector<std::string>{"200-01"});
  EXPECT_EQ(dbtest::integrity(staging), "ok");

  // Two files of one name would be one name in the write.
  EXPECT_THROW(MultiWrite(year, {"Kontaqj.db", company.file("Kontaqj.db")}), Error);
}

TEST(MultiWrite, PlainRowsAreWrittenByKeyAndReadBackWithinTheWrite) {
  MultiWriteYear y;
  {
    MultiWrite w(y.dir.path(), {"Kontaqj.db", "Notyqj.db", "Transroz.db"});
    EXPECT_EQ(w.lastKey("Notyqj.db"), Value(4));
    EXPECT_EQ(w.lastKey("kontaqj.DB"), Value("700"));  // names without regard to case
    w.create("Transroz.db", transactions());
    EXPECT_TRUE(w.lastKey("Transroz.db").isNull());  // an empty table gives no number
    EXPECT_EQ(w.lastKey("Transroz.db").asInteger(), 0);
    EXPECT_EQ(w.append("Notyqj.db", {{"IDNOTY", "17"}, {"KWOTA", "12,5"}, {"OPIS", std::string(100, 'x')}}), Value(17));
    EXPECT_EQ(w.lastKey("Notyqj.db"), Value(17));
    w.update("Notyqj.db", 17, {{"NRTRANS", 3}});
    w.remove("Notyqj.db", 2);
    w.update("Kontaqj.db", "401-01", {{"STANWN", 100.0}, {"STANMA", Value()}});
    w.append("Transroz.db", {{"NRTRANS", 1}, {"CHECKROZL", true}});
    // Rows read by a field's value see the write's own rows; a text compared without regard to case on request.
    using Rows = std::vector<std::vector<Value>>;
    EXPECT_EQ(w.rowsWhere("Kontaqj.db", "konto", Value("401-01"), {"STANWN", "KONTO"}),
              (Rows{{Value(100.0), Value("401-01")}}));
    EXPECT_EQ(w.rowsWhere("Notyqj.db", "NRTRANS", Value(3), {"IDNOTY"}), (Rows{{Value(17)}}));
    EXPECT_EQ(w.rowsWhere("Notyqj.db", "IDNOTY", Value(2), {"IDNOTY"}), Rows{});
    const Value upper(std::string(80, 'X'));
    EXPECT_EQ(w.rowsWhere("Notyqj.db", "OPIS", upper, {"IDNOTY"}), Rows{});
    EXPECT_EQ(w.rowsWhere("Notyqj.db", "OPIS", upper, {"IDNOTY"}, true), (Rows{{Value(17)}}));
    w.commit();
  }
  EXPECT_EQ(
      dbtest::rows(y.path("Notyqj.db"), "SELECT IDNOTY, KWOTA, length(OPIS), NRTRANS FROM Notyqj ORDER BY IDNOTY"),
      (std::vector<std::string>{"1|10.0|NULL|NULL", "3|30.0|NULL|NULL", "4|40.0|NULL|NULL", "17|12.5|80|3"}));
  EXPECT_EQ(dbtest::rows(y.path("Kontaqj.db"), "SELECT STANWN, STANMA FROM Kontaqj WHERE KONTO = '401-01'"),
            std::vector<std::string>{"100.0|NULL"});
  EXPECT_EQ(dbtest::rows(y.path("Transroz.db"), "SELECT NRTRANS, CHECKROZL FROM Transroz"),
            std::vector<std::string>{"1|1"});

  // Refused rows: each fails the whole write with the table's name.
  const std::pair<const char*, std::function<void(MultiWrite&)>> refused[] = {
      {"Notyqj.db",
       [](MultiWrite& w) {
         w.append("Notyqj.db", {{"IDNOTY", 1}});
       }},
      {"Notyqj.db", [](MultiWrite& w) { w.remove("Notyqj.db", 99); }},
      {"Kontaqj.db",
       [](MultiWrite& w) {
         w.update("Kontaqj.db", "999", {{"STANWN", 1.0}});
       }},
      {"Notyqj.db",
       [](MultiWrite& w) {
         w.update("Notyqj.db", 1, {{"LP", "abc"}});
       }},
      {"Transroz.db", [](MultiWrite& w) { w.lastKey("Transroz.db"); }},  // not a file of this write
      {"Notyqj.db", [](MultiWrite& w) { w.rowsWhere("Notyqj.db", "BRAK", Value(1), {"IDNOTY"}); }},
  };
  const auto before = dbtest::rows(y.path("Kontaqj.db"), "SELECT * FROM Kontaqj ORDER BY 1");
  for (const auto& [file, act] : refused) {
    MultiWrite w(y.dir.path(), {"Kontaqj.db", "Notyqj.db"});
    w.update("Kontaqj.db", "700", {{"NAZWA", "zmieniona"}});
    try {
      act(w);
      ADD_FAILURE() << "not refused in " << file;
    } catch (const Error& e) {
      EXPECT_TRUE(namesOneOf(e, {file})) << e.what();
    }
    EXPECT_EQ(dbtest::rows(y.path("Kontaqj.db"), "SELECT * FROM Kontaqj ORDER BY 1"), before);
  }
}

TEST(MultiWrite, ARowGivenByPositionIsConvertedAsByNameAndMustGiveEveryField) {
  MultiWriteYear y;
  {
    MultiWrite w(y.dir.path(), {"Transroz.db"});
    w.create("Transroz.db", transactions());
    std::vector<Value> row{Value("7"), Value(std::string(50, 'x')), Value("12,5"), Value()};
    w.appendRow("Transroz.db", row);
    EXPECT_EQ(row[0], Value(7));  // left converted
    EXPECT_EQ(row[1].asString().size(), 40u);
    EXPECT_EQ(row[2], Value(12.5));
    w.commit();
  }
  EXPECT_EQ(dbtest::rows(y.path("Transroz.db"), "SELECT NRTRANS, length(OPIS), KWOTAWN, CHECKROZL FROM Transroz"),
            std::vector<std::string>{"7|40|12.5|NULL"});
  MultiWrite w(y.dir.path(), {"Transroz.db"});
  std::vector<Value> tooShort{Value(2), Value("b")};
  try {
    w.appendRow("Transroz.db", tooShort);
    ADD_FAILURE() << "a short row was written";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::WrongState);
    EXPECT_TRUE(namesOneOf(e, {"Transroz.db"})) << e.what();
  }
}

TEST(MultiWrite, AFileInWalModeIsTurnedToARollbackJournal) {
  MultiWriteYear y;
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(y.path("Notyqj.db").c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  EXPECT_EQ(dbtest::rows(y.path("Notyqj.db"), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  Books b(y);
  {
    MultiWrite w(y.dir.path(), {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"});
    w.apply(b.headers);
    w.apply(b.lines);
    w.apply(b.accounts);
    w.commit();
  }
  EXPECT_EQ(dbtest::rows(y.path("Notyqj.db"), "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
  EXPECT_EQ(dbtest::rows(y.path("Notyqj.db"), "SELECT count(*) FROM Notyqj"), std::vector<std::string>{"5"});
  EXPECT_EQ(dbtest::integrity(y.path("Notyqj.db")), "ok");
}
