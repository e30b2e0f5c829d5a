// Cached datasets over real table files: loading, the change log and its application (only changed fields,
// one transaction, failed rows kept pending, killed process, disk faults), refresh, order, locate,
// master/detail, clones, calculated fields, validation, display formats, notifications and memory tables.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "TempFolder.h"
#include "db/dataset.h"
#include "db/faults.h"
#include "db/table.h"
#include "dbtest.h"

using db::Dataset;
using db::Error;
using db::Table;
using db::Value;

namespace {

// A year folder with three document headers and five posting lines.
class Year {
 public:
  // Tests depend on these exact rows. Headers get NRLP 0, 1, 2 with DATAD 2019-03-01 to
  // 2019-03-03, and the five lines are split 3, 1, 1 over the three document numbers. Both tables
  // are local to the constructor, so they are gone before a test opens its own dataset on the
  // files.
  Year() {
    Table h(dir.path(), "Rejestrqj.db");
    h.create(dbtest::headers());
    h.open();
    int nrlp = 0;
    for (const char* d : {"10-03-00001", "10-03-00002", "20-03-00001"}) {
      h.append();
      h.setField("NRLP", nrlp);
      h.setField("DOWOD", d);
      h.setField("DATAD", "2019-03-0" + std::to_string(nrlp + 1));
      // Runs against NRLP: 10, 9, 8 for records 0, 1, 2. Sorting by NRLPDATA therefore reverses
      // the record order, which the index test uses to tell the two apart.
      h.setField("NRLPDATA", 10 - nrlp);
      h.setField("KSIEGN", 1);
      h.post();
      ++nrlp;
    }
    Table l(dir.path(), "Notyqj.db");
    l.create(dbtest::lines());
    l.open();
    struct L {
      int id;
      const char* dowod;
      int lp;
      const char* k1;
      const char* k2;
      double kwota;
    };
    for (const L& x : {L{1, "10-03-00001", 1, "200-01", "", 123.0}, L{2, "10-03-00001", 2, "", "700", 100.0},
                       L{3, "10-03-00001", 3, "", "224", 23.0}, L{4, "10-03-00002", 1, "200-02", "700", 50.0},
                       L{5, "20-03-00001", 1, "300", "201-01", 80.0}}) {
      l.append();
      l.setField("IDNOTY", x.id);
      l.setField("DOWOD", x.dowod);
      l.setField("LP", x.lp);
      l.setField("DATA", "2019-03-05");
      l.setField("KONTO1", x.k1);
      l.setField("KONTO2", x.k2);
      l.setField("KWOTA", x.kwota);
      l.post();
    }
  }
  std::string lines() const { return dir.file("Notyqj.db"); }
  std::string headers() const { return dir.file("Rejestrqj.db"); }
  // The Table is a local that ends with this call, while callers go on to refresh and apply
  // through `ds`; the provider has to work without it. The index name is set first so that it is
  // in place when the dataset takes the table.
  void openCached(Dataset& ds, const char* file, const char* index = "") const {
    Table t(dir.path(), file);
    t.setIndexName(index);
    ds.setProvider(t);
    ds.open();
  }
  // Tests declare their Year before their datasets, so the folder is destroyed after them and the
  // files outlast the datasets that use them.
  TempFolder dir;
};

// Walks the current view, so the result reflects index, filter, range and master link. It moves
// the cursor and leaves it at the end; a test that needs a certain record afterwards must position
// again.
std::vector<std::string> collect(Dataset& ds, const char* field) {
  std::vector<std::string> out;
  for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.field(field).asString());
  return out;
}

// Follows a dataset as an item model would and checks every notification against the dataset.
class ModelMirror : public db::DatasetObserver {
 public:
  // Takes the row count as its starting point and from then on tracks it from notifications alone,
  // so the dataset has to be open before the mirror is made.
  explicit ModelMirror(Dataset& ds) : ds_(ds), rows_(ds.rowCount()) { ds_.addObserver(this); }
  ~ModelMirror() override {
    // A dataset that goes first reports it through datasetDestroyed, which clears the flag;
    // without it this would call into a destroyed object.
    if (alive_) ds_.removeObserver(this);
  }
  void beginInsertRows(int first, int last) override {
    EXPECT_FALSE(inChange_);
    // `first` may equal the row count, which means adding after the last row: with 5 rows, 5 is
    // valid here but is refused by beginRemoveRows. The count stays as it was until endInsertRows.
    EXPECT_TRUE(first >= 0 && first <= rows_ && last >= first) << first << " " << rows_;
    pending_ = last - first + 1;
    inChange_ = true;
    ++inserts;
  }
  void endInsertRows() override {
    rows_ += pending_;
    inChange_ = false;
    // Demands that the dataset already counts the new rows when it sends the end notification, as
    // an item model would read it at that moment.
    EXPECT_EQ(rows_, ds_.rowCount());
  }
  void beginRemoveRows(int first, int last) override {
    EXPECT_FALSE(inChange_);
    EXPECT_TRUE(first >= 0 && last < rows_ && last >= first);
    pending_ = last - first + 1;
    inChange_ = true;
    ++removes;
  }
  void endRemoveRows() override {
    rows_ -= pending_;
    inChange_ = false;
    EXPECT_EQ(rows_, ds_.rowCount());
  }
  void rowsChanged(int first, int last) override {
    // A change leaves the number of rows alone, so the range must lie within the rows known before
    // it.
    EXPECT_TRUE(first >= 0 && last < rows_);
    ++changes;
  }
  void beginReset() override {
    EXPECT_FALSE(inChange_);
    inChange_ = true;
    ++resets;
  }
  void endReset() override {
    // A reset says nothing about how many rows came or went, so the count is read anew instead of
    // being worked out.
    rows_ = ds_.rowCount();
    inChange_ = false;
  }
  void currentChanged() override { ++currents; }
  void datasetDestroyed() override { alive_ = false; }
  // An open begin without its end makes this false even when the counts agree; the freeze test
  // uses that to see that a reset is still under way.
  bool consistent() const { return !inChange_ && rows_ == ds_.rowCount(); }

  int inserts = 0, removes = 0, changes = 0, resets = 0, currents = 0;

 private:
  Dataset& ds_;
  int rows_;
  // Size of the range announced by the last begin call, held until the matching end call adds or
  // subtracts it.
  int pending_ = 0;
  bool inChange_ = false;
  bool alive_ = true;
};

// Gathers one message per refused row, each ended by a newline, and stores the number of failures
// through `failed`, which must not be null. An exception from the apply itself passes through to
// the caller.
std::string applyErrors(Dataset& ds, int maxErrors, int* failed) {
  std::string out;
  *failed = ds.applyUpdates(maxErrors, [&](const Error& e) { out += std::string(e.what()) + "\n"; });
  return out;
}

}  // namespace

TEST(Dataset, LoadsTheWholeTableInTheOrderOfTheTablesIndex) {
  Year y;
  Dataset byKey, byNumber;
  y.openCached(byKey, "Notyqj.db");
  EXPECT_EQ(byKey.recordCount(), 5);
  EXPECT_EQ(collect(byKey, "IDNOTY"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  y.openCached(byNumber, "Rejestrqj.db", "LSTDOWX");
  EXPECT_EQ(collect(byNumber, "DOWOD"), (std::vector<std::string>{"10-03-00001", "10-03-00002", "20-03-00001"}));
  EXPECT_EQ(byKey.changeCount(), 0);
  EXPECT_EQ(byKey.tableFile(), "Notyqj.db");
}

TEST(Dataset, ApplySetsOnlyTheChangedFieldsSoOtherDatasetsWritesSurvive) {
  Year y;
  Dataset journal, settlements;
  y.openCached(journal, "Notyqj.db");
  // Both datasets must be open before either writes. Opened after the settlements apply, the
  // journal would already hold NRTRANS 7 and could not show that stale fields are left out.
  y.openCached(settlements, "Notyqj.db");
  // The settlements window links line 1 and writes it back first ...
  ASSERT_TRUE(settlements.locate("IDNOTY", 1));
  settlements.edit();
  settlements.setField("NRTRANS", 7);
  settlements.setField("ROZRACH", "1");
  settlements.post();
  // Counts changed records, not fields: two fields were set, yet one change is pending.
  EXPECT_EQ(settlements.changeCount(), 1);
  EXPECT_EQ(settlements.applyUpdates(-1), 0);
  EXPECT_EQ(settlements.changeCount(), 0);
  // ... while the journal, holding the older copy, changes the description.
  ASSERT_TRUE(journal.locate("IDNOTY", 1));
  journal.edit();
  journal.setField("OPIS", "Faktura 1/03");
  journal.post();
  EXPECT_EQ(journal.applyUpdates(-1), 0);
  // Writing the whole record would have put the journal's older NRTRANS and ROZRACH over 7 and 1.
  // Reading through SQLite directly shows what is in the file, not what a dataset caches.
  EXPECT_EQ(dbtest::rows(y.lines(), "SELECT OPIS, NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = 1"),
            std::vector<std::string>{"Faktura 1/03|7|1"});
}

TEST(Dataset, ApplyWritesInsertsChangesAndDeletesInTheOrderMade) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Notyqj.db");
  ds.append();
  ds.setField("IDNOTY", 6);
  ds.setField("DOWOD", "10-03-00002");
  ds.setField("KWOTA", 9.5);
  ds.post();
  ASSERT_TRUE(ds.locate("IDNOTY", 2));
  ds.edit();
  ds.setField("IDNOTY", 20);  // a changed key is found by its old value
  ds.post();
  ASSERT_TRUE(ds.locate("IDNOTY", 5));
  ds.remove();
  // A record inserted and deleted before the apply never reaches the table.
  ds.append();
  ds.setField("IDNOTY", 99);
  ds.post();
  // Acts on the record just posted, because the cursor stays on it after the post.
  ds.remove();
  // Delete a line, then add another with the same key: the order of the log makes it work.
  ASSERT_TRUE(ds.locate("IDNOTY", 4));
  ds.remove();
  ds.append();
  ds.setField("IDNOTY", 4);
  ds.setField("DOWOD", "10-03-00009");
  ds.post();
  // The five are: insert 6, change 2 to 20, delete 5, delete 4, insert 4. Record 99 cancels itself
  // out, and the two entries with key 4 are not merged into one.
  EXPECT_EQ(ds.changeCount(), 5);
  EXPECT_EQ(ds.applyUpdates(-1), 0);
  EXPECT_EQ(ds.changeCount(), 0);
  EXPECT_EQ(
      dbtest::rows(y.lines(), "SELECT IDNOTY, DOWOD FROM Notyqj ORDER BY IDNOTY"),
      (std::vector<std::string>{"1|10-03-00001", "3|10-03-00001", "4|10-03-00009", "6|10-03-00002", "20|10-03-00001"}));
  EXPECT_EQ(dbtest::integrity(y.lines()), "ok");
}

TEST(Dataset, AFailedRowStaysPendingAndIsReportedWhileTheOthersAreWritten) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Rejestrqj.db");
  auto add = [&](int nrlp, const char* dowod) {
    ds.append();
    ds.setField("NRLP", nrlp);
    ds.setField("DOWOD", dowod);
    ds.post();
  };
  // With the change to record 2 further down, the log holds four entries. The refused one stands
  // second, so the rows after it show that the apply carries on past a failure.
  add(10, "10-03-00003");
  add(11, "10-03-00001");  // the number exists in the table: the unique index refuses it
  add(12, "10-03-00004");
  ASSERT_TRUE(ds.locate("NRLP", 2));
  ds.edit();
  ds.setField("SUMAD", 80.0);
  ds.post();
  int failed = 0;
  // A limit of -1 lets any number of rows fail; the rest are still committed, and the count of
  // failures is returned instead of an exception.
  const std::string errors = applyErrors(ds, -1, &failed);
  EXPECT_EQ(failed, 1);
  EXPECT_NE(errors.find("Rejestrqj.db"), std::string::npos) << errors;
  EXPECT_NE(errors.find("11"), std::string::npos) << errors;  // the key of the refused row
  EXPECT_EQ(ds.changeCount(), 1);
  EXPECT_EQ(dbtest::rows(y.headers(), "SELECT NRLP FROM Rejestrqj ORDER BY NRLP"),
            (std::vector<std::string>{"0", "1", "2", "10", "12"}));
  EXPECT_EQ(dbtest::rows(y.headers(), "SELECT SUMAD FROM Rejestrqj WHERE NRLP = 2"), std::vector<std::string>{"80.0"});
  // The pending row is put right and written by the next apply.
  ASSERT_TRUE(ds.locate("NRLP", 11));
  // The refused row is still in the dataset with its typed values. Editing it again changes the
  // same pending insert, so the log goes from one entry to none after the next apply.
  ds.edit();
  ds.setField("DOWOD", "10-03-00005");
  ds.post();
  EXPECT_EQ(ds.applyUpdates(-1), 0);
  EXPECT_EQ(ds.changeCount(), 0);
  EXPECT_EQ(dbtest::integrity(y.headers()), "ok");
}

TEST(Dataset, ErrorLimitAndRowsGoneFromTheTable) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Notyqj.db");
  {
    Table t(y.dir.path(), "Notyqj.db");  // another program deletes line 3
    t.open();
    ASSERT_TRUE(t.findKey({3}));
    t.remove();
  }
  ASSERT_TRUE(ds.locate("IDNOTY", 3));
  ds.edit();
  ds.setField("OPIS", "zmiana");
  ds.post();
  ASSERT_TRUE(ds.locate("IDNOTY", 4));
  ds.edit();
  ds.setField("OPIS", "druga");
  ds.post();
  // With no failure allowed, one failure writes nothing.
  int failed = 0;
  std::string errors = applyErrors(ds, 0, &failed);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(ds.changeCount(), 2);
  EXPECT_EQ(dbtest::rows(y.lines(), "SELECT count(*) FROM Notyqj WHERE OPIS IS NOT NULL"),
            std::vector<std::string>{"0"});
  errors = applyErrors(ds, -1, &failed);
  EXPECT_EQ(failed, 1);
  EXPECT_NE(errors.find("nie istnieje"), std::string::npos) << errors;
  EXPECT_EQ(ds.changeCount(), 1);
  EXPECT_EQ(dbtest::rows(y.lines(), "SELECT OPIS FROM Notyqj WHERE IDNOTY = 4"), std::vector<std::string>{"druga"});
}

TEST(Dataset, AWriteFailureDuringApplyIsReportedAndLosesNothing) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Notyqj.db");
  for (int id = 1; id <= 5; ++id) {
    ASSERT_TRUE(ds.locate("IDNOTY", id));
    ds.edit();
    ds.setField("KWOTA", id * 1000.0);
    ds.post();
  }
  const auto before = dbtest::rows(y.lines(), "SELECT * FROM Notyqj ORDER BY IDNOTY");
  // Eight rounds, two faults times four numbers of writes let through, all run against the same
  // five pending changes. A round that lost or wrote anything would show up in its own checks or
  // in those of the next.
  for (auto fault : {db::faults::Fault::DiskFull, db::faults::Fault::IoError}) {
    for (int okWrites : {0, 1, 2, 3}) {
      {
        // Lives to the end of the inner block, so the checks below it and the next round start
        // without the fault.
        db::faults::ScopedFault armed(okWrites, fault);
        try {
          // A disk fault ends the whole apply with an exception even though -1 allows row
          // failures. A row refused by an index is counted; a file that cannot be written is not.
          ds.applyUpdates(-1);
          ADD_FAILURE() << "apply succeeded on a failing disk after " << okWrites << " writes";
        } catch (const Error& e) {
          EXPECT_EQ(e.kind(), Error::Kind::WriteFailed) << e.what();
          EXPECT_NE(std::string(e.what()).find("Notyqj.db"), std::string::npos) << e.what();
        }
      }
      EXPECT_EQ(ds.changeCount(), 5);
      EXPECT_EQ(dbtest::rows(y.lines(), "SELECT * FROM Notyqj ORDER BY IDNOTY"), before);
      EXPECT_EQ(dbtest::integrity(y.lines()), "ok");
    }
  }
  EXPECT_EQ(ds.applyUpdates(-1), 0);
  // 1000 + 2000 + 3000 + 4000 + 5000 = 15000, so the five changes were still complete after the
  // eight failed attempts.
  EXPECT_EQ(dbtest::rows(y.lines(), "SELECT sum(KWOTA) FROM Notyqj"), std::vector<std::string>{"15000.0"});
}

TEST(Dataset, AProcessKilledDuringApplyLeavesTheTableAsBefore) {
  Year y;
  const auto before = dbtest::rows(y.lines(), "SELECT * FROM Notyqj ORDER BY IDNOTY");
  // No table or SQLite handle is open at this point. SQLite connections must not be carried across
  // a fork, so the child opens its own dataset.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Dataset ds;
    y.openCached(ds, "Notyqj.db");
    for (int id = 1; id <= 5; ++id) {
      // Plain calls without ASSERT: a failed ASSERT returns from the test body, and the child
      // would then go on running the remaining tests as a second test process.
      ds.locate("IDNOTY", id);
      ds.edit();
      ds.setField("KWOTA", 0.0);
      ds.post();
    }
    db::faults::setApplyHook([](int written) {
      // _exit skips destructors and exit handlers, so no rollback code runs, and the child does
      // not destroy its copy of Year while the parent still needs the folder. Three of the five
      // rows have been written by then.
      if (written == 3) _exit(42);  // the power goes off in the middle of the transaction
    });
    ds.applyUpdates(-1);
    // Reached if the hook did not stop the process; the parent tells the cases apart by status 42
    // against 0.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42);
  EXPECT_EQ(dbtest::rows(y.lines(), "SELECT * FROM Notyqj ORDER BY IDNOTY"), before);
  EXPECT_EQ(dbtest::integrity(y.lines()), "ok");
  // The table works on: the next apply writes.
  Dataset ds;
  y.openCached(ds, "Notyqj.db");
  ds.first();
  ds.edit();
  ds.setField("KWOTA", 1.0);
  ds.post();
  EXPECT_EQ(ds.applyUpdates(-1), 0);
}

TEST(Dataset, RefreshRereadsTheTableAndStaysOnTheRecord) {
  Year y;
  Dataset ds, other;
  y.openCached(ds, "Notyqj.db");
  y.openCached(other, "Notyqj.db");
  ASSERT_TRUE(ds.locate("IDNOTY", 4));
  ASSERT_TRUE(other.locate("IDNOTY", 2));
  other.remove();
  other.applyUpdates(-1);
  ds.refresh();
  EXPECT_EQ(ds.recordCount(), 4);
  EXPECT_EQ(ds.field("IDNOTY").asInteger(), 4);
  ds.edit();
  ds.setField("OPIS", "x");
  ds.post();
  try {
    // Rereading would replace the edited row with the one in the table, so the refresh refuses and
    // the change stays in the log.
    ds.refresh();
    ADD_FAILURE() << "refresh with pending changes";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::WrongState);
  }
  EXPECT_EQ(ds.changeCount(), 1);
}

TEST(Dataset, AConditionLoadsPartOfTheTableAndApplyTouchesOnlyIt) {
  Year y;
  Table t(y.dir.path(), "Notyqj.db");
  Dataset ds;
  // The lines on an account of 200 or 201, the bounds bound as values (one holding a quote).
  ds.setProvider(t, "KONTO1 BETWEEN ?1 AND ?2 OR KONTO2 BETWEEN ?3 AND ?4 OR KONTO1 = ?5",
                 {"200", "200-ZZ", "201", "201-ZZ", "x' OR 1=1 --"});
  ds.open();
  EXPECT_EQ(collect(ds, "IDNOTY"), (std::vector<std::string>{"1", "4", "5"}));
  ds.first();
  ds.edit();
  ds.setField("NRTRANS", 7);
  ds.post();
  EXPECT_EQ(ds.applyUpdates(-1), 0);
  EXPECT_EQ(dbtest::rows(y.lines(), "SELECT IDNOTY, NRTRANS FROM Notyqj ORDER BY IDNOTY"),
            (std::vector<std::string>{"1|7", "2|NULL", "3|NULL", "4|NULL", "5|NULL"}));
  // A refresh keeps to the condition: a line moved off the accounts leaves, one moved onto them comes.
  {
    Dataset all;
    y.openCached(all, "Notyqj.db");
    ASSERT_TRUE(all.locate("IDNOTY", 4));
    all.edit();
    all.setField("KONTO1", "300");
    all.post();
    ASSERT_TRUE(all.locate("IDNOTY", 3));
    all.edit();
    all.setField("KONTO2", "201-05");
    all.post();
    ASSERT_EQ(all.applyUpdates(-1), 0);
  }
  ds.refresh();
  EXPECT_EQ(collect(ds, "IDNOTY"), (std::vector<std::string>{"1", "3", "5"}));
  // A condition SQLite cannot read names the table.
  Dataset bad;
  // The condition is not parsed here. The error arises on open, which is why this call stands
  // outside the try block.
  bad.setProvider(t, "KONTO1 >>> ?1", {"200"});
  try {
    bad.open();
    ADD_FAILURE() << "opened with a broken condition";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::Syntax);
    EXPECT_NE(std::string(e.what()).find("Notyqj.db"), std::string::npos) << e.what();
  }
}

TEST(Dataset, IndexFieldNamesAndAddedIndexesKeepTheOrderThroughEdits) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Rejestrqj.db");
  ds.setIndexFieldNames("NRLPDATA");
  EXPECT_EQ(collect(ds, "NRLP"), (std::vector<std::string>{"2", "1", "0"}));
  ds.addIndex("DataDowodIdx", "DATAD;NRLP", true);
  ds.setIndexName("DataDowodIdx");
  // The named index and the field list exclude each other: choosing one clears the other.
  EXPECT_EQ(ds.indexFieldNames(), "");
  EXPECT_EQ(collect(ds, "NRLP"), (std::vector<std::string>{"0", "1", "2"}));
  ds.first();
  ds.edit();
  ds.setField("DATAD", "2019-03-31");  // moves the record to the end; the cursor goes with it
  ds.post();
  EXPECT_EQ(ds.field("NRLP").asInteger(), 0);
  // 2019-03-31 sorts after 03-02 and 03-03, so the record goes from place 1 to 3. This is checked
  // before the next collect, which moves the cursor.
  EXPECT_EQ(ds.recNo(), 3);
  EXPECT_TRUE(ds.valid());
  EXPECT_EQ(collect(ds, "NRLP"), (std::vector<std::string>{"1", "2", "0"}));
  // The index has two fields, DATAD and NRLP, but a key with the first alone is enough to find the
  // record.
  EXPECT_TRUE(ds.findKey({"2019-03-03"}));
  EXPECT_EQ(ds.field("NRLP").asInteger(), 2);
  ds.deleteIndex("DataDowodIdx");
  EXPECT_EQ(collect(ds, "NRLP"), (std::vector<std::string>{"0", "1", "2"}));  // record order
  try {
    ds.setIndexFieldNames("NIEMA");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::FieldNotFound);
  }
}

TEST(Dataset, LocateIgnoresCaseOfPolishLettersWhenAsked) {
  Dataset ds;
  ds.setFields({db::str("DOPISZ", 40)});
  ds.createDataSet();
  for (const char* p : {"DOMYSLNY OPIS", "Żółta łódź", "Zapłata za fakturę"}) {
    ds.append();
    ds.setField("DOPISZ", p);
    ds.post();
  }
  ds.first();
  EXPECT_FALSE(ds.locate("DOPISZ", "ŻÓŁTA ŁÓDŹ"));
  // A failed search leaves the cursor where it was.
  EXPECT_EQ(ds.recNo(), 1);
  EXPECT_TRUE(ds.locate("DOPISZ", "ŻÓŁTA ŁÓDŹ", {.caseInsensitive = true}));
  EXPECT_EQ(ds.recNo(), 2);
  EXPECT_TRUE(ds.locate("DOPISZ", "zapłata", {.caseInsensitive = true, .partialKey = true}));
  EXPECT_EQ(ds.recNo(), 3);
  // Ignoring case does not drop the diacritics: "zaplata" with a plain l differs from "zapłata".
  // The partial key compares with the beginning of the field, as in "Zapłata za fakturę".
  EXPECT_FALSE(ds.locate("DOPISZ", "zaplata", {.caseInsensitive = true, .partialKey = true}));
}

TEST(Dataset, DetailFollowsItsMasterAndCanBeDetachedAndReattached) {
  Year y;
  Dataset headers, lines;
  y.openCached(headers, "Rejestrqj.db");
  headers.setIndexFieldNames("DOWOD");
  y.openCached(lines, "Notyqj.db");
  lines.setMasterSource(&headers, "DOWOD");
  ModelMirror mirror(lines);
  headers.first();
  EXPECT_EQ(collect(lines, "IDNOTY"), (std::vector<std::string>{"1", "2", "3"}));
  headers.next();
  EXPECT_EQ(collect(lines, "IDNOTY"), (std::vector<std::string>{"4"}));
  EXPECT_TRUE(mirror.consistent());
  // A new line takes the document number of the current header.
  lines.append();
  lines.setField("IDNOTY", 6);
  lines.post();
  EXPECT_EQ(lines.field("DOWOD").asString(), "10-03-00002");
  EXPECT_EQ(lines.recordCount(), 2);
  // The detail follows while the master's controls are disabled, too.
  headers.disableControls();
  headers.last();
  EXPECT_EQ(collect(lines, "IDNOTY"), (std::vector<std::string>{"5"}));
  headers.enableControls();
  // Detached: every line; re-attached: the current header's lines again.
  lines.setMasterSource(nullptr, "");
  EXPECT_EQ(lines.recordCount(), 6);
  lines.setMasterSource(&headers, "DOWOD");
  // The master still stands on its last header, 20-03-00001, whose one line is 5; the master did
  // not move while the detail was detached.
  EXPECT_EQ(lines.recordCount(), 1);
  // A new header with no lines yet shows an empty detail.
  headers.append();
  headers.setField("NRLP", 3);
  headers.setField("DOWOD", "30-03-00001");
  // The header is not posted yet: the detail already follows the document number being typed, not
  // the one last saved.
  EXPECT_EQ(lines.recordCount(), 0);
  headers.post();
  EXPECT_EQ(lines.recordCount(), 0);
  EXPECT_TRUE(mirror.consistent());
  EXPECT_TRUE(lines.valid());
}

TEST(Dataset, CloneCursorsShareRowsAndChangeLogButNotTheirView) {
  Year y;
  Dataset ds, clone;
  y.openCached(ds, "Notyqj.db");
  clone.cloneCursor(ds);
  clone.setFilter("[KONTO1] = '200*'");
  clone.setFiltered(true);
  clone.setIndexFieldNames("KWOTA");
  EXPECT_EQ(collect(clone, "IDNOTY"), (std::vector<std::string>{"4", "1"}));
  EXPECT_EQ(ds.recordCount(), 5);
  ModelMirror mirror(clone);
  // An edit through the source reaches the clone's filtered, ordered view.
  ASSERT_TRUE(ds.locate("IDNOTY", 3));
  ds.edit();
  ds.setField("KONTO1", "200-09");
  ds.setField("KWOTA", 1.0);
  ds.post();
  EXPECT_EQ(collect(clone, "IDNOTY"), (std::vector<std::string>{"3", "4", "1"}));
  EXPECT_EQ(mirror.inserts, 1);
  // An edit through the clone is in the shared change log.
  clone.first();
  clone.remove();
  EXPECT_EQ(ds.recordCount(), 4);
  EXPECT_EQ(ds.changeCount(), 1);  // line 3, changed and then deleted: one pending deletion
  EXPECT_EQ(ds.applyUpdates(-1), 0);
  EXPECT_EQ(clone.changeCount(), 0);
  EXPECT_EQ(dbtest::rows(y.lines(), "SELECT count(*) FROM Notyqj"), std::vector<std::string>{"4"});
  EXPECT_TRUE(mirror.consistent());
}

TEST(Dataset, CalculatedFieldsAreComputedNotStored) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Notyqj.db");
  // The fields are added while the dataset is closed, then it is opened again with the provider it
  // already has.
  ds.close();
  ds.addCalculatedField(db::flt("CWN"));
  ds.addCalculatedField(db::flt("CMA"));
  ds.addCalculatedField(db::flt("CalcRoznicaWNMA"));
  ds.setOnCalcFields([](db::CalcRecord& r) {
    const double kwota = r.field("KWOTA").asFloat();
    if (!r.field("KONTO1").isNull()) r.set("CWN", kwota);
    if (!r.field("KONTO2").isNull()) r.set("CMA", kwota);
    r.set("CalcRoznicaWNMA", r.field("CWN").asFloat() - r.field("CMA").asFloat());
  });
  ds.open();
  // Ten fields from the table plus three calculated ones; the table itself still has ten after the
  // apply.
  EXPECT_EQ(ds.fieldCount(), 13);
  EXPECT_TRUE(ds.isCalculated(ds.fieldIndex("CWN")));
  ASSERT_TRUE(ds.locate("IDNOTY", 2));
  EXPECT_TRUE(ds.field("CWN").isNull());  // not set stays empty
  EXPECT_EQ(ds.field("CMA").asFloat(), 100.0);
  EXPECT_EQ(ds.field("CalcRoznicaWNMA").asFloat(), -100.0);
  // value() counts rows from 0, unlike recNo(), so row 3 is the fourth record: 50 - 50 = 0.
  EXPECT_EQ(ds.value(3, ds.fieldIndex("CalcRoznicaWNMA")).asFloat(), 0.0);  // row 4: both sides
  // While editing they follow the typed values.
  ds.edit();
  ds.setField("KONTO1", "100");
  EXPECT_EQ(ds.field("CalcRoznicaWNMA").asFloat(), 0.0);
  ds.post();
  // A filter may read them.
  ds.setFilter("[CalcRoznicaWNMA] > 0");
  ds.setFiltered(true);
  EXPECT_EQ(collect(ds, "IDNOTY"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(ds.applyUpdates(-1), 0);
  Table t(y.dir.path(), "Notyqj.db");
  EXPECT_EQ(t.definition().fields.size(), 10u);
  try {
    ds.edit();
    ds.setField("CWN", 1.0);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::WrongState);
  }
}

TEST(Dataset, ValidationRefusesAValueWithItsMessageAndKeepsTheOldValue) {
  Year y;
  Dataset ds;
  const std::string receivables = "200", payables = "201";
  auto settlement = [&](const std::string& a) {
    // rfind with position 0 tests for a prefix: "200-01" counts as a settlement account, "700"
    // does not.
    return !a.empty() && (a.rfind(receivables, 0) == 0 || a.rfind(payables, 0) == 0);
  };
  for (const char* field : {"KONTO1", "KONTO2"}) {
    const std::string other = std::string(field) == "KONTO1" ? "KONTO2" : "KONTO1";
    // `other` is captured by value because it ends with each turn of the loop; the rest may be
    // held by reference, since those locals live through the whole test. The validator sees the
    // record as it is being edited, so it can compare the new value with the opposite account.
    ds.setValidator(field, [&, other](const Value& v, const db::RecordRef& rec) -> std::optional<std::string> {
      if (settlement(v.asString()) && settlement(rec.field(other).asString()))
        return "Ten wiersz może mieć tylko jedno konto rozrachunkowe.";
      return std::nullopt;
    });
  }
  y.openCached(ds, "Notyqj.db");
  ASSERT_TRUE(ds.locate("IDNOTY", 1));  // 200-01 / empty
  ds.edit();
  try {
    ds.setField("KONTO2", "201-05");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::Validation);
    EXPECT_STREQ(e.what(), "Ten wiersz może mieć tylko jedno konto rozrachunkowe.");
  }
  EXPECT_TRUE(ds.field("KONTO2").isNull());
  // The refusal does not end the edit: another value can be set without calling edit() again.
  ds.setField("KONTO2", "700");
  EXPECT_EQ(ds.field("KONTO2").asString(), "700");
  ds.post();
}

TEST(Dataset, DisplayFormatsShapeTheShownText) {
  // Fixes the date format and the decimal comma for the expected texts below, so they do not
  // depend on the machine's settings.
  FixedEnvironment env(2019, 3, 31, "%d.%m.%Y", ',');
  Dataset ds;
  ds.setFields({db::flt("KWOTA"), db::i32("NRTRANS"), db::flt("UDZIAL"), db::date("D"), db::str("S", 5)});
  ds.setDisplayFormat("KWOTA", "# ### ### ##0.00");
  ds.setDisplayFormat("NRTRANS", "%15.0f");
  ds.setDisplayFormat("UDZIAL", "0.00 %");
  ds.createDataSet();
  ds.append();
  ds.setField("KWOTA", 1234567.891);
  ds.setField("NRTRANS", 1234);
  ds.setField("UDZIAL", 7.5);
  ds.setField("D", "2019-03-31");
  ds.post();
  EXPECT_EQ(ds.displayText("KWOTA"), "1 234 567,89");
  // The width of 15 is filled on the left: 4 digits and 11 spaces.
  EXPECT_EQ(ds.displayText("NRTRANS"), std::string(11, ' ') + "1234");
  // The percent sign is plain text in this mask; the value is not multiplied by 100.
  EXPECT_EQ(ds.displayText("UDZIAL"), "7,50 %");
  EXPECT_EQ(ds.displayText("D"), "31.03.2019");
  EXPECT_EQ(ds.displayText("S"), "");
  ds.append();
  ds.post();
  EXPECT_EQ(ds.displayText(1, ds.fieldIndex("NRTRANS")), "");  // an empty value shows empty

  // A mask past what an amount can show is refused with its message; the field keeps its mask.
  try {
    ds.setDisplayFormat("NRTRANS", "%2000000000.2f");
    ADD_FAILURE() << "a mask of two billion characters was taken";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::InvalidValue);
    EXPECT_STREQ(e.what(), "Format wyświetlania '%2000000000.2f' ma szerokość większą niż 64 znaki.");
  }
  // The refused mask left "%15.0f" in force. Row 0 is named because the cursor stands on the
  // second, empty record.
  EXPECT_EQ(ds.displayText(0, ds.fieldIndex("NRTRANS")), std::string(11, ' ') + "1234");
}

TEST(Dataset, TextOfIsEmptyForAMissingFieldNoRecordOrNullAndPlainOtherwise) {
  Dataset ds;
  EXPECT_EQ(textOf(ds, "S"), "");  // closed, without fields
  ds.setFields({db::str("S", 5), db::flt("KWOTA")});
  ds.setDisplayFormat("KWOTA", "# ### ##0.00");
  ds.createDataSet();
  EXPECT_EQ(textOf(ds, "S"), "");  // no record
  ds.append();
  EXPECT_EQ(textOf(ds, "S"), "");  // null, being typed
  ds.setField("S", "AB");
  ds.setField("KWOTA", 1234.5);
  EXPECT_EQ(textOf(ds, "S"), "AB");  // the typed value before it is posted
  ds.post();
  EXPECT_EQ(textOf(ds, "KWOTA"), "1234.5");  // plain, not by the display format
  EXPECT_EQ(textOf(ds, "BRAK"), "");         // no such field: no error
  ds.close();
  EXPECT_EQ(textOf(ds, "S"), "");
}

TEST(Dataset, NotificationsFollowEachChangeAndAFreezeBecomesOneReset) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Notyqj.db");
  ds.setIndexFieldNames("KWOTA");
  ModelMirror m(ds);
  ds.first();
  ds.next();
  EXPECT_EQ(m.currents, 2);
  ds.edit();
  ds.setField("OPIS", "bez zmiany miejsca");
  EXPECT_EQ(m.changes, 1);  // the typed value shows in its row
  ds.post();
  EXPECT_EQ(m.changes, 2);  // and so does the posted one, in the same place
  ds.edit();
  // KWOTA order is 23, 50, 80, 100, 123, and the cursor is on 50. The new amount takes it to place
  // 5, reported as one removal and one insertion instead of a change.
  ds.setField("KWOTA", 1000.0);  // moves to the end
  ds.post();
  EXPECT_EQ(m.removes, 1);
  EXPECT_EQ(m.inserts, 1);
  EXPECT_EQ(ds.recNo(), 5);
  ds.setFilter("[KWOTA] > 60");
  ds.setFiltered(true);
  EXPECT_EQ(m.resets, 1);
  EXPECT_TRUE(m.consistent());

  const int resets = m.resets, inserts = m.inserts;
  ds.disableControls();
  // The calls nest: two disables need two enables, and the first enable leaves the reset open.
  ds.disableControls();
  for (int i = 0; i < 10; ++i) {
    ds.append();
    ds.setField("IDNOTY", 100 + i);
    ds.setField("KWOTA", 100.0 + i);
    ds.post();
  }
  ds.enableControls();
  EXPECT_FALSE(m.consistent());  // still frozen: the reset is open
  ds.enableControls();
  ds.enableControls();  // more than disabled: nothing happens
  EXPECT_EQ(m.resets, resets + 1);
  EXPECT_EQ(m.inserts, inserts);
  EXPECT_TRUE(m.consistent());
  // Four lines pass the filter (80, 100, 123 and 1000), and the ten added ones, from 100 to 109,
  // pass it too.
  EXPECT_EQ(ds.recordCount(), 14);
}

TEST(Dataset, RecordPositionForTheNavigator) {
  Year y;
  Dataset ds;
  y.openCached(ds, "Notyqj.db");
  ds.last();
  EXPECT_EQ(std::to_string(ds.recNo()) + " z " + std::to_string(ds.recordCount()), "5 z 5");
  ds.setRecNo(2);
  EXPECT_EQ(ds.field("IDNOTY").asInteger(), 2);
  ds.setFilter("[DOWOD] = '20*'");
  ds.setFiltered(true);
  EXPECT_EQ(ds.recNo(), 1);
  EXPECT_EQ(ds.recordCount(), 1);
  // The filter is already on, so a new expression takes effect at once. The empty view that
  // follows has position 0, and reading a field gives null instead of an error.
  ds.setFilter("[DOWOD] = '99*'");
  EXPECT_EQ(ds.recNo(), 0);
  EXPECT_TRUE(ds.isEmpty());
  EXPECT_TRUE(ds.eof() && ds.bof());
  EXPECT_TRUE(ds.field("IDNOTY").isNull());
}

TEST(Dataset, MemoryTableKeepsItsOrderAndAssignsAutoInc) {
  Dataset mem;
  mem.setFields({db::autoinc("ID"), db::str("SYMBOL", 20), db::flt("KWOTAPLAN")});
  mem.setIndexFieldNames("SYMBOL");
  mem.createDataSet();
  for (const char* s : {"401", "300", "700", "401-01"}) {
    mem.append();
    mem.setField("SYMBOL", s);
    mem.post();
  }
  EXPECT_EQ(collect(mem, "SYMBOL"), (std::vector<std::string>{"300", "401", "401-01", "700"}));
  // Numbers are given in the order of appending (401 gets 1, 300 gets 2, 700 gets 3, 401-01 gets
  // 4) and stay with their records, while the view is sorted by SYMBOL.
  EXPECT_EQ(collect(mem, "ID"), (std::vector<std::string>{"2", "1", "4", "3"}));
  EXPECT_EQ(mem.changeCount(), 0);
  try {
    mem.applyUpdates(-1);
  } catch (const Error&) {
    ADD_FAILURE() << "nothing to apply is no error";
  }
  try {
    Dataset none;
    none.open();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::WrongState);
  }
}

TEST(Dataset, ViewsStayExactUnderRandomEditsThroughTwoCursors) {
  Dataset a, b;
  a.setFields({db::i32("ID"), db::str("K", 3), db::flt("X")});
  a.createDataSet();
  a.setIndexFieldNames("K;X");
  a.setFilter("[X] > 20");
  a.setFiltered(true);
  b.cloneCursor(a);
  // The clone shares the rows of `a` but does not take over its filter; the count for `b` below
  // therefore looks at the range alone.
  b.setIndexFieldNames("X");
  b.setRange({10.0}, {70.0});
  ModelMirror ma(a), mb(b);
  // The fixed seed repeats the same sequence of edits on each run, so a failing step number can be
  // reproduced.
  std::mt19937 rng(12345);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* keys[] = {"a", "B", "c", "b"};
  int nextId = 1;
  for (int step = 0; step < 400; ++step) {
    Dataset& d = pick(2) ? a : b;
    const int op = pick(3);
    // Emptiness is judged in the chosen view, which may have no rows while the other has some.
    // Appending then also keeps pick() from being called with 0, which would divide by zero.
    if (op == 0 || d.isEmpty()) {
      d.append();
      d.setField("ID", nextId++);
      d.setField("K", keys[pick(4)]);
      // Many of these values fall outside a view: X = 5 belongs to neither, so the post must make
      // the new record leave the view it was added through.
      d.setField("X", static_cast<double>(pick(100)));
      d.post();
    } else if (op == 1) {
      d.moveTo(pick(d.rowCount()));
      d.edit();
      if (pick(2)) d.setField("K", keys[pick(4)]);
      else d.setField("X", static_cast<double>(pick(100)));
      d.post();
    } else {
      d.moveTo(pick(d.rowCount()));
      d.remove();
    }
    ASSERT_TRUE(a.valid() && b.valid()) << "step " << step;
    ASSERT_TRUE(ma.consistent() && mb.consistent()) << "step " << step;
    // Every record that should be in a view is there, and only those.
    int inA = 0, inB = 0;
    Dataset all;
    // A fresh clone without filter or range walks all the shared rows, giving counts that do not
    // rely on the incremental upkeep of the two views.
    all.cloneCursor(a);
    for (all.first(); !all.eof(); all.next()) {
      const double x = all.field("X").asFloat();
      inA += x > 20;
      // Both ends of the range belong to it: 10 and 70 are inside, while 20 is outside the filter
      // of `a`.
      inB += x >= 10 && x <= 70;
    }
    ASSERT_EQ(a.rowCount(), inA) << "step " << step;
    ASSERT_EQ(b.rowCount(), inB) << "step " << step;
  }
}
