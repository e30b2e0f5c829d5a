// The manual settlement update on real table files in a temporary year folder: which lines the two lists
// select, the three actions and what they write, the preparation of a year whose Rozlicz.db is missing, the
// numbers shared with the settlement window's rebuild, and an action killed at every row it writes. Results are
// read back with SQL, independently of the engine.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

#include "SettlementPrompts.h"
#include "SettlementUpdate.h"
#include "Settlements.h"
#include "TempFolder.h"
#include "db/faults.h"
#include "db/query.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "CompanyYear.h"

namespace {

namespace fs = std::filesystem;
using db::Value;
using Fields = std::vector<std::pair<const char*, Value>>;
using Rows = std::vector<std::string>;

// The columns are named so that the expected rows, whose fields are joined with "|", have a fixed
// order. Sorting by number puts the newest transaction last, where the tests pick it up with
// back().
const char* const TransrozRows =
    "SELECT NRTRANS, CHECKROZL, DOWOD, DATAD, TERMINPL, KWOTAWN, KWOTAMA, OPIS, KONTO, IDNOTY FROM Transroz "
    "ORDER BY NRTRANS";
const char* const RozliczRows =
    "SELECT IDROZL, NRTRANS, CHECKROZL, DOWOD, DATAD, TERMINPL, KWOTAWN, KWOTAMA, OPIS, KONTO, IDNOTY FROM Rozlicz "
    "ORDER BY IDROZL";

// One journal line in short form: k1 is the Wn account, k2 the Ma account, and an empty string
// leaves that side without an account.
struct Line {
  int id;
  std::string dowod;
  std::string k1, k2;
  double kwota;
  // A null value or -1 means the line is not taken yet, 0 that it was taken as an unlinked
  // settlement, and a positive number is its transaction.
  Value nrtrans = Value();
  std::string data = "2019-01-15";
};

class SettlementUpdate : public testing::Test {
 protected:
  // The program state is global and outlives a test, so it is reset first; useYear then fills in
  // what the engine needs, and the reverse order would wipe it.
  SettlementUpdate() {
    ResetProgramState();
    useYear("2019");
  }

  // Can be called again within a test to move on to another, still empty year under the same
  // company folder. A caller that does so must also clear headers, or documents with repeated
  // numbers would get no header in the new year.
  void useYear(const std::string& yearText) {
    qj.YearText = yearText;
    qj.CurrentYear = std::stoi(yearText);
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
    qj.CompanyFolder = root.path() + "/FIRMA";
    fs::create_directories(year());
    // Just the journal's two tables are made here. Transroz.db and Rozlicz.db stay absent, so that
    // prepare, or the test itself, decides how they come into being.
    for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj()}) {
      db::Table t(year(), def->fileName);
      if (!t.exists()) t.create(*def);
    }
  }

  // Built from the program state on each call, so the helpers below follow useYear without being
  // told.
  std::string year() const { return qj.CompanyFolder + "/" + qj.YearText; }
  Rows sql(const std::string& name, const std::string& query) const { return dbtest::rows(year() + "/" + name, query); }

  // Appends the rows in one transaction, creating the table if it is missing. It bypasses the
  // engine, so a test can set up states that the actions themselves would not write.
  void table(const db::TableDef& def, const std::vector<Fields>& rows) {
    db::Table t(year(), def.fileName);
    if (!t.exists()) t.create(def);
    t.open();
    db::Transaction tx(t);
    for (const auto& row : rows) {
      t.append();
      for (const auto& [name, v] : row) t.setField(name, v);
      t.post();
    }
    tx.commit();
  }

  // Lines with their headers (each document's header once, its invoice number "FV/" + number).
  void lines(const std::vector<Line>& ls) {
    std::vector<Fields> rows;
    for (const Line& l : ls) {
      // The insertion happens in the condition, so the set already counts the new document when
      // NRLP is taken from its size: the first header gets 1, the second 2. A further line of the
      // same document finds the number present and adds no header.
      if (headers.insert(l.dowod).second)
        table(qjTables::Rejestrqj(), {{{"NRLP", static_cast<int>(headers.size())},
                                       {"DOWOD", l.dowod},
                                       {"DATAD", l.data},
                                       {"DFAKTZ", "FV/" + l.dowod},
                                       {"DATAR", "2019-01-10"}}});
      // The id also serves as LP, so lines of one document sort in the order of their ids.
      rows.push_back({{"IDNOTY", l.id},
                      {"DOWOD", l.dowod},
                      {"LP", l.id},
                      {"DATA", l.data},
                      {"KONTO1", l.k1},
                      {"KONTO2", l.k2},
                      {"KWOTA", l.kwota},
                      {"OPIS", "zapis " + std::to_string(l.id)},
                      {"NRTRANS", l.nrtrans}});
    }
    table(qjTables::Notyqj(), rows);
  }

  // Stands for opening the update window on a sound year: a warning fails the test and a question
  // is answered yes. It also sets the counters, so a test that wants other starting numbers must
  // assign them afterwards. The ASSERT leaves just this function, not the calling test.
  void prepare() {
    SettlementPrompts p;
    p.warning = [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << ": " << t; };
    p.askYesNo = [](const std::string&, const std::string&) { return true; };
    ASSERT_TRUE(PrepareSettlementUpdate(LoadedSettlementYear(), counters, p));
  }

  // The IDNOTY of the lines a list selects for `account`.
  using LinesSetter = void (*)(db::Query&, const std::string&, bool, const std::string&);
  // Takes either of the engine's two list queries, which share this signature. The ids come back
  // in the query's own order, so comparing vectors checks the sorting as well as the selection.
  std::vector<long long> listed(LinesSetter set, bool customers, const std::string& account) const {
    db::Query q;
    set(q, year(), customers, account);
    q.open();
    std::vector<long long> ids;
    for (q.first(); !q.eof(); q.next()) ids.push_back(q.field("IDNOTY").asInteger());
    return ids;
  }

  // Reads the line back from the file in the form the actions take. The id must exist, as the
  // fields are read without a check for an empty result.
  UpdateLine line(long long id) const {
    db::Query q(year());
    q.setSql("SELECT * FROM Notyqj WHERE IDNOTY = ?");
    q.bind(1, id);
    q.open();
    q.first();
    return {id, q.field("DOWOD").asString(), q.field("DATA").asString(), q.field("KWOTA").asFloat(),
            q.field("OPIS").asString()};
  }

  // at(0) throws when there is no such line, so a wrong id fails the test instead of comparing
  // with an empty text.
  std::string nrtrans(int id) const {
    return sql("Notyqj.db", "SELECT NRTRANS FROM Notyqj WHERE IDNOTY = " + std::to_string(id)).at(0);
  }

  // Compares contents, not bytes. The settlement tables must exist, so it is called after prepare.
  std::map<std::string, Rows> snapshot() const {
    return {{"Notyqj.db", sql("Notyqj.db", "SELECT * FROM Notyqj ORDER BY IDNOTY")},
            {"Transroz.db", sql("Transroz.db", TransrozRows)},
            {"Rozlicz.db", sql("Rozlicz.db", RozliczRows)}};
  }

  TempFolder root;
  // The actions advance these numbers, so the same object has to go from prepare through each
  // action of a test.
  SettlementCounters counters;  // the window's numbers of new rows
  // Document numbers that already have a header in the current year.
  std::set<std::string> headers;
};

TEST_F(SettlementUpdate, ListsSelectUntakenLinesByGroupAndSide) {
  lines({                                                    // customers' account 200-001
         {1, "10-01-00001", "200-001", "", 100},             // sale on Wn: transaction
         {2, "29-01-00001", "200-001", "", 100, Value(-1)},  // group 29, untaken: transaction
         {3, "78-01-00001", "200-001", "", 100},             // group 78: transaction
         {4, "79-01-00001", "200-001", "", 100},             // group 79: neither
         {5, "30-01-00001", "200-001", "", 100},             // bank on Wn: neither for a customer
         {6, "10-01-00002", "200-001", "", 100, Value(3)},   // taken: neither
         {7, "10-01-00003", "200-001", "", 100, Value(0)},   // taken as an entry: neither
         {8, "30-01-00002", "", "200-001", 100},             // bank on Ma: entry
         {9, "00-01-00001", "", "200-001", 100, Value(-1)},  // opening balance on Ma: entry
         {10, "68-01-00001", "", "200-001", 100},            // group 68: entry
         {11, "69-01-00001", "", "200-001", 100},            // group 69: neither
         {12, "10-01-00004", "", "200-001", 100},            // a sale on Ma: neither
         {13, "10-01-00001", "200-002", "", 100},            // another account
         // suppliers' account 201-001
         {20, "20-01-00001", "", "201-001", 100},  // purchase on Ma: transaction
         {21, "20-01-00002", "201-001", "", 100},  // purchase on Wn: neither
         {22, "40-01-00001", "201-001", "", 100},  // cash on Wn: entry
         {23, "40-01-00001", "201-001", "", 50},   // its second line, after it (LP order)
         {24, "01-01-00001", "201-001", "", 100},  // group 01: neither
         {25, "30-01-00003", "", "201-001", 100}});
  EXPECT_EQ(listed(SetTransactionLines, true, "200-001"), (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(listed(SetEntryLines, true, "200-001"), (std::vector<long long>{9, 8, 10}));
  EXPECT_EQ(listed(SetTransactionLines, false, "201-001"), (std::vector<long long>{20}));
  EXPECT_EQ(listed(SetEntryLines, false, "201-001"), (std::vector<long long>{22, 23}));

  // The invoice number and DATAR are stored in the document's header, so reading them here checks
  // that the query joins the header to the line.
  db::Query q;
  SetTransactionLines(q, year(), true, "200-001");
  q.open();
  q.first();
  EXPECT_EQ(q.field("DFAKTZ").asString(), "FV/10-01-00001");
  EXPECT_EQ(q.field("DATAR").asString(), "2019-01-10");
}

TEST_F(SettlementUpdate, ActionsFollowTheListsAndSearchDropsBlanks) {
  // The first argument says whether there are transactions to choose from, the second whether
  // there are entries. Settling needs both; each of the other two actions needs just its own list.
  const auto a = ActionsFor(true, true), t = ActionsFor(true, false), e = ActionsFor(false, true),
             n = ActionsFor(false, false);
  EXPECT_TRUE(a.settle && a.addTransaction && a.addSettlement);
  EXPECT_TRUE(!t.settle && t.addTransaction && !t.addSettlement);
  EXPECT_TRUE(!e.settle && !e.addTransaction && e.addSettlement);
  EXPECT_TRUE(!n.settle && !n.addTransaction && !n.addSettlement);
  EXPECT_EQ(AccountSearchText(" Kow al ski "), "Kowalski");
  // The upper end of a text comparison: digits sort before Z, so 200-001 and 200-002 fall below it
  // while 201 lies above.
  EXPECT_EQ(AccountRangeHigh("200"), "200-ZZZZZZZZZZ");
}

TEST_F(SettlementUpdate, SettleWritesClosedTransactionAndSettlementWithOneNumber) {
  for (const bool customers : {true, false}) {
    SCOPED_TRACE(customers ? "customers" : "suppliers");
    // Each side gets its own year, so the second pass starts with empty tables and Rozlicz.db can
    // be compared as a whole with a single row.
    useYear(customers ? "2019" : "2020");
    headers.clear();
    const std::string acc = customers ? "200-001" : "201-001";
    // The supplier's case mirrors the customer's: the invoice is on Ma and the payment on Wn. The
    // payment has a later date, so a row written with the wrong line's date would show.
    lines({{1, customers ? "10-01-00001" : "20-01-00001", customers ? acc : "", customers ? "" : acc, 1230.00},
           {2, "30-01-00001", customers ? "" : acc, customers ? acc : "", 1230.00, Value(), "2019-02-01"}});
    prepare();
    // Set after prepare, which would overwrite them. The next numbers must then be 5 for the
    // transaction and 8 for the settlement, although the tables hold no such rows yet.
    counters.LastTransactionNo = 4;  // the settlement window's numbers so far
    counters.LastSettlementId = 7;
    const UpdateOutcome out = SettleWithTransaction(year(), counters, customers, acc, line(1), line(2));
    EXPECT_TRUE(out.written);
    EXPECT_EQ(out.warning, "");
    // The amount stays on the side it has in the journal: 1230 is on Wn for a customer's invoice
    // and on Ma for a supplier's, with the settlement opposite.
    const std::string wn = customers ? "1230.0|0.0" : "0.0|1230.0", ma = customers ? "0.0|1230.0" : "1230.0|0.0";
    // For a customer this reads 5|1|10-01-00001 with both dates 2019-01-15, then 1230.0|0.0|zapis
    // 1|200-001|1: closed at once, the payment term equal to the document date, and the last field
    // the id of the journal line.
    EXPECT_EQ(sql("Transroz.db", TransrozRows).back(), "5|1|" + std::string(customers ? "10" : "20") +
                                                           "-01-00001|2019-01-15|2019-01-15|" + wn + "|zapis 1|" + acc +
                                                           "|1");
    EXPECT_EQ(sql("Rozlicz.db", RozliczRows),
              (Rows{"8|5|1|30-01-00001|2019-02-01|2019-02-01|" + ma + "|zapis 2|" + acc + "|2"}));
    EXPECT_EQ(nrtrans(1), "5");
    EXPECT_EQ(nrtrans(2), "5");
    // Both lines now carry number 5, so neither can be chosen a second time.
    EXPECT_TRUE(listed(SetTransactionLines, customers, acc).empty());
    EXPECT_TRUE(listed(SetEntryLines, customers, acc).empty());
    EXPECT_EQ(counters.LastTransactionNo, 5);
    EXPECT_EQ(counters.LastSettlementId, 8);
  }
}

TEST_F(SettlementUpdate, UnequalAmountsWriteNothing) {
  lines({{1, "10-01-00001", "200-001", "", 1230.00}, {2, "30-01-00001", "", "200-001", 1229.99}});
  prepare();
  // Taken after prepare, which itself creates tables and may change lines; the comparison below
  // then covers the refused action alone.
  const auto before = snapshot();
  const UpdateOutcome out = SettleWithTransaction(year(), counters, true, "200-001", line(1), line(2));
  EXPECT_FALSE(out.written);
  EXPECT_EQ(out.warning, "Nierówne kwoty");
  EXPECT_EQ(snapshot(), before);
  // A refusal must not use up a number, or the next transaction would leave a gap.
  EXPECT_EQ(counters.LastTransactionNo, 0);
}

TEST_F(SettlementUpdate, AddTransactionOpensItAndAddSettlementLeavesItUnlinked) {
  lines({{1, "10-01-00001", "200-001", "", 500.00}, {2, "30-01-00001", "", "200-001", 80.00}});
  prepare();
  EXPECT_TRUE(AddTransaction(year(), counters, true, "200-001", line(1)).written);
  // Number 1, with CHECKROZL 0: the transaction stays open for its 500.00 until a settlement is
  // linked to it.
  EXPECT_EQ(sql("Transroz.db", TransrozRows).back(),
            "1|0|10-01-00001|2019-01-15|2019-01-15|500.0|0.0|zapis 1|200-001|1");
  EXPECT_EQ(nrtrans(1), "1");
  EXPECT_TRUE(AddSettlement(year(), counters, true, "200-001", line(2)).written);
  // The settlement has its own number 1 but transaction number 0 and CHECKROZL 0. The line gets
  // the same 0, which is enough to take it off the list of entries.
  EXPECT_EQ(sql("Rozlicz.db", RozliczRows),
            (Rows{"1|0|0|30-01-00001|2019-01-15|2019-01-15|0.0|80.0|zapis 2|200-001|2"}));
  EXPECT_EQ(nrtrans(2), "0");
  EXPECT_TRUE(listed(SetEntryLines, true, "200-001").empty());
}

TEST_F(SettlementUpdate, LineGoneKeepsTheRowAndWarns) {
  lines({{1, "10-01-00001", "200-001", "", 500.00}});
  prepare();
  // The line is read while its id is valid, then pointed at an id that does not exist, as if the
  // journal had changed between listing the line and using it.
  UpdateLine gone = line(1);
  gone.idnoty = 99;
  const UpdateOutcome out = AddTransaction(year(), counters, true, "200-001", gone);
  // A warning does not mean that nothing was written: the transaction row is kept and just the
  // marking of the journal line fails. Callers have to look at both fields of the outcome.
  EXPECT_TRUE(out.written);
  EXPECT_EQ(out.warning,
            "Nie można zapisać zmian w bazie Notyqj.db\rBrak rekordu w zbiorze Notyqj.db dla dowodu: 10-01-00001\r"
            "Dowód, po zmianie zapisów księgowych mógł zostać usunięty.");
  // The number 0 row made with the table and the new transaction.
  EXPECT_EQ(sql("Transroz.db", "SELECT COUNT(*) FROM Transroz"), (Rows{"2"}));
}

// A year whose Rozlicz.db was lost: every line read before is listed again, in a year before 2016 as in a
// later one, except the own line of a transaction, which keeps it.
TEST_F(SettlementUpdate, MissingSettlementTableListsTheLinesAgain) {
  for (const char* y : {"2015", "2019"}) {
    SCOPED_TRACE(y);
    useYear(y);
    headers.clear();
    lines({{1, "10-01-00001", "200-001", "", 100, Value(1)},
           {2, "10-01-00002", "200-001", "", 200, Value(2)},
           {3, "30-01-00001", "", "200-001", 100, Value(1)},
           {4, "30-01-00002", "", "200-001", 40, Value(0)},
           {5, "30-01-00003", "", "200-001", 40}});
    CreateTransrozTable(year());
    table(qjTables::Transroz(), {{{"NRTRANS", 1},
                                  {"CHECKROZL", true},
                                  {"DOWOD", "10-01-00001"},
                                  {"KWOTAWN", 100.0},
                                  {"KONTO", "200-001"},
                                  {"IDNOTY", 1}}});
    prepare();
    EXPECT_TRUE(db::Table(year(), "Rozlicz.db").exists());
    EXPECT_EQ(listed(SetTransactionLines, true, "200-001"), (std::vector<long long>{2}));
    EXPECT_EQ(listed(SetEntryLines, true, "200-001"), (std::vector<long long>{3, 4, 5}));
    // Transaction 1 was stored as closed and is open now, since no settlement is left to cover it.
    EXPECT_EQ(sql("Transroz.db", "SELECT NRTRANS, CHECKROZL FROM Transroz ORDER BY NRTRANS"), (Rows{"0|0", "1|0"}));
    // Numbering continues from what the tables hold: 1 is the highest transaction, and the new
    // Rozlicz.db starts from 0.
    EXPECT_EQ(counters.LastTransactionNo, 1);
    EXPECT_EQ(counters.LastSettlementId, 0);
  }
}

// A year with a settled sale of 1 230,00 and an open one of 800,00 whose Transroz.db or Rozlicz.db is found
// emptied, cut short or overwritten (or Transroz.db gone while the lines carry its numbers): the update names the
// file, makes nothing and changes no byte of the year; restored, it opens on the numbers as before.
TEST_F(SettlementUpdate, ADamagedOrLostSettlementTableIsNamedAndNothingChanges) {
  lines({{1, "10-01-00001", "200-001", "", 1230, Value(1)},
         {2, "30-01-00001", "", "200-001", 1230, Value(1)},
         {3, "10-01-00002", "200-001", "", 800, Value(2)}});
  CreateTransrozTable(year());
  table(qjTables::Transroz(),
        {{{"NRTRANS", 1}, {"CHECKROZL", true}, {"DOWOD", "10-01-00001"}, {"KWOTAWN", 1230.0}, {"KONTO", "200-001"},
          {"IDNOTY", 1}},
         {{"NRTRANS", 2}, {"CHECKROZL", false}, {"DOWOD", "10-01-00002"}, {"KWOTAWN", 800.0}, {"KONTO", "200-001"},
          {"IDNOTY", 3}}});
  table(qjTables::Rozlicz(), {{{"IDROZL", 1}, {"NRTRANS", 1}, {"CHECKROZL", true}, {"DOWOD", "30-01-00001"},
                               {"KWOTAMA", 1230.0}, {"KONTO", "200-001"}, {"IDNOTY", 2}}});
  // Maps each name in the year folder to its bytes, so a file that was added or removed shows up
  // as well as a changed one. Entries that are not regular files are compared by name alone.
  const auto yearFiles = [this] {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(year()))
      out[e.path().filename().string()] = e.is_regular_file() ? sys::readFileBytes(e.path().string()) : "";
    return out;
  };
  struct Case {
    std::string file, name;
    std::optional<std::string> bytes;  // none: missing
    std::string message;
  };
  // Only Transroz.db has a missing case here; a missing Rozlicz.db is no error, and the test above
  // covers it.
  std::vector<Case> cases{{"Transroz.db", "missing", std::nullopt, LostTransactionsText("Transroz.db")}};
  for (const std::string file : {"Transroz.db", "Rozlicz.db"}) {
    const std::string sound = sys::readFileBytes(year() + "/" + file);
    ASSERT_GT(sound.size(), 4096u);
    for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
      std::string message = DamagedTableMessage("Nie można otworzyć zbioru " + file + ": " + d.reason, file);
      // A damaged Transroz.db gets an extra line in its message that the same damage to Rozlicz.db
      // does not.
      if (file == "Transroz.db") message += std::string("\r") + SettlementUpdateTexts::RemakeInSettlementWindow;
      cases.push_back({file, d.name, d.bytes, message});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.name);
    const std::string path = year() + "/" + c.file;
    const std::string sound = sys::readFileBytes(path);
    if (c.bytes) sys::writeFileBytes(path, *c.bytes);
    else fs::remove(path);
    // Taken after the damage, so the test requires the damaged file itself to stay as it was
    // found, not to be repaired.
    const auto before = yearFiles();
    std::vector<std::string> shown;
    SettlementPrompts p;
    p.warning = [&](const std::string& caption, const std::string& text) { shown.push_back(caption + "|" + text); };
    p.askYesNo = [](const std::string&, const std::string&) {
      ADD_FAILURE() << "asked";
      return true;
    };
    // Separate counters keep a refused preparation from touching the fixture's, which are checked
    // after the restored year is opened.
    SettlementCounters none;
    EXPECT_FALSE(PrepareSettlementUpdate(LoadedSettlementYear(), none, p));
    // Compares the whole list, so a second warning or one with another caption fails too.
    EXPECT_EQ(shown, std::vector<std::string>{"Uwaga !|" + c.message});
    EXPECT_EQ(yearFiles(), before);
    // Puts the file back, also where it had been removed, so that each case starts from the sound
    // year.
    sys::writeFileBytes(path, sound);
  }
  prepare();
  EXPECT_EQ(counters.LastTransactionNo, 2);
  EXPECT_EQ(counters.LastSettlementId, 1);
  EXPECT_EQ(sql("Rozlicz.db", "SELECT NRTRANS, KWOTAMA FROM Rozlicz"), (Rows{"1|1230.0"}));
}

// Rows added here, then the settlement window's rebuild: one sequence of numbers, and none of the lines taken
// in here read a second time.
TEST_F(SettlementUpdate, RebuildContinuesTheNumbersAndSkipsLinesTakenHere) {
  // With this code the rebuild takes the amounts of the journal lines themselves as the
  // transactions' amounts.
  qj.VatPayerCode = "1";
  lines({{1, "10-01-00001", "200-001", "", 300.00},
         {2, "30-01-00001", "", "200-001", 300.00},
         {3, "10-01-00002", "200-001", "", 50.00},
         {4, "30-01-00002", "", "200-001", 20.00},
         {5, "10-01-00003", "200-002", "", 70.00},
         {6, "30-01-00003", "", "200-002", 10.00}});
  prepare();
  ASSERT_TRUE(SettleWithTransaction(year(), counters, true, "200-001", line(1), line(2)).written);
  ASSERT_TRUE(AddTransaction(year(), counters, true, "200-001", line(3)).written);
  ASSERT_TRUE(AddSettlement(year(), counters, true, "200-001", line(4)).written);

  // The rebuild works through tables and datasets of its own and so depends on what the actions
  // stored in the files. They are declared before the Settlements object and outlive it.
  db::Table transRozT, rozliczT;
  db::Dataset cdsTransRozT, cdsRozliczT;
  Settlements s({transRozT, cdsTransRozT, rozliczT, cdsRozliczT}, LoadedSettlementYear());
  SettlementPrompts p;
  p.warning = [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << ": " << t; };
  p.askYesNo = [](const std::string&, const std::string&) { return true; };
  s.RefreshSettlements(p);

  EXPECT_EQ(sql("Transroz.db", "SELECT NRTRANS, IDNOTY FROM Transroz ORDER BY NRTRANS"),
            (Rows{"0|NULL", "1|1", "2|3", "3|5"}));
  EXPECT_EQ(sql("Rozlicz.db", "SELECT IDROZL, NRTRANS, IDNOTY FROM Rozlicz ORDER BY IDROZL"),
            (Rows{"1|1|2", "2|0|4", "3|0|6"}));
}

// An action stopped after each row it writes: the three files hold all of it or none of it.
TEST_F(SettlementUpdate, KilledActionLeavesAllOrNothing) {
  lines({{1, "10-01-00001", "200-001", "", 1230.00}, {2, "30-01-00001", "", "200-001", 1230.00}});
  prepare();
  const auto before = snapshot();
  // The four stops match the four rows of a settlement: one in Transroz.db, one in Rozlicz.db and
  // the numbers of two journal lines.
  for (int stopAt = 1; stopAt <= 4; ++stopAt) {
    SCOPED_TRACE(stopAt);
    const pid_t child = fork();
    if (child == 0) {
      // _exit ends the child without running destructors, so nothing is rolled back in an orderly
      // way and the temporary folder, which the parent still uses, is not removed.
      db::faults::setApplyHook([&](int rows) {
        if (rows == stopAt) _exit(42);
      });
      SettleWithTransaction(year(), counters, true, "200-001", line(1), line(2));
      // Reached when the hook never fired at this count; the parent then sees 0 instead of 42 and
      // fails. It also keeps the child from running on into the rest of the test.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);
    EXPECT_EQ(snapshot(), before);
    for (const char* f : {"Notyqj.db", "Transroz.db", "Rozlicz.db"})
      EXPECT_EQ(dbtest::integrity(year() + "/" + f), "ok") << f;
  }
  // Unstopped it writes everything: four rows.
  EXPECT_TRUE(SettleWithTransaction(year(), counters, true, "200-001", line(1), line(2)).written);
  // Still number 1: the children advanced copies of the counters in their own memory, and their
  // writes left no rows behind.
  EXPECT_EQ(nrtrans(1), "1");
  EXPECT_EQ(nrtrans(2), "1");
}

// A write the disk refuses: nothing written, the message names the table file, the numbers stay.
TEST_F(SettlementUpdate, FailedWriteIsReportedAndWritesNothing) {
  lines({{1, "10-01-00001", "200-001", "", 1230.00}, {2, "30-01-00001", "", "200-001", 1230.00}});
  prepare();
  const auto before = snapshot();
  UpdateOutcome out;
  {
    // The block ends the fault before the tables are read back, so the checks below run on a
    // working disk.
    db::faults::ScopedFault fault(0, db::faults::Fault::DiskFull);
    out = SettleWithTransaction(year(), counters, true, "200-001", line(1), line(2));
  }
  EXPECT_FALSE(out.written);
  // Looks for the end of a quoted table name only, so it does not matter which of the three files
  // the message names.
  EXPECT_NE(out.warning.find(".db\""), std::string::npos) << out.warning;
  EXPECT_NE(out.warning.find("Zapisy rozrachunkowe pozostały bez zmian."), std::string::npos);
  EXPECT_EQ(snapshot(), before);
  // The counters stay at 0 with the files, so a later attempt would start again from number 1.
  EXPECT_EQ(counters.LastTransactionNo, 0);
  EXPECT_EQ(counters.LastSettlementId, 0);
}

}  // namespace
