// The table component on real table files in a temporary folder: creating, listing and deleting files,
// opening in index order, navigation, key search, ranges, filters, writes that reach the file at once, and
// the errors a window shows (each naming the table's file), with injected disk faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "db/faults.h"
#include "db/query.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "sys/files.h"
#include "sys/paths.h"

using db::Error;
using db::Table;
using db::Value;

namespace {

// Appends one line and posts it, so the table must be open and not already editing. DATA is the
// same for every line and fields not named here, such as OPIS and NRTRANS, stay null. The
// arguments cover what the tests sort, search and sum by.
void addLine(Table& t, int id, const char* dowod, int lp, const char* konto1, double kwota) {
  t.append();
  t.setField("IDNOTY", id);
  t.setField("DOWOD", dowod);
  t.setField("LP", lp);
  t.setField("DATA", "2019-03-05");
  t.setField("KONTO1", konto1);
  t.setField("KWOTA", kwota);
  t.post();
}

// Runs a step that must fail and hands back its message, so the caller can check the text as well
// as the kind. A wrong kind is recorded but the message is still returned. When nothing is thrown
// the failure is recorded and an empty text returned, so later searches in it fail instead of
// crashing. An exception of another type passes through to the test framework.
std::string whatOf(const std::function<void()>& f, Error::Kind expected) {
  try {
    f();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), expected) << e.what();
    return e.what();
  }
  ADD_FAILURE() << "no error";
  return {};
}

}  // namespace

TEST(Table, CreatedFileHoldsExactlyTheDeclaredLayout) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  EXPECT_FALSE(t.exists());
  t.create(dbtest::lines());
  EXPECT_TRUE(t.exists());
  const db::TableDef def = t.definition();
  EXPECT_EQ(def.fields, dbtest::lines().fields);
  EXPECT_TRUE(def.primaryKey);
  ASSERT_EQ(def.indexes.size(), 1u);
  // The first flag makes the index unique, the second makes it ignore case. DOWODX is therefore
  // free to repeat a document number, and a number typed in lower case is still found through it.
  EXPECT_EQ(def.indexes[0], (db::IndexDef{"DOWODX", {"DOWOD"}, false, true}));
  t.open();
  EXPECT_EQ(t.fieldCount(), 10);
  EXPECT_EQ(t.fieldNames().front(), "IDNOTY");
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}

TEST(Table, CreateReplacesAnExistingFileAndDeleteRemovesIt) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  addLine(t, 1, "10-03-00001", 1, "200-01", 100);
  t.create(dbtest::lines());  // closes and replaces
  // The record added above must be gone: a count of 1 here would mean that create() had kept the
  // old file's contents.
  t.open();
  EXPECT_EQ(t.recordCount(), 0);
  t.deleteTable();
  EXPECT_FALSE(t.exists());
  EXPECT_NO_THROW(t.deleteTable());  // a missing file is no error
}

TEST(Table, FileNamesResolveWithoutRegardToCase) {
  TempFolder dir;
  Table a(dir.path(), "Z1_Inne_RZiS_K_podgr.db");
  a.create({"", {db::str("SYMB", 10)}, {}});
  Table b(dir.path(), "z1_inne_RZiS_K_PODGR.DB");
  EXPECT_TRUE(b.exists());
  EXPECT_NO_THROW(b.open());
  // The path carries the spelling the file was created with, not the one this component was given.
  // On a file system that tells case apart, the requested spelling would lead nowhere.
  EXPECT_EQ(sys::fileName(b.path()), "Z1_Inne_RZiS_K_podgr.db");
}

TEST(Table, WritesReachTheFileAtOnceAndEmptyTextIsStoredAsNull) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  addLine(t, 1, "10-03-00001", 1, "200-01", 123.45);
  addLine(t, 2, "10-03-00001", 2, "", 10);
  // The rows are read through SQL and not through the component, so they show what is in the file
  // while the table is still open. KWOTA is a floating column, so the 10 comes back as 10.0; the
  // empty KONTO1 and the NRTRANS that was never set both read NULL.
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT IDNOTY, DOWOD, KONTO1, KWOTA, NRTRANS FROM Notyqj ORDER BY IDNOTY"),
            (std::vector<std::string>{"1|10-03-00001|200-01|123.45|NULL", "2|10-03-00001|NULL|10.0|NULL"}));
  // Edit sets only what changed; the cursor stays on the record.
  ASSERT_TRUE(t.findKey({1}));
  t.edit();
  t.setField("OPIS", "Zapłata za fakturę");
  t.post();
  EXPECT_EQ(t.field("OPIS").asString(), "Zapłata za fakturę");
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT OPIS FROM Notyqj WHERE IDNOTY = 1"),
            std::vector<std::string>{"Zapłata za fakturę"});
  // Deletes the current record, number 1, found by key above. The cursor then stands on the
  // remaining record, which is why IDNOTY reads 2 below without any move.
  t.remove();
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT count(*) FROM Notyqj"), std::vector<std::string>{"1"});
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_EQ(t.field("IDNOTY").asInteger(), 2);
  // Another component over the file sees the rows.
  Table other(dir.path(), "Notyqj.db");
  other.open();
  EXPECT_EQ(other.recordCount(), 1);
  EXPECT_TRUE(other.field("KONTO1").isNull());
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}

TEST(Table, BooleanDateAndMemoFieldsKeepTheirValues) {
  TempFolder dir;
  Table t(dir.path(), "Transroz_rob.db");
  t.create(
      {"",
       {db::i32("NRTRANS"), db::boolean("CHECKROZL"), db::date("TerminDat"), db::memo("Uwagi", 3500), db::i16("Dni")},
       {}});
  t.open();
  t.append();
  t.setField("NRTRANS", 1);
  t.setField("CHECKROZL", true);
  t.setField("TerminDat", Value(text::Date{2019, 4, 15}));
  // Longer than the 3500 declared for the memo. The declared length does not cut the text: all
  // 5000 characters must come back.
  t.setField("Uwagi", std::string(5000, 'x'));
  t.setField("Dni", -12);
  t.post();
  // A second component reads the values, so they come from the file and not from the memory of the
  // one that wrote them.
  Table r(dir.path(), "Transroz_rob.db");
  r.open();
  EXPECT_EQ(r.field("CHECKROZL"), Value(true));
  EXPECT_EQ(r.field("TerminDat").asDate(), (text::Date{2019, 4, 15}));
  EXPECT_EQ(r.field("Uwagi").asString().size(), 5000u);
  EXPECT_EQ(r.field("Dni").asInteger(), -12);
  // In the file itself a true boolean is the number 1, which matters to any SQL that compares the
  // column.
  EXPECT_EQ(dbtest::rows(r.path(), "SELECT CHECKROZL FROM Transroz_rob"), std::vector<std::string>{"1"});
}

TEST(Table, OpensInIndexOrderAndNavigates) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  // The three records are added in an order that matches neither index: added as 3, 1, 2, they
  // read 1, 2, 3 by IDNOTY and 2, 1, 3 by DOWOD. An order left over from insertion would fail both
  // checks.
  addLine(t, 3, "20-01-00002", 1, "201-01", 3);
  addLine(t, 1, "10-03-00001", 1, "200-01", 1);
  addLine(t, 2, "10-01-00005", 1, "200-02", 2);
  t.close();

  t.open();  // primary index: IDNOTY
  std::vector<long long> ids;
  // In such a loop eof() turns true only when next() is called on the last record, so the last
  // record is still visited. A single step onto it is not yet the end.
  for (t.first(); !t.eof(); t.next()) ids.push_back(t.field("IDNOTY").asInteger());
  EXPECT_EQ(ids, (std::vector<long long>{1, 2, 3}));
  t.close();
  t.open("DOWODX");
  std::vector<std::string> docs;
  for (t.first(); !t.eof(); t.next()) docs.push_back(t.field("DOWOD").asString());
  EXPECT_EQ(docs, (std::vector<std::string>{"10-01-00005", "10-03-00001", "20-01-00002"}));

  // first() sets bof() at once, without a failed step back; the prior() that follows has nowhere
  // to go and leaves it set.
  t.first();
  EXPECT_TRUE(t.bof());
  EXPECT_EQ(t.recNo(), 1);
  t.prior();
  EXPECT_TRUE(t.bof());
  // last() sets eof() at once although the cursor stands on a real record, number 3. The prior()
  // below therefore lands on record 2, not on 3 again, and clears the flag. Code that calls last()
  // and then loops until eof() would visit nothing.
  t.last();
  EXPECT_TRUE(t.eof());
  EXPECT_EQ(t.recNo(), 3);
  t.prior();
  EXPECT_FALSE(t.eof());
  EXPECT_EQ(t.field("DOWOD").asString(), "10-03-00001");
  EXPECT_EQ(t.recordCount(), 3);
}

TEST(Table, FindKeyOnThePrimaryAndOnANamedCaseInsensitiveIndex) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  addLine(t, 7, "10-03-00001/K", 1, "200-01", 1);
  addLine(t, 8, "10-03-00002/K", 1, "200-01", 2);
  t.close();
  t.open();
  EXPECT_TRUE(t.findKey({8}));
  EXPECT_EQ(t.field("KWOTA").asFloat(), 2.0);
  EXPECT_FALSE(t.findKey({9}));
  EXPECT_EQ(t.field("IDNOTY").asInteger(), 8);  // no move when not found
  // Changing the index on an open table also changes what findKey() compares: the key was an
  // IDNOTY until now and is a DOWOD from here on.
  t.setIndexName("DOWODX");
  EXPECT_TRUE(t.findKey({"10-03-00001/k"}));  // typed in lower case
  EXPECT_EQ(t.field("IDNOTY").asInteger(), 7);
}

TEST(Table, KeyViolationLeavesTheFileUnchangedAndNamesTheTable) {
  TempFolder dir;
  Table t(dir.path(), "Rejestrqj.db");
  t.create(dbtest::headers());
  t.open();
  t.append();
  t.setField("NRLP", 1);
  t.setField("DOWOD", "10-03-00001");
  t.post();
  const auto before = dbtest::rows(t.path(), "SELECT * FROM Rejestrqj");

  // NRLP 2 is new, so only the repeated DOWOD can be the cause: the violation comes from the
  // unique index and not from the primary key.
  t.append();
  t.setField("NRLP", 2);
  t.setField("DOWOD", "10-03-00001");  // the unique document number again
  const std::string msg = whatOf([&] { t.post(); }, Error::Kind::KeyViolation);
  EXPECT_NE(msg.find("Rejestrqj.db"), std::string::npos) << msg;
  EXPECT_EQ(t.state(), db::Dataset::State::Insert);  // the typed record is not lost
  // Only the offending field is corrected. The refused record is still being inserted with its
  // NRLP of 2, so the second post() succeeds without a new append().
  t.setField("DOWOD", "10-03-00002");
  t.post();
  EXPECT_EQ(t.recordCount(), 2);

  t.append();
  t.setField("NRLP", 1);  // the primary key again
  t.setField("DOWOD", "10-03-00003");
  whatOf([&] { t.post(); }, Error::Kind::KeyViolation);
  // A refused record stays in hand until it is corrected or cancelled; here it is dropped, and the
  // file must hold just the two good rows.
  t.cancel();
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT NRLP, DOWOD FROM Rejestrqj ORDER BY NRLP"),
            (std::vector<std::string>{"1|10-03-00001", "2|10-03-00002"}));
  EXPECT_EQ(before.size(), 1u);
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}

// An empty text is stored as null and SQLite's unique indexes let nulls repeat; the engine refuses a second
// empty key as it refuses any repeated key, on the primary key and on unique indexes, posted at once or applied
// from a cached dataset. The first empty key is allowed, as before.
TEST(Table, ASecondEmptyKeyIsAKeyViolationLikeAnyRepeatedKey) {
  TempFolder dir;
  Table phrases(dir.path(), "Dopisz.db");
  // The table's only field is its primary key, so a record posted with nothing set has an empty
  // key.
  phrases.create({"Dopisz.db", {db::str("DOPISZ", 40)}, {}});
  phrases.open();
  phrases.append();
  phrases.post();  // "Dodaj" on the phrases tab: an empty phrase
  phrases.append();
  EXPECT_EQ(whatOf([&] { phrases.post(); }, Error::Kind::KeyViolation),
            "Naruszenie klucza: taki klucz już istnieje w zbiorze Dopisz.db.");
  phrases.cancel();
  EXPECT_EQ(dbtest::rows(phrases.path(), "SELECT count(*) FROM Dopisz"), std::vector<std::string>{"1"});

  Table t(dir.path(), "Rejestrqj.db");
  t.create(dbtest::headers());  // unique LSTDOWX on DOWOD
  t.open();
  // Row 1 takes the one empty DOWOD the unique index allows and row 2 a real number. The refusals
  // below are all measured against these two rows.
  for (int nrlp : {1, 2}) {
    t.append();
    t.setField("NRLP", nrlp);
    t.setField("DOWOD", nrlp == 1 ? "" : "10-03-00002");
    t.post();
  }
  t.append();
  t.setField("NRLP", 3);  // no number: the second empty DOWOD
  // NRLP 3 is free, so the refusal is due to DOWOD alone.
  whatOf([&] { t.post(); }, Error::Kind::KeyViolation);
  t.cancel();
  ASSERT_TRUE(t.findKey({2}));
  t.edit();
  t.setField("DOWOD", "");  // emptied on edit
  // The check must cover edits as well as inserts: row 2 had a number of its own and would become
  // the second row without one.
  whatOf([&] { t.post(); }, Error::Kind::KeyViolation);
  t.cancel();
  ASSERT_TRUE(t.findKey({1}));
  t.edit();
  t.setField("SUMAD", 5.0);  // the row with the empty key itself may change
  // Row 1 is compared with the other rows only. If the search for an empty key counted the row
  // being posted, a row with an empty key could never be changed again.
  t.post();
  t.append();
  whatOf([&] { t.post(); }, Error::Kind::KeyViolation);  // an empty primary key and an empty DOWOD
  t.cancel();

  // The same through a cached dataset: the second row stays pending, the first is written.
  db::Dataset ds;
  // The dataset keeps its posts in memory and sends them to the phrases table only in
  // applyUpdates(). That table already holds one empty phrase from the first part of the test.
  ds.setProvider(phrases);
  ds.open();
  ds.append();
  ds.setField("DOPISZ", "CZYNSZ");
  ds.post();
  ds.append();
  // Posting the empty phrase into the cache raises nothing; the repeated key comes to light only
  // when the change is applied to the file.
  ds.post();
  std::vector<std::string> errors;
  // The return value is the number of refused records, and the callback receives the error for the
  // refused one. CZYNSZ is written although the record after it fails, so applying is not all or
  // nothing here.
  EXPECT_EQ(ds.applyUpdates(-1, [&](const Error& e) { errors.push_back(e.what()); }), 1);
  ASSERT_EQ(errors.size(), 1u);
  // Finding the text at position 0 makes this a test of the beginning only: the message may go on
  // after the sentence with the table's name.
  EXPECT_EQ(errors[0].rfind("Naruszenie klucza: taki klucz już istnieje w zbiorze Dopisz.db.", 0), 0u) << errors[0];
  EXPECT_EQ(ds.changeCount(), 1);
  // The two rows are the empty phrase posted at the start and CZYNSZ; the refused one is still
  // counted as a pending change above.
  EXPECT_EQ(dbtest::rows(phrases.path(), "SELECT count(*) FROM Dopisz"), std::vector<std::string>{"2"});
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT NRLP, DOWOD, SUMAD FROM Rejestrqj ORDER BY NRLP"),
            (std::vector<std::string>{"1|NULL|5.0", "2|10-03-00002|NULL"}));
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}

TEST(Table, AutoIncFieldIsAssignedOnInsert) {
  TempFolder dir;
  Table t(dir.path(), "Kprwlas.db");
  t.create({"", {db::autoinc("ID"), db::str("FOLDNIP", 22)}, {{"FoldNipX", {"FOLDNIP"}, false, true}}});
  t.open();
  for (const char* f : {"FIRMA_1", "FIRMA_2"}) {
    t.append();
    t.setField("FOLDNIP", f);
    t.post();
  }
  t.append();
  // An ID given by hand is kept, and numbering goes on from it: 1, 2, then the given 10, then 11
  // and not 3.
  t.setField("ID", 10);
  t.setField("FOLDNIP", "FIRMA_3");
  t.post();
  t.append();
  t.setField("FOLDNIP", "FIRMA_4");
  t.post();
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT ID FROM Kprwlas ORDER BY ID"),
            (std::vector<std::string>{"1", "2", "10", "11"}));
  // The assigned number is also in the open table's current record, so a caller can use it right
  // after post() without reading the file again.
  EXPECT_EQ(t.field("ID").asInteger(), 11);
}

TEST(Table, RangesAndMasterDetailOnTableComponents) {
  TempFolder dir;
  Table master(dir.path(), "NotyrejaMaster.db");
  master.create({"", {db::autoinc("ID"), db::str("DOWOD", 15)}, {}});
  Table detail(dir.path(), "NotyDetail.db");
  detail.create(
      {"", {db::autoinc("ID"), db::str("DOWOD", 15), db::flt("KWOTA")}, {{"DowIdx", {"DOWOD"}, false, true}}});
  master.open();
  detail.open("DowIdx");
  for (const char* d : {"10-03-00001", "10-03-00002", "10-03-00003"}) {
    master.append();
    master.setField("DOWOD", d);
    master.post();
  }
  // The amounts are spread so that each of the first two documents has two lines: 1 and 4 for the
  // first, 2 and 3 for the second. The third document has none.
  for (auto [d, k] :
       {std::pair{"10-03-00001", 1.0}, {"10-03-00002", 2.0}, {"10-03-00002", 3.0}, {"10-03-00001", 4.0}}) {
    detail.append();
    detail.setField("DOWOD", d);
    detail.setField("KWOTA", k);
    detail.post();
  }
  // The bounds are compared with DOWOD because the table was opened on DowIdx. Both rows in the
  // range carry 10-03-00002; the upper bound needs no matching row.
  detail.setRange({"10-03-00002"}, {"10-03-00003"});
  EXPECT_EQ(detail.recordCount(), 2);
  detail.cancelRange();
  EXPECT_EQ(detail.recordCount(), 4);

  // From here the detail shows only the lines whose DOWOD equals that of the master's current
  // record, and moving the master is enough to change them.
  detail.setMasterSource(&master, "DOWOD");
  auto sumOfDetail = [&] {
    double s = 0;
    for (detail.first(); !detail.eof(); detail.next()) s += detail.field("KWOTA").asFloat();
    return s;
  };
  master.first();
  EXPECT_EQ(sumOfDetail(), 5.0);
  master.next();
  EXPECT_EQ(sumOfDetail(), 5.0);
  EXPECT_EQ(detail.recordCount(), 2);
  master.next();
  // The master stands on the third document, which has no lines yet. The record appended below is
  // its first.
  EXPECT_EQ(detail.recordCount(), 0);
  // A record added to the detail takes the master's key.
  detail.append();
  detail.setField("KWOTA", 9.0);
  detail.post();
  EXPECT_EQ(dbtest::rows(detail.path(), "SELECT DOWOD FROM NotyDetail WHERE KWOTA = 9"),
            std::vector<std::string>{"10-03-00003"});
  detail.setMasterSource(nullptr, "");
  // With the link removed the whole table is visible again: the four lines from the start and the
  // one added under the master.
  EXPECT_EQ(detail.recordCount(), 5);
}

TEST(Table, FilterOnATableRestrictsFindKey) {
  TempFolder dir;
  Table t(dir.path(), "Pit5w1W.db");
  t.create({"", {db::str("FOLDNIPMC", 30), db::str("K1NIP", 13), db::flt("KWOTA")}, {}});
  t.open();
  for (auto [k, nip] : {std::pair{"A_1_01", "111"}, {"A_2_01", "222"}, {"A_1_02", "111"}}) {
    t.append();
    t.setField("FOLDNIPMC", k);
    t.setField("K1NIP", nip);
    t.post();
  }
  // Setting the text of the filter and switching it on are separate steps; both come before the
  // count is checked.
  t.setFilter("K1NIP = '111'");
  t.setFiltered(true);
  EXPECT_EQ(t.recordCount(), 2);
  // The key A_2_01 is in the file, but its K1NIP is 222, so the filter hides it from the search
  // too. A findKey() that fails on a filtered table does not prove that the key is free.
  EXPECT_FALSE(t.findKey({"A_2_01"}));
  EXPECT_TRUE(t.findKey({"A_1_02"}));
}

TEST(Table, AddedCompositeIndexOrdersAndUniqueIndexRefusesDuplicates) {
  TempFolder dir;
  Table t(dir.path(), "TransMast.db");
  t.create({"",
            {db::autoinc("ID"), db::i32("NRTRANS"), db::boolean("CHECKROZL"), db::str("DATAD", 10),
             db::str("KONTO", 20), db::str("SORTR", 1)},
            {{"NRTRANSX", {"NRTRANS"}, true, false}, {"KONTOX", {"KONTO"}, false, true}}});
  t.open();
  // The data make each part of the composite index count. Account 200-01 comes before 200-02, so
  // record 1 goes last. Records 2 and 3 share KONTO and SORTR, and NRTRANS puts 2 first although
  // its date is the later one. The result is 2, 3, 1.
  for (auto [n, k, d] :
       {std::tuple{1, "200-02", "2019-01-05"}, {2, "200-01", "2019-02-01"}, {3, "200-01", "2019-01-10"}}) {
    t.append();
    t.setField("NRTRANS", n);
    t.setField("KONTO", k);
    t.setField("SORTR", "0");
    t.setField("DATAD", d);
    t.post();
  }
  // The index is added to an open table that already holds records, and it can be selected at once
  // without reopening.
  t.addIndex({"KontotransX", {"KONTO", "SORTR", "NRTRANS", "DATAD"}, false, true});
  EXPECT_EQ(t.definition().indexes.back(),
            (db::IndexDef{"KontotransX", {"KONTO", "SORTR", "NRTRANS", "DATAD"}, false, true}));
  t.setIndexName("KontotransX");
  std::vector<long long> order;
  for (t.first(); !t.eof(); t.next()) order.push_back(t.field("NRTRANS").asInteger());
  EXPECT_EQ(order, (std::vector<long long>{2, 3, 1}));
  // Account 200-01 occurs in two records, so a unique index on KONTO cannot be built over the
  // existing data. The error is the same kind as for a repeated key in post().
  const std::string msg = whatOf([&] { t.addIndex({"KontoU", {"KONTO"}, true, false}); }, Error::Kind::KeyViolation);
  EXPECT_NE(msg.find("TransMast.db"), std::string::npos);
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}

TEST(Table, ErrorsNameTheTablesFile) {
  TempFolder dir;
  Table missing(dir.path(), "Brak.db");
  std::string msg = whatOf([&] { missing.open(); }, Error::Kind::CannotOpen);
  EXPECT_NE(msg.find("Brak.db"), std::string::npos);

  // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
  // file before the table looks at it.
  std::ofstream(dir.file("Tekst.db")) << "this is not a table";
  Table notTable(dir.path(), "Tekst.db");
  msg = whatOf([&] { notTable.open(); }, Error::Kind::CannotOpen);
  EXPECT_NE(msg.find("Tekst.db"), std::string::npos);

  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  msg = whatOf([&] { t.field("NOPE"); }, Error::Kind::FieldNotFound);
  EXPECT_NE(msg.find("Notyqj.db"), std::string::npos);
  EXPECT_NE(msg.find("NOPE"), std::string::npos);
  // The table is open but only browsing: a field may be set only after append() or edit().
  whatOf([&] { t.setField("KWOTA", 1.0); }, Error::Kind::WrongState);
  // An unknown index given to open() is reported as a failure to open, whereas setIndexName() on
  // an open table reports the name as not found.
  whatOf([&] { t.open("NOINDEX"); }, Error::Kind::CannotOpen);

  Table bad(dir.path(), "Zly.db");
  // The index names a field B that the table does not declare. The whole creation is refused, and
  // no half-made file is left to be taken for a table later.
  msg = whatOf([&] { bad.create({"", {db::str("A", 5)}, {{"AX", {"B"}, false, false}}}); }, Error::Kind::CannotCreate);
  EXPECT_NE(msg.find("Zly.db"), std::string::npos);
  EXPECT_FALSE(bad.exists());
  // create() makes the file but not the folder it belongs in.
  Table noFolder(dir.file("nie_ma"), "X.db");
  whatOf([&] { noFolder.create(dbtest::lines()); }, Error::Kind::CannotCreate);
}

// A file cut short is damaged, a file that never was a table is no table file: each says which, naming the file,
// and a query reading it says the same.
TEST(Table, ADamagedFileIsCalledDamagedAndAForeignFileNoTableFile) {
  TempFolder dir;
  {
    Table t(dir.path(), "Notyqj.db");
    t.create(dbtest::lines());
    t.open();
    // One transaction around all the records saves committing each of the 3000 posts to disk
    // separately. The block also ends before the file is cut, so no open component holds it by
    // then.
    db::Transaction tx(t);
    for (int id = 1; id <= 3000; ++id) {
      t.append();
      t.setField("IDNOTY", id);
      t.setField("DOWOD", "10-03-" + std::to_string(10000 + id));
      // The filler makes the file large: 3000 records of 60 characters are 180,000 bytes in this
      // field alone. A third of the file still begins with a proper header, so it is recognised as
      // a damaged table and not as a foreign file.
      t.setField("OPIS", std::string(60, 'x'));
      t.post();
    }
    tx.commit();
  }
  const auto size = std::filesystem::file_size(dir.file("Notyqj.db"));
  std::filesystem::resize_file(dir.file("Notyqj.db"), size / 3);  // the end of the file lost
  std::ofstream(dir.file("Obcy.db")) << std::string(4096, 'z');

  struct Case {
    const char* file;
    const char* message;
  };
  for (const Case& c : {Case{"Notyqj.db", "Nie można otworzyć zbioru Notyqj.db: zbiór uszkodzony."},
                        Case{"Obcy.db", "Nie można otworzyć zbioru Obcy.db: plik nie jest zbiorem danych."}}) {
    Table t(dir.path(), c.file);
    EXPECT_EQ(whatOf([&] { t.open(); }, Error::Kind::CannotOpen), c.message);
    db::Query q(dir.path());
    // The query reaches the file by the table name alone, within the folder it was given, and must
    // fail with the very same sentence as the table component.
    q.setSql(std::string("SELECT * FROM ") + db::tableNameOf(c.file));
    EXPECT_EQ(whatOf([&] { q.open(); }, Error::Kind::CannotOpen), c.message);
  }
}

// What lies at a table's place: nothing (to be made), a file that cannot be read as the table whatever its size
// (never made anew, its error saying what is wrong), or the table. Looking never changes the file, and a table
// file held locked by another program is not taken for a damaged one.
TEST(Table, AFileThatIsThereButCannotBeReadIsDamagedWhateverItsSize) {
  TempFolder dir;
  {
    Table t(dir.path(), "Dzienniqj.db");
    t.create({"", {db::i32("Numer"), db::str("Nazwadz", 40)}, {}});
    t.open();
    t.append();
    t.setField("Numer", 0);
    t.setField("Nazwadz", "Dziennik domyślny");
    t.post();
  }
  const std::string sound = sys::readFileBytes(dir.file("Dzienniqj.db"));
  // Guards the cases below: unless the file is longer than 4096 bytes, cutting it there would
  // leave it whole and the case would test nothing.
  ASSERT_GT(sound.size(), 4096u);
  // Builds a proper SQLite database that holds no table. The file has to be readable as a
  // database, or the case would end as damaged or foreign instead of lacking its table.
  const std::string withoutTable = [&] {
    const std::string path = dir.file("Pusta_baza.db");
    dbtest::rows(path, "SELECT 1");  // SQLite makes an empty file; a page size makes it a database
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return sys::readFileBytes(path);
  }();

  struct Case {
    const char* name;
    std::string content;
    Table::FileState state;
    const char* error;
  };
  const Case cases[] = {
      {"empty", "", Table::FileState::Damaged, "plik jest pusty."},
      {"first 4 KiB", sound.substr(0, 4096), Table::FileState::Damaged, "zbiór uszkodzony."},
      {"cut in a page", sound.substr(0, sound.size() - 100), Table::FileState::Damaged, "zbiór uszkodzony."},
      {"header only", sound.substr(0, 60), Table::FileState::Damaged, "zbiór uszkodzony."},
      {"garbage", std::string(5000, 'z'), Table::FileState::Damaged, "plik nie jest zbiorem danych."},
      {"one byte", "x", Table::FileState::Damaged, "plik nie jest zbiorem danych."},
      {"no table", withoutTable, Table::FileState::Damaged, "plik nie zawiera tabeli."},
      {"sound", sound, Table::FileState::Present, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("Dzienniqj.db");
    sys::writeFileBytes(path, c.content);
    // The name is given in another case than the file's on purpose. The errors repeat the name as
    // the component was given it, dzienniqj.DB, not as it is on disk.
    Table t(dir.path(), "dzienniqj.DB");
    const Table::FileLook look = t.fileState();
    EXPECT_EQ(look.state(), c.state);
    // exists() is true only for a readable table. False therefore covers a damaged file as well as
    // none, so code about to create a table must ask fileState(), or it could replace a file that
    // is merely damaged.
    EXPECT_EQ(t.exists(), c.state == Table::FileState::Present);
    if (c.error) {
      const std::string expected = std::string("Nie można otworzyć zbioru dzienniqj.DB: ") + c.error;
      EXPECT_EQ(look.error().what(), expected);
      EXPECT_EQ(look.error().tableFile(), "dzienniqj.DB");
      // Opening it says the same, naming the file.
      EXPECT_EQ(whatOf([&] { t.open(); }, Error::Kind::CannotOpen), expected);
    } else {
      EXPECT_NO_THROW(t.open());
      t.close();
    }
    // Neither the look nor the attempt to open may touch the file, so whatever can still be
    // recovered from a damaged one stays there byte for byte.
    EXPECT_EQ(sys::readFileBytes(path), c.content);
  }
  // The one look gives the state and the reason together: what it saw, whatever the file becomes afterwards.
  sys::writeFileBytes(dir.file("Dzienniqj.db"), "");
  const Table::FileLook emptied = Table(dir.path(), "Dzienniqj.db").fileState();
  // Other content that would give another reason, no table file instead of an empty one. The look
  // taken before must still report the empty file, which shows that it does not read the file
  // again when asked.
  sys::writeFileBytes(dir.file("Dzienniqj.db"), std::string(5000, 'z'));
  EXPECT_EQ(emptied, Table::FileState::Damaged);
  EXPECT_EQ(std::string(emptied.error().what()), "Nie można otworzyć zbioru Dzienniqj.db: plik jest pusty.");

  std::filesystem::remove(dir.file("Dzienniqj.db"));
  EXPECT_EQ(Table(dir.path(), "Dzienniqj.db").fileState(), Table::FileState::Missing);
  EXPECT_FALSE(Table(dir.path(), "Dzienniqj.db").exists());

  // Another program writing the file holds it locked: it is there, and not damaged.
  sys::writeFileBytes(dir.file("Dzienniqj.db"), sound);
  sqlite3* other = nullptr;
  sqlite3_open(dir.file("Dzienniqj.db").c_str(), &other);
  // The exclusive transaction stays open, and with it the lock, until the ROLLBACK below. Had it
  // failed, the table would be looked at unlocked and the check would prove nothing, hence the
  // assertion.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Dzienniqj SET Nazwadz = 'X'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(Table(dir.path(), "Dzienniqj.db").fileState(), Table::FileState::Present);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST(Table, TransactionCommitsTogetherOrRollsBack) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  {
    db::Transaction tx(t);
    addLine(t, 1, "A", 1, "200", 1);
    addLine(t, 2, "A", 2, "200", 2);
    tx.commit();
  }
  {
    // This transaction ends its scope without commit(), and its destructor undoes the post. Only
    // the two records of the first block remain.
    db::Transaction tx(t);
    addLine(t, 3, "B", 1, "200", 3);
  }  // not committed
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT count(*) FROM Notyqj"), std::vector<std::string>{"2"});
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}

TEST(Table, FailedWriteOfAFullDiskIsReportedAndLosesNothing) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  addLine(t, 1, "10-03-00001", 1, "200-01", 100);
  for (auto fault : {db::faults::Fault::DiskFull, db::faults::Fault::IoError}) {
    t.findKey({1});
    t.edit();
    t.setField("KWOTA", 999.0);
    {
      // The fault is armed for this block alone, so the checks after it read the file without
      // disturbance.
      db::faults::ScopedFault armed(0, fault);
      const std::string msg = whatOf([&] { t.post(); }, Error::Kind::WriteFailed);
      EXPECT_NE(msg.find("Notyqj.db"), std::string::npos) << msg;
    }
    EXPECT_EQ(t.state(), db::Dataset::State::Edit);  // the change is still in hand
    t.cancel();
    // A fresh component shows the amount in the file, 100, and not what the first one keeps in
    // memory after cancel().
    Table check(dir.path(), "Notyqj.db");
    check.open();
    EXPECT_EQ(check.field("KWOTA").asFloat(), 100.0);
    EXPECT_EQ(dbtest::integrity(t.path()), "ok");
  }
}

TEST(Table, PointedAtAnotherFileItKnowsOnlyThatFilesIndexesAndCannotBeCloned) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open("DOWODX");
  db::Dataset clone;
  // A table component cannot be the source of a cloned cursor, even when it is open.
  whatOf([&] { clone.cloneCursor(t); }, Error::Kind::WrongState);
  Table other(dir.path(), "Rejestrqj.db");
  other.create(dbtest::headers());
  t.setLocation(dir.path(), "Rejestrqj.db");
  t.open("LSTDOWX");
  // DOWODX belongs to the file the component was on before. If its list of indexes outlived
  // setLocation(), the name would be accepted here for a table that has no such index.
  whatOf([&] { t.setIndexName("DOWODX"); }, Error::Kind::FieldNotFound);
  EXPECT_NO_THROW(t.setIndexName(""));
  // The new file's 8 fields, not the 10 of Notyqj.db: the field list is replaced together with the
  // indexes.
  EXPECT_EQ(t.fieldCount(), 8);
}

TEST(Table, ACreateThatFailsLeavesTheOldFileAsItWas) {
  TempFolder dir;
  Table t(dir.path(), "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  addLine(t, 1, "10-03-00001", 1, "200-01", 100);
  t.close();
  {
    // Creating over an existing table must not remove the old file before the new one is complete.
    // With the disk full the record added above has to survive, and the table's name still has to
    // lead to it.
    db::faults::ScopedFault armed(0, db::faults::Fault::DiskFull);
    const std::string msg = whatOf([&] { t.create(dbtest::lines()); }, Error::Kind::CannotCreate);
    EXPECT_NE(msg.find("Notyqj.db"), std::string::npos) << msg;
  }
  EXPECT_EQ(dbtest::rows(t.path(), "SELECT IDNOTY FROM Notyqj"), std::vector<std::string>{"1"});
  EXPECT_EQ(sys::listFolder(dir.path()), std::vector<std::string>{"Notyqj.db"});  // no leftovers
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}
