// The settlement tables and their rebuild on real table files in a temporary year folder: the first opening,
// the answer No, pass 1 as one table of cases, pass 2's links and entries, a second rebuild, the work done by
// hand that a rebuild keeps (also when Rozlicz.db is lost), the closing rule to the cent, and a rebuild
// killed or refused by the disk at every stage, which leaves the three files as they were. The question is
// answered through the scripted host; results are read back with SQL, independently of the engine.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "QJ_DM.h"
#include "SettlementPrompts.h"
#include "Settlements.h"
#include "DocumentGroups.h"
#include "TempFolder.h"
#include "db/error.h"
#include "db/faults.h"
#include "db/query.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "CompanyYear.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using SettlementsFields = std::vector<std::pair<const char*, Value>>;
using SettlementsRows = std::vector<std::string>;

struct SettlementsLine {
  int id;
  std::string dowod;
  std::string k1, k2;
  double kwota;
  Value nrtrans = Value();
  std::string opis = "zapis";
  std::string data = "2019-01-15";
  Value rozrach = Value();
};

// Header amounts of an invoice: purchases' gross 1337.00, nets 1100.00, sales' total 1398.50.
const SettlementsFields Invoice = {{"D1NETTO22", 1000.0},  {"D1NETTO07", 100.0}, {"D1VAT22", 230.0},
                                   {"D1VAT07", 7.0},       {"DSPOZOSN", 50.0},   {"DSPOZOSV", 11.5},
                                   {"DATAZ", "2019-02-28"}};

const char* const SettlementsTransrozRows =
    "SELECT NRTRANS, CHECKROZL, DOWOD, DATAD, TERMINPL, KWOTAWN, KWOTAMA, OPIS, KONTO, IDNOTY FROM Transroz "
    "ORDER BY NRTRANS";
const char* const SettlementsRozliczRows =
    "SELECT IDROZL, NRTRANS, CHECKROZL, DOWOD, DATAD, TERMINPL, KWOTAWN, KWOTAMA, OPIS, KONTO, IDNOTY FROM Rozlicz "
    "ORDER BY IDROZL";
const char* const LineRows = "SELECT * FROM Notyqj ORDER BY IDNOTY";

class SettlementRebuild : public testing::Test {
 protected:
  SettlementRebuild() {
    ResetProgramState();
    qj.YearText = "2019";
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
    qj.VatPayerCode = "0";
    qj.DeductionRatio = 100;
    useCompany("FIRMA");
  }

  // Makes `name` the loaded company, with an empty year of headers and lines.
  void useCompany(const std::string& name) {
    qj.CompanyFolder = root.path() + "/" + name;
    fs::create_directories(year());
    for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj()}) {
      db::Table t(year(), def->fileName);
      if (!t.exists()) t.create(*def);
    }
  }

  std::string year() const { return qj.CompanyFolder + "/" + qj.YearText; }
  std::string file(const std::string& name) const { return year() + "/" + name; }
  SettlementsRows sql(const std::string& name, const std::string& query) const {
    return dbtest::rows(file(name), query);
  }

  // Appends rows to a table of the year, creating it when missing.
  void table(const db::TableDef& def, const std::vector<SettlementsFields>& rows) {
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

  // A document header: its number and fields.
  void header(const std::string& dowod, SettlementsFields fields = {}) {
    fields.insert(fields.begin(), {{"NRLP", ++nrlp}, {"DOWOD", dowod}, {"DATAD", "2019-01-15"}});
    table(qjTables::Rejestrqj(), {fields});
  }

  void lines(const std::vector<SettlementsLine>& ls) {
    std::vector<SettlementsFields> rows;
    for (const SettlementsLine& l : ls)
      rows.push_back({{"IDNOTY", l.id},
                      {"DOWOD", l.dowod},
                      {"LP", 1},
                      {"DATA", l.data},
                      {"KONTO1", l.k1},
                      {"KONTO2", l.k2},
                      {"KWOTA", l.kwota},
                      {"OPIS", l.opis},
                      {"ROZRACH", l.rozrach},
                      {"NRTRANS", l.nrtrans}});
    table(qjTables::Notyqj(), rows);
  }

  SettlementComponents components() { return {dm.TransRozT, dm.cdsTransRozT, dm.RozliczT, dm.cdsRozliczT}; }

  s::Item question(bool yes) const {
    return s::ask(ui::Icon::Information, "Uwaga !", RefreshQuestion("200", "201"), yes);
  }

  // Runs the rebuild with the scripted host answering `script` (the question, answered Yes, by default).
  void rebuild(const s::Items& script) {
    ui::ScriptHost host(script);
    ui::HostScope scope(host);
    settlements = std::make_unique<Settlements>(components(), LoadedSettlementYear());
    settlements->RefreshSettlements(HostSettlementPrompts());
    EXPECT_EQ(host.finish(), "");
  }
  void rebuild(bool yes = true) { rebuild(s::Items{question(yes)}); }
  // The offer to make the transactions again from the journal: Transroz.db missing while lines carry numbers
  // (`damage` empty), or damaged.
  static s::Item lostQuestion(bool yes = true, const std::string& damage = "") {
    return s::ask(ui::Icon::Information, "Uwaga !", LostTransactionsQuestion("Transroz.db", damage), yes);
  }

  // The three files' rows.
  std::map<std::string, SettlementsRows> snapshot() const {
    std::map<std::string, SettlementsRows> out;
    out["Notyqj.db"] = sql("Notyqj.db", LineRows);
    if (db::Table(year(), "Transroz.db").exists()) out["Transroz.db"] = sql("Transroz.db", SettlementsTransrozRows);
    if (db::Table(year(), "Rozlicz.db").exists()) out["Rozlicz.db"] = sql("Rozlicz.db", SettlementsRozliczRows);
    return out;
  }

  // Every file of the year folder (and what a build left beside a table) with its bytes.
  std::map<std::string, std::string> yearFiles() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(year()))
      out[fs::relative(e.path(), year()).string()] = e.is_regular_file() ? sys::readFileBytes(e.path().string()) : "";
    return out;
  }

  // The bytes of a database file without a table (what an interrupted creation of an earlier version left).
  std::string withoutTable() const {
    const std::string path = root.path() + "/without_table.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string bytes = sys::readFileBytes(path);
    fs::remove(path);
    return bytes;
  }

  void expectSound() const {
    for (const char* f : {"Notyqj.db", "Transroz.db", "Rozlicz.db"}) {
      if (fs::exists(file(f))) {
        EXPECT_EQ(dbtest::integrity(file(f)), "ok") << f;
      }
    }
  }

  // A year whose settlements were worked on by hand, with two new lines (7 a sale, 8 a payment):
  //   transaction 1 (sale, line 1) paid by line 2 of 1500.00: linked 1000.00, a rest entry of 500.00;
  //   transaction 2 made by hand from the bank entry of line 3;
  //   transaction 3 (purchase, line 4) closed by hand without settlements;
  //   transaction 4 (line 5) and its linked settlement (line 6) written by the manual update.
  void handWorkYear() {
    header("10-01-00001", {{"D1NETTO22", 1000.0}});
    header("20-01-00001", {{"D1NETTO22", 300.0}});
    header("10-01-00002", {{"D1NETTO22", 200.0}});
    header("10-01-00003", {{"D1NETTO22", 700.0}});
    lines({{1, "10-01-00001", "200-001", "", 1000, Value(1), "sprzedaż", "2019-01-15", "1"},
           {2, "30-01-00001", "", "200-001", 1500, Value(1), "wpłata", "2019-01-20", "2"},
           {3, "30-01-00002", "200-002", "", 300, Value(2), "zaliczka", "2019-01-21"},
           {4, "20-01-00001", "", "201-001", 300, Value(3), "zakup", "2019-01-22", "2"},
           {5, "10-01-00002", "200-003", "", 200, Value(4), "sprzedaż 2", "2019-01-23", "1"},
           {6, "30-01-00003", "", "200-003", 200, Value(4), "wpłata 2", "2019-01-24", "2"},
           {7, "10-01-00003", "200-004", "", 700},
           {8, "30-01-00004", "", "200-004", 100, Value(-1)}});
    table(qjTables::Transroz(), {{{"NRTRANS", 0},
                                  {"CHECKROZL", false},
                                  {"DOWOD", "TRANSAKCJA-0"},
                                  {"OPIS", "      < TRANSAKCJE NIEROZLICZONE >"}},
                                 trans(1, true, "10-01-00001", 1000, 0, "200-001", 1),
                                 trans(2, false, "30-01-00002", 300, 0, "200-002", 3),
                                 trans(3, true, "20-01-00001", 0, 300, "201-001", 4),
                                 trans(4, true, "10-01-00002", 200, 0, "200-003", 5)});
    table(qjTables::Rozlicz(),
          {settle(1, 1, true, "30-01-00001", 1000, "200-001", 2), settle(2, 0, false, "30-01-00001", 500, "200-001", 2),
           settle(3, 4, true, "30-01-00003", 200, "200-003", 6)});
  }
  static SettlementsFields trans(int no, bool closed, const char* dowod, double wn, double ma, const char* konto,
                                 int idnoty) {
    return {{"NRTRANS", no},         {"CHECKROZL", closed},      {"DOWOD", dowod},
            {"DATAD", "2019-01-15"}, {"TERMINPL", "2019-02-15"}, {"KWOTAWN", wn},
            {"KWOTAMA", ma},         {"OPIS", "ręcznie"},        {"KONTO", konto},
            {"IDNOTY", idnoty}};
  }
  static SettlementsFields settle(int id, int no, bool linked, const char* dowod, double ma, const char* konto,
                                  int idnoty) {
    return {{"IDROZL", id},   {"NRTRANS", no},         {"CHECKROZL", linked},
            {"DOWOD", dowod}, {"DATAD", "2019-01-20"}, {"TERMINPL", "2019-01-20"},
            {"KWOTAWN", 0.0}, {"KWOTAMA", ma},         {"OPIS", "ręcznie"},
            {"KONTO", konto}, {"IDNOTY", idnoty}};
  }

  // Transaction 1 of `wn` (debit) or `ma` (credit) with settlements `settled` on the opposite side, in a year
  // of its own, the data module's lists open on it and the closing rule applied.
  void balance(double wn, double ma, const std::vector<double>& settled, bool autoClose, bool closed = false) {
    useCompany("K" + std::to_string(++companies));
    table(qjTables::Transroz(), {{{"NRTRANS", 0}, {"DOWOD", "TRANSAKCJA-0"}},
                                 {{"NRTRANS", 1},
                                  {"CHECKROZL", closed},
                                  {"DOWOD", "10-01-00001"},
                                  {"KWOTAWN", wn},
                                  {"KWOTAMA", ma},
                                  {"KONTO", "200-001"}}});
    table(qjTables::Rozlicz(), {});
    sqlite3* db = nullptr;  // ten thousand rows at once
    sqlite3_open(file("Rozlicz.db").c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Rozlicz (IDROZL, NRTRANS, CHECKROZL, KWOTAWN, KWOTAMA) VALUES (?, 1, 1, ?, ?)",
                       -1, &insert, nullptr);
    int id = 0;
    for (double a : settled) {
      sqlite3_bind_int(insert, 1, ++id);
      sqlite3_bind_double(insert, 2, ma != 0 ? a : 0.0);
      sqlite3_bind_double(insert, 3, ma != 0 ? 0.0 : a);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    dm.cdsRozliczT.close();
    dm.cdsTransRozT.close();
    SetTableFolder(dm.TransRozT, year());
    SetTableFolder(dm.RozliczT, year());
    dm.OpenClient(dm.cdsTransRozT);
    dm.OpenClient(dm.cdsRozliczT);
    ASSERT_TRUE(dm.cdsTransRozT.locate("NRTRANS", 1));
    settlements = std::make_unique<Settlements>(components(), LoadedSettlementYear());
    settlements->AutoClose = autoClose;
    settlements->BalanceChanged = [this] { ++balanceShown; };
    settlements->RecalcTransactionBalance();
  }
  std::string memSums() {
    db::Dataset& m = settlements->MemSumarobT;
    m.first();
    return m.displayText("SUMAWN") + "|" + m.displayText("SUMAMA") + "|" + m.displayText("SALDOWN") + "|" +
           m.displayText("SALDOMA");
  }
  double saldo(const char* field) { return settlements->MemSumarobT.field(field).asFloat(); }
  bool closed() { return dm.cdsTransRozT.field("CHECKROZL").asBoolean(); }

  TempFolder root;
  DataModuleScope scope;
  TDM& dm = scope.dm();
  std::unique_ptr<Settlements> settlements;
  int nrlp = 0;
  int companies = 0;
  int balanceShown = 0;
};

// ---- texts ------------------------------------------------------------------------------------------------

TEST_F(SettlementRebuild, QuestionNamesThePrefixes) {
  EXPECT_EQ(RefreshQuestion("200", "201"),
            "Wczytanie zapisów rozrachunkowych.\r\rProgram zaktualizuje zapisy o nowe dane.\r\r"
            "Jako TRANSAKCJE zapisy z grup 0,10 .. 14,70,20 .. 27 zgodnie z regułą:\r"
            "Konto WN zgodne z : 200  SPRZEDAŻ - grupy: 10,11,12,13,14,70\r"
            "Konto MA zgodne z : 201  ZAKUPY   - grupy: 20,21,22,23,25,26,27\r\r"
            "Jako ROZLICZENIE transakcji zapisy zgodnie z regułą: \r"
            "Konto MA zgodne z : 200  - rozliczenie transakcji SPRZEDAŻY\r"
            "Konto WN zgodne z : 201  - rozliczenie transakcji ZAKUPÓW\r\r"
            "Rozliczeniom program nada numer \"0\" transakcji.\r"
            "Zadaniem użytkownika jest powiązanie tych rozliczeń z transakcjami.\r\r"
            "Sprawdź poprawność terminu płatności transakcji.\r"
            "Dla transakcji, kliknij prawą myszką - Edytuj termin płatności.\r\r"
            "Czy wykonać odświeżenie zapisów kont rozrachunkowych ?");
  const SqlCondition c = SettlementLineCondition("200", "201");
  EXPECT_EQ(c.text,
            "KONTO1 BETWEEN ?1 AND ?2 OR KONTO2 BETWEEN ?1 AND ?2 OR KONTO1 BETWEEN ?3 AND ?4 OR KONTO2 "
            "BETWEEN ?3 AND ?4");
  EXPECT_EQ(c.values, (std::vector<Value>{"200", "200-ZZZZZZZZZZZZZZZZ", "201", "201-ZZZZZZZZZZZZZZZZ"}));
  EXPECT_EQ(SettlementLineCondition("", "").text, "0");
  EXPECT_EQ(DocumentGroupOrNone("00-00-00000-BO"), 0);
  EXPECT_EQ(DocumentGroupOrNone("27-01- 0001IMPa"), 27);
  EXPECT_EQ(DocumentGroupOrNone("X0-01"), -1);
  EXPECT_EQ(DocumentGroupOrNone("1"), -1);
}

// ---- the tables and the first opening ---------------------------------------------------------------------

TEST_F(SettlementRebuild, FirstOpeningCreatesTheTablesAndNumbersFromOne) {
  header("10-01-00001", Invoice);
  lines({{1, "10-01-00001", "200-001", "", 1398.5},
         {2, "10-01-00001", "", "730-01", 1100},            // not a settlement line: left alone
         {3, "30-01-00001", "", "200-001", 500, Value(7)},  // a stale number from an earlier table
         {4, "30-01-00001", "131-01", "", 500},
         {5, "00-00-00000-BO", "2001", "", 10}});  // begins with 200 but lies beyond "200-ZZZ...": not read
  // The stale number points at a transaction table that is not there: asked, and the line is read again.
  rebuild(s::Items{lostQuestion(), question(true)});

  EXPECT_EQ(sql("Transroz.db", SettlementsTransrozRows),
            (SettlementsRows{"0|0|TRANSAKCJA-0|NULL|NULL|NULL|NULL|      < TRANSAKCJE NIEROZLICZONE >|NULL|NULL",
                             "1|0|10-01-00001|2019-01-15|2019-02-28|1398.5|0.0|zapis|200-001|1"}));
  EXPECT_EQ(sql("Rozlicz.db", SettlementsRozliczRows),
            (SettlementsRows{"1|0|0|30-01-00001|2019-01-15|2019-01-15|0.0|500.0|zapis|200-001|3"}));
  EXPECT_EQ(sql("Notyqj.db", "SELECT IDNOTY, NRTRANS, ROZRACH FROM Notyqj ORDER BY IDNOTY"),
            (SettlementsRows{"1|1|1", "2|NULL|NULL", "3|0|NULL", "4|NULL|NULL", "5|NULL|NULL"}));
  // The layouts: Transroz.db keyed on NRTRANS alone, Rozlicz.db with its two indexes.
  EXPECT_EQ(sql("Transroz.db", "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
            (SettlementsRows{"_primary"}));
  EXPECT_EQ(sql("Rozlicz.db", "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
            (SettlementsRows{"IDNOTYX", "NRTRANSX", "_primary"}));
  EXPECT_EQ(settlements->counters.LastTransactionNo, 1);
  EXPECT_EQ(settlements->counters.LastSettlementId, 1);
  // Left open for the window: the transactions in document order, the working datasets.
  EXPECT_TRUE(dm.cdsTransRozT.isOpen());
  EXPECT_EQ(dm.cdsTransRozT.recordCount(), 2);
  EXPECT_EQ(settlements->cds2NotyT.recordCount(), 2);
  EXPECT_EQ(settlements->cds2NotyRejT.recordCount(), 1);
  EXPECT_EQ(settlements->cds2NotyT.changeCount(), 0);
  expectSound();
}

TEST_F(SettlementRebuild, AnsweringNoKeepsEverythingButTheCreationAndItsReset) {
  lines({{1, "10-01-00001", "200-001", "", 100},
         {2, "30-01-00001", "", "200-001", 100, Value(0)},
         {3, "30-01-00002", "", "201-001", 50, Value(-1)},
         {4, "30-01-00002", "131-01", "", 50, Value(3)}});
  rebuild(false);
  EXPECT_EQ(sql("Transroz.db", "SELECT NRTRANS, DOWOD FROM Transroz"), (SettlementsRows{"0|TRANSAKCJA-0"}));
  EXPECT_EQ(sql("Rozlicz.db", SettlementsRozliczRows), SettlementsRows{});
  EXPECT_EQ(sql("Notyqj.db", "SELECT IDNOTY, NRTRANS FROM Notyqj ORDER BY IDNOTY"),
            (SettlementsRows{"1|-1", "2|-1", "3|-1", "4|3"}));
  EXPECT_FALSE(dm.cdsTransRozT.isOpen());
  EXPECT_TRUE(settlements->cds2NotyT.isOpen());

  // With both tables there, No changes nothing at all.
  const auto before = snapshot();
  rebuild(false);
  EXPECT_EQ(snapshot(), before);
  expectSound();
}

TEST_F(SettlementRebuild, NumbersContinueFromTheLastRowsInKeyOrder) {
  table(qjTables::Transroz(), {{{"NRTRANS", 0}, {"DOWOD", "TRANSAKCJA-0"}},
                               {{"NRTRANS", 41}, {"DOWOD", "X"}},
                               {{"NRTRANS", 7}, {"DOWOD", "Y"}}});
  table(qjTables::Rozlicz(), {{{"IDROZL", 12}}, {{"IDROZL", 3}}});
  lines({{1, "00-00-00000-BO", "200-001", "", 10}, {2, "60-01-00001", "", "200-001", 10}});
  rebuild();
  EXPECT_EQ(sql("Transroz.db", "SELECT max(NRTRANS), count(*) FROM Transroz"), (SettlementsRows{"42|4"}));
  EXPECT_EQ(sql("Rozlicz.db", "SELECT max(IDROZL), count(*) FROM Rozlicz"), (SettlementsRows{"13|3"}));
  EXPECT_EQ(settlements->counters.LastTransactionNo, 42);
  EXPECT_EQ(settlements->counters.LastSettlementId, 13);
}

// ---- pass 1 -----------------------------------------------------------------------------------------------

TEST_F(SettlementRebuild, Pass1TurnsInvoiceAndOpeningLinesIntoTransactions) {
  struct Case {
    const char* name;
    const char* dowod;
    const char* k1;
    const char* k2;
    double kwota;
    SettlementsFields hdr;  // the document's header; none when empty
    const char* vat = "0";  // VatPayerCode
    double ratio = 100;     // DeductionRatio
    bool internal = false;  // Dok_wewn.db names the sale "10-01-00009" for this document
    bool sale = false;      // that sale's header (DSPOZOSN 777.771) is there
    Value nrtrans = Value();
    // Expected: the transaction's KWOTAWN|KWOTAMA|TERMINPL|KONTO ("" none) and the line's NRTRANS|ROZRACH.
    const char* transaction = "";
    const char* line = "0|NULL";
  };
  const SettlementsFields Part = {{"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}, {"DATAZ", "2019-02-28"}};
  SettlementsFields spin = Invoice, wnps = Invoice, wnst = Invoice, zwrk = Invoice, wdt = Invoice;
  spin.push_back({"DSTRANSPOZ", "SPIN"});
  wnps.push_back({"DSTRANSPOZ", "WNPS"});
  wnst.push_back({"DSTRANSPOZ", "WNST"});
  zwrk.push_back({"DSTRANSPOZ", "ZWRK"});
  wdt.push_back({"DSTRANSPOZ", "WDT"});
  const SettlementsFields halves = {{"D1NETTO22", 100.0}, {"D1VAT22", 23.005}};
  const SettlementsFields negativeHalves = {{"D1NETTO22", -100.0}, {"D1VAT22", -23.005}};
  // clang-format off
  const std::vector<Case> cases = {
      {"opening balance on receivables: debit", "00-00-00000-BO", "200-001", "", 500, {},
       "0", 100, false, false, Value(), "500.0|0.0|2019-01-15|200-001", "1|1"},
      {"opening balance on payables: credit", "00-00-00000-BO", "", "201-001", 500, {},
       "0", 100, false, false, Value(), "0.0|500.0|2019-01-15|201-001", "1|2"},
      {"opening balance credit on receivables: none", "00-00-00000-BO", "", "200-001", 500, {}},
      {"opening balance takes the line's amount and date", "00-00-00000-BO", "200-001", "", 500, Invoice,
       "0", 100, false, false, Value(), "500.0|0.0|2019-01-15|200-001", "1|1"},
      {"sale, VAT payer: header gross with the two further amounts", "10-01-00001", "200-001", "", 1000, Invoice,
       "0", 100, false, false, Value(), "1398.5|0.0|2019-02-28|200-001", "1|1"},
      {"sale of 1230.00 gross whatever the line's amount", "10-01-00001", "200-001", "", 999, Part,
       "0", 100, false, false, Value(), "1230.0|0.0|2019-02-28|200-001", "1|1"},
      {"sale, not a VAT payer: the line's amount", "10-01-00001", "200-001", "", 999, Part,
       "1", 100, false, false, Value(), "999.0|0.0|2019-02-28|200-001", "1|1"},
      {"sale without its header: none", "10-01-00001", "200-001", "", 999, {}},
      {"sale of type SPIN: none", "11-01-00001", "200-001", "", 999, spin},
      {"sale of type WNPS: none", "12-01-00001", "200-001", "", 999, wnps},
      {"sale of type WNST: none", "13-01-00001", "200-001", "", 999, wnst},
      {"sale of type ZWRK: none", "14-01-00001", "200-001", "", 999, zwrk},
      {"sale of another type", "14-01-00002", "200-001", "", 999, wdt,
       "0", 100, false, false, Value(), "1398.5|0.0|2019-02-28|200-001", "1|1"},
      {"note of group 70: due on its posting date", "70-01-00001", "200-001", "", 999, Invoice,
       "0", 100, false, false, Value(), "1398.5|0.0|2019-01-15|200-001", "1|1"},
      {"sale with the receivable credited: none", "10-01-00001", "", "200-001", 999, Invoice},
      {"group 15: never", "15-01-00001", "200-001", "", 999, Invoice, "0", 100, false, false, Value(), "", "-1|NULL"},
      {"purchase, VAT payer: header gross", "20-01-00001", "", "201-001", 999, Invoice,
       "0", 100, false, false, Value(), "0.0|1337.0|2019-02-28|201-001", "1|2"},
      {"purchase without its header: the line", "21-01-00001", "", "201-001", 999, {},
       "0", 100, false, false, Value(), "0.0|999.0|2019-01-15|201-001", "1|2"},
      {"purchase, not a VAT payer", "22-01-00001", "", "201-001", 999, Invoice,
       "1", 100, false, false, Value(), "0.0|999.0|2019-02-28|201-001", "1|2"},
      {"linked purchase -WNT, full deduction: nets", "20-01-00001-WNT", "", "201-001", 999, Invoice,
       "0", 100, false, false, Value(), "0.0|1100.0|2019-02-28|201-001", "1|2"},
      {"linked purchase IMPa, full deduction: nets", "27-01- 0001IMPa", "", "201-001", 999, Invoice,
       "0", 100, false, false, Value(), "0.0|1100.0|2019-02-28|201-001", "1|2"},
      {"linked purchase -IMP, partial deduction: the sale's DSPOZOSN", "23-01-00001-IMP", "", "201-001", 999,
       Invoice, "0", 80, true, true, Value(), "0.0|777.77|2019-02-28|201-001", "1|2"},
      {"partial deduction without the internal document: the line", "23-01-00001-IMP", "", "201-001", 999,
       Invoice, "0", 80, false, true, Value(), "0.0|999.0|2019-02-28|201-001", "1|2"},
      {"partial deduction without the sale's header: the line", "25-01-00001DTUn", "", "201-001", 999, Invoice,
       "0", 80, true, false, Value(), "0.0|999.0|2019-02-28|201-001", "1|2"},
      {"partial deduction, own header missing: the sale's amount", "26-01-00001-WTT", "", "201-001", 999, {},
       "0", 80, true, true, Value(), "0.0|777.77|2019-01-15|201-001", "1|2"},
      {"purchase with the payable debited: none", "20-01-00001", "201-001", "", 999, Invoice},
      {"bank payment: none", "30-01-00001", "200-001", "", 999, {}},
      {"amount 0: never", "00-00-00000-BO", "200-001", "", 0, {}},
      {"a line read before as 0 is read again", "00-00-00000-BO", "200-001", "", 500, {},
       "0", 100, false, false, Value(0), "500.0|0.0|2019-01-15|200-001", "1|1"},
      {"header sums round half away from zero", "20-01-00001", "", "201-001", 1, halves,
       "0", 100, false, false, Value(), "0.0|123.01|NULL|201-001", "1|2"},
      {"and so do negative ones", "10-01-00001", "200-001", "", -1, negativeHalves,
       "0", 100, false, false, Value(), "-123.01|0.0|NULL|200-001", "1|1"},
  };
  // clang-format on
  // One year per VAT status and deduction ratio; each case a document of its own (its number made unique
  // in positions 8 to 11, keeping group and suffix) with line IDNOTY = its position in the table.
  std::map<std::pair<std::string, double>, std::vector<int>> years;
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) years[{cases[i].vat, cases[i].ratio}].push_back(i);
  const auto numbered = [](std::string number, int i) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", i);
    return number.replace(7, 4, digits);
  };
  for (const auto& [config, members] : years) {
    useCompany("C" + config.first + "_" + std::to_string(static_cast<int>(config.second)));
    qj.VatPayerCode = config.first;
    qj.DeductionRatio = config.second;
    std::vector<SettlementsLine> ls;
    for (int i : members) {
      const Case& c = cases[static_cast<std::size_t>(i)];
      const std::string dowod = numbered(c.dowod, i + 1), sale = numbered("10-02-00000", i + 1);
      if (!c.hdr.empty()) header(dowod, c.hdr);
      if (c.internal) table(qjTables::Dok_wewn(), {{{"Dowod", sale}, {"DowodWewn", dowod}}});
      if (c.sale) header(sale, {{"DSPOZOSN", 777.771}});
      ls.push_back({i + 1, dowod, c.k1, c.k2, c.kwota, c.nrtrans});
    }
    lines(ls);
    rebuild();
    for (int i : members) {
      const Case& c = cases[static_cast<std::size_t>(i)];
      SCOPED_TRACE(c.name);
      const std::string id = std::to_string(i + 1);
      const SettlementsRows t =
          sql("Transroz.db", "SELECT KWOTAWN, KWOTAMA, TERMINPL, KONTO FROM Transroz WHERE IDNOTY = " + id);
      EXPECT_EQ(t, *c.transaction ? SettlementsRows{c.transaction} : SettlementsRows{});
      // A transaction's line carries its number ("1" in the table stands for it).
      std::string line = c.line;
      if (*c.transaction)
        line = sql("Transroz.db", "SELECT NRTRANS FROM Transroz WHERE IDNOTY = " + id).at(0) + line.substr(1);
      EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = " + id), SettlementsRows{line});
    }
    if (config.second < 100) {
      EXPECT_EQ(settlements->LinkedDocNumber.substr(0, 6), "10-02-");
    }
  }
}

TEST_F(SettlementRebuild, TransactionTakesTheLineOfItsDocument) {
  const std::string longText(60, 'x');
  header("20-03-00004", Invoice);
  lines({{5, "20-03-00004", "", "201-007", 1337, Value(-1), longText, "2019-03-10"}});
  rebuild();
  EXPECT_EQ(
      sql("Transroz.db", "SELECT * FROM Transroz WHERE NRTRANS > 0"),
      (SettlementsRows{"1|0|20-03-00004|2019-03-10|2019-02-28|0.0|1337.0|" + std::string(50, 'x') + "|201-007|5"}));
}

// ---- pass 2 -----------------------------------------------------------------------------------------------

TEST_F(SettlementRebuild, Pass2LinksPaymentsOfTheSameDocumentAndKeepsTheRestAsEntries) {
  header("20-01-00001", Invoice);  // gross 1337.00, paid in the same document
  header("21-01-00001", Invoice);  // paid 0.01 short: an entry
  header("10-01-00001", Invoice);  // a sale paid on another account: an entry
  header("11-01-00001", {{"DSTRANSPOZ", "SPIN"}});
  header("10-01-00002", {{"D1NETTO22", -1000.0}, {"D1VAT22", -230.0}});  // a correction and its refund
  lines({{1, "20-01-00001", "", "201-001", 1337},
         {2, "20-01-00001", "201-001", "", 1337.0009},
         {3, "21-01-00001", "", "201-002", 1337},
         {4, "21-01-00001", "201-002", "", 1336.99},
         {5, "10-01-00001", "200-001", "", 1398.5},
         {6, "10-01-00001", "", "200-002", 1398.5},
         {7, "11-01-00001", "200-003", "", 246},
         {8, "10-01-00002", "200-004", "", -1230},
         {9, "10-01-00002", "", "200-004", -1230},
         {10, "30-01-00001", "", "200-001", 500},
         {11, "40-01-00001", "201-009", "200-009", 3},  // credit on R comes first
         {12, "40-01-00002", "200-009", "201-009", 4},  // then debit on R
         {13, "60-01-00001", "201-009", "", 5},         // debit on P
         {14, "00-00-00000-BO", "", "200-001", 6},      // a credit balance of a customer: an entry
         {15, "15-01-00001", "", "200-001", 7},
         {16, "80-01-00001", "200-001", "", 8}});
  rebuild();
  EXPECT_EQ(sql("Transroz.db",
                "SELECT NRTRANS, CHECKROZL, DOWOD, KWOTAWN, KWOTAMA, IDNOTY FROM Transroz "
                "WHERE NRTRANS > 0 ORDER BY NRTRANS"),
            (SettlementsRows{"1|1|20-01-00001|0.0|1337.0|1", "2|0|21-01-00001|0.0|1337.0|3",
                             "3|0|10-01-00001|1398.5|0.0|5", "4|1|10-01-00002|-1230.0|0.0|8"}));
  EXPECT_EQ(sql("Rozlicz.db",
                "SELECT IDROZL, NRTRANS, CHECKROZL, DOWOD, KWOTAWN, KWOTAMA, KONTO, IDNOTY "
                "FROM Rozlicz ORDER BY IDROZL"),
            (SettlementsRows{"1|1|1|20-01-00001|1337.0009|0.0|201-001|2", "2|0|0|21-01-00001|1336.99|0.0|201-002|4",
                             "3|0|0|10-01-00001|0.0|1398.5|200-002|6", "4|4|1|10-01-00002|0.0|-1230.0|200-004|9",
                             "5|0|0|30-01-00001|0.0|500.0|200-001|10", "6|0|0|40-01-00001|0.0|3.0|200-009|11",
                             "7|0|0|40-01-00002|4.0|0.0|200-009|12", "8|0|0|60-01-00001|5.0|0.0|201-009|13",
                             "9|0|0|00-00-00000-BO|0.0|6.0|200-001|14"}));
  EXPECT_EQ(
      sql("Notyqj.db", "SELECT IDNOTY, NRTRANS, ROZRACH FROM Notyqj ORDER BY IDNOTY"),
      (SettlementsRows{"1|1|2", "2|1|NULL", "3|2|2", "4|0|NULL", "5|3|1", "6|0|NULL", "7|0|NULL", "8|4|1", "9|4|NULL",
                       "10|0|NULL", "11|0|NULL", "12|0|NULL", "13|0|NULL", "14|0|NULL", "15|-1|NULL", "16|-1|NULL"}));
  expectSound();
  // The window's lists: the transactions, and the settlements of the current one, which balance it.
  ASSERT_TRUE(dm.cdsTransRozT.locate("NRTRANS", 4));
  EXPECT_EQ(dm.cdsRozliczT.recordCount(), 1);
  settlements->AutoClose = true;
  settlements->RecalcTransactionBalance();
  EXPECT_DOUBLE_EQ(settlements->MemSumarobT.field("SUMAMA").asFloat(), -1230);
  EXPECT_DOUBLE_EQ(settlements->MemSumarobT.field("SALDOWN").asFloat(), 0);
  EXPECT_DOUBLE_EQ(settlements->MemSumarobT.field("SALDOMA").asFloat(), 0);
}

TEST_F(SettlementRebuild, SecondRebuildAddsNothing) {
  header("10-01-00001", Invoice);
  lines({{1, "10-01-00001", "200-001", "", 1398.5},
         {2, "30-01-00001", "", "200-001", 500},
         {3, "11-01-00001", "200-002", "", 10}});  // no header: an own-side line read as 0, read again each time
  rebuild();
  const auto first = snapshot();
  rebuild();
  EXPECT_EQ(snapshot(), first);
  EXPECT_EQ(settlements->counters.LastTransactionNo, 1);
  EXPECT_EQ(settlements->counters.LastSettlementId, 1);
}

// ---- work done by hand --------------------------------------------------------------------------------------

TEST_F(SettlementRebuild, RebuildOfWorkDoneByHandAddsRowsOnlyForTheNewLines) {
  handWorkYear();
  const auto before = snapshot();
  rebuild();
  SettlementsRows transactions = before.at("Transroz.db");
  transactions.push_back("5|0|10-01-00003|2019-01-15|NULL|700.0|0.0|zapis|200-004|7");
  EXPECT_EQ(sql("Transroz.db", SettlementsTransrozRows), transactions);
  SettlementsRows settlementRows = before.at("Rozlicz.db");
  settlementRows.push_back("4|0|0|30-01-00004|2019-01-15|2019-01-15|0.0|100.0|zapis|200-004|8");
  EXPECT_EQ(sql("Rozlicz.db", SettlementsRozliczRows), settlementRows);
  EXPECT_EQ(sql("Notyqj.db", "SELECT IDNOTY, NRTRANS, ROZRACH FROM Notyqj ORDER BY IDNOTY"),
            (SettlementsRows{"1|1|1", "2|1|2", "3|2|NULL", "4|3|2", "5|4|1", "6|4|2", "7|5|1", "8|0|NULL"}));
  expectSound();
}

TEST_F(SettlementRebuild, LostSettlementTableGivesNoLineASecondTransaction) {
  handWorkYear();
  // A transaction whose line was read again as something else: its line no longer carries its number.
  lines({{9, "00-00-00000-BO", "201-005", "", 40, Value(0)}, {10, "00-00-00000-BO", "200-005", "", 90, Value(0)}});
  table(qjTables::Transroz(), {trans(6, false, "00-00-00000-BO", 90, 0, "200-005", 10)});
  fs::remove(file("Rozlicz.db"));
  rebuild();
  // Transactions 1 to 4 stay, their lines keep their numbers, and they are open again; 6 went, since its line
  // is read again; 7 is the new sale, 8 the opening balance of line 10.
  EXPECT_EQ(sql("Transroz.db",
                "SELECT NRTRANS, CHECKROZL, DOWOD, KWOTAWN, KWOTAMA, IDNOTY FROM Transroz "
                "WHERE NRTRANS > 0 ORDER BY NRTRANS"),
            (SettlementsRows{"1|0|10-01-00001|1000.0|0.0|1", "2|0|30-01-00002|300.0|0.0|3",
                             "3|0|20-01-00001|0.0|300.0|4", "4|0|10-01-00002|200.0|0.0|5",
                             "7|0|10-01-00003|700.0|0.0|7", "8|0|00-00-00000-BO|90.0|0.0|10"}));
  EXPECT_EQ(sql("Transroz.db", "SELECT IDNOTY FROM Transroz GROUP BY IDNOTY HAVING count(*) > 1"), SettlementsRows{});
  // The settlements are read again as entries for the user to link.
  EXPECT_EQ(
      sql("Rozlicz.db", "SELECT NRTRANS, CHECKROZL, DOWOD, KWOTAWN, KWOTAMA, IDNOTY FROM Rozlicz ORDER BY IDROZL"),
      (SettlementsRows{"0|0|30-01-00001|0.0|1500.0|2", "0|0|30-01-00003|0.0|200.0|6", "0|0|30-01-00004|0.0|100.0|8",
                       "0|0|00-00-00000-BO|40.0|0.0|9"}));
  EXPECT_EQ(sql("Notyqj.db", "SELECT IDNOTY, NRTRANS FROM Notyqj ORDER BY IDNOTY"),
            (SettlementsRows{"1|1", "2|0", "3|2", "4|3", "5|4", "6|0", "7|7", "8|0", "9|0", "10|8"}));
  expectSound();
}

// A year worked on by hand whose Transroz.db is gone, or there and unreadable whatever its size, while the lines
// carry transaction numbers: the rebuild asks whether to make the transactions again, saying what is lost. No
// changes no byte of any file; Yes reads every line again, and no number points at a lost transaction.
TEST_F(SettlementRebuild, LostOrUnreadableTransactionTableIsMadeAgainOnlyWhenTheUserAgrees) {
  handWorkYear();
  const std::string sound = sys::readFileBytes(file("Transroz.db"));
  ASSERT_GT(sound.size(), 4096u);
  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // none: missing
    std::string damage;                // the damaged file's error, as the question gives it
  };
  std::vector<Case> cases{{"missing", std::nullopt, ""}};
  for (const dbtest::Damage& d : dbtest::damagesOf(sound))
    cases.push_back({d.name, d.bytes, std::string("Nie można otworzyć zbioru Transroz.db: ") + d.reason});
  cases.push_back({"no table", withoutTable(), "Nie można otworzyć zbioru Transroz.db: plik nie zawiera tabeli."});
  int company = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dm.cdsRozliczT.close();
    dm.cdsTransRozT.close();
    useCompany("LOST" + std::to_string(++company));
    handWorkYear();
    fs::remove(file("Transroz.db"));
    if (c.bytes) sys::writeFileBytes(file("Transroz.db"), *c.bytes);
    const auto before = yearFiles();
    rebuild(s::Items{lostQuestion(false, c.damage)});
    EXPECT_EQ(yearFiles(), before) << "answered No";
    EXPECT_FALSE(dm.cdsTransRozT.isOpen());
    EXPECT_EQ(settlements->ReportedFiles.count("Transroz.db"), 1u) << "the window says nothing more of it";

    rebuild(s::Items{lostQuestion(true, c.damage), question(true)});
    // Every line was read again: the invoices and the opening entries are transactions anew, every number a
    // line and a settlement carry is a transaction of the table, and no settlement points at a lost one.
    EXPECT_EQ(sql("Transroz.db", "SELECT NRTRANS, DOWOD, KWOTAWN, KWOTAMA, IDNOTY FROM Transroz ORDER BY NRTRANS"),
              (SettlementsRows{"0|TRANSAKCJA-0|NULL|NULL|NULL", "1|10-01-00001|1000.0|0.0|1",
                               "2|20-01-00001|0.0|300.0|4", "3|10-01-00002|200.0|0.0|5", "4|10-01-00003|700.0|0.0|7"}));
    for (const char* orphans : {"SELECT n.IDNOTY FROM Notyqj n WHERE n.NRTRANS > 0 AND n.NRTRANS NOT IN "
                                "(SELECT NRTRANS FROM t.Transroz)",
                                "SELECT r.IDROZL FROM r.Rozlicz r WHERE r.NRTRANS > 0 AND r.NRTRANS NOT IN "
                                "(SELECT NRTRANS FROM t.Transroz)"}) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file("Notyqj.db").c_str(), &db), SQLITE_OK);
      sqlite3_exec(db, ("ATTACH '" + file("Transroz.db") + "' AS t; ATTACH '" + file("Rozlicz.db") + "' AS r").c_str(),
                   nullptr, nullptr, nullptr);
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, orphans, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      EXPECT_NE(sqlite3_step(st), SQLITE_ROW) << orphans;
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    // The payments and the bank entry are entries again, each of its line.
    EXPECT_EQ(sql("Rozlicz.db", "SELECT count(*), count(DISTINCT IDNOTY) FROM Rozlicz"), (SettlementsRows{"4|4"}));
    expectSound();
    // A second rebuild finds the table and says nothing more.
    rebuild();
  }
}

// Rozlicz.db holds the user's pairing and nothing else does: there and unreadable, whatever its size, it is named
// in the damaged-table message before anything is asked, and no file of the year changes.
TEST_F(SettlementRebuild, UnreadableSettlementTableIsNamedAndNothingChanges) {
  handWorkYear();
  const std::string sound = sys::readFileBytes(file("Rozlicz.db"));
  ASSERT_GT(sound.size(), 4096u);
  std::vector<dbtest::Damage> damages = dbtest::damagesOf(sound);
  const std::string noTable = withoutTable();
  damages.push_back({"no table", noTable, "plik nie zawiera tabeli."});
  for (const dbtest::Damage& d : damages) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(file("Rozlicz.db"), d.bytes);
    const auto before = yearFiles();
    rebuild(s::Items{s::warning(
        "Uwaga !", DamagedTableMessage(std::string("Nie można otworzyć zbioru Rozlicz.db: ") + d.reason, "Rozlicz.db"))});
    EXPECT_EQ(yearFiles(), before);
    EXPECT_EQ(settlements->ReportedFiles.count("Rozlicz.db"), 1u);
  }
  // Restored from a copy, the pairing is all there: transaction 1 settled by 1000.00, the rest entry of 500.00.
  sys::writeFileBytes(file("Rozlicz.db"), sound);
  rebuild();
  EXPECT_EQ(sql("Rozlicz.db", "SELECT IDROZL, NRTRANS, KWOTAMA FROM Rozlicz WHERE IDROZL <= 3 ORDER BY IDROZL"),
            (SettlementsRows{"1|1|1000.0", "2|0|500.0", "3|4|200.0"}));
}

// ---- the closing rule ---------------------------------------------------------------------------------------

TEST_F(SettlementRebuild, ClosingRuleClosesABalancedTransactionWhileAutoCloseIsOn) {
  FixedEnvironment env(2019, 6, 15);  // the decimal comma
  balance(1000, 0, {600, 400}, true);
  EXPECT_TRUE(closed());
  EXPECT_EQ(memSums(), "0,00 |1 000,00 |0,00 |0,00 ");
  EXPECT_EQ(settlements->MemSumarobT.recordCount(), 1);
  EXPECT_EQ(balanceShown, 1);

  balance(1000, 0, {600, 399.99}, true);
  EXPECT_FALSE(closed());
  EXPECT_DOUBLE_EQ(saldo("SALDOWN"), 0.01);
  EXPECT_DOUBLE_EQ(saldo("SALDOMA"), 0);

  balance(1000, 0, {600, 400}, false);
  EXPECT_FALSE(closed()) << "not while the user merely scrolls";

  balance(1000, 0, {600}, true, true);
  EXPECT_TRUE(closed()) << "a closed transaction is never reopened here";
  EXPECT_DOUBLE_EQ(saldo("SALDOWN"), 400);

  // A row of the transaction list that is no transaction: balance shown, nothing closed.
  balance(0, 0, {}, true);
  dm.cdsTransRozT.locate("NRTRANS", 0);
  settlements->RecalcTransactionBalance();
  EXPECT_FALSE(closed());
}

TEST_F(SettlementRebuild, ClosingRuleIsExactToTheCent) {
  balance(1000, 0, std::vector<double>(10000, 0.10), true);
  EXPECT_TRUE(closed());
  EXPECT_DOUBLE_EQ(saldo("SALDOWN"), 0);
  EXPECT_DOUBLE_EQ(saldo("SALDOMA"), 0);

  balance(1000, 0, std::vector<double>(9999, 0.10), true);
  EXPECT_FALSE(closed());
  EXPECT_DOUBLE_EQ(saldo("SALDOWN"), 0.10);

  balance(0, 100, {33.33, 33.33, 33.34}, true);
  EXPECT_TRUE(closed());

  // A correction: a negative transaction that its negative payment closes.
  balance(-1230, 0, {-1230}, true);
  EXPECT_TRUE(closed());
  balance(-1230, 0, {-1229.99}, true);
  EXPECT_FALSE(closed());
  EXPECT_DOUBLE_EQ(saldo("SALDOMA"), 0.01);
}

// What is settled and what stays open add up to the transaction's amount, to the cent, on either side and over
// the side (a payment larger than the receivable leaves the rest open on the other side); a balance that lost or
// gained a cent breaks it.
TEST(SettlementInvariant, SettledAndOpenAddUpToTheAmount) {
  struct Case {
    const char* name;
    double transWn, transMa, sumWn, sumMa;
    double saldoWn, saldoMa;
  };
  const Case cases[] = {
      {"receivable, part paid", 1000, 0, 0, 400, 600, 0},
      {"receivable, paid in full", 1000, 0, 0, 1000, 0, 0},
      {"receivable, paid over", 1000, 0, 0, 1200, 0, 200},
      {"payable, three thirds", 0, 100, 33.33 + 33.33 + 33.34, 0, 0, 0},
      {"payable with a correction on its own side", 0, 500, 100, 20, 0, 420},
      {"a correction", -1230, 0, 0, -1229.99, 0, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransactionBalance b = BalanceOf(c.transWn, c.transMa, c.sumWn, c.sumMa);
    EXPECT_DOUBLE_EQ(b.saldoWn, c.saldoWn);
    EXPECT_DOUBLE_EQ(b.saldoMa, c.saldoMa);
    EXPECT_TRUE(SettlementBalanceHolds(c.transWn, c.transMa, b));
    TransactionBalance lost = b;
    (b.saldoMa > 0 ? lost.saldoMa : lost.saldoWn) += 0.01;
    EXPECT_FALSE(SettlementBalanceHolds(c.transWn, c.transMa, lost));
  }
}

// ---- a rebuild stopped half-way -------------------------------------------------------------------------------

// Runs the rebuild in a child process that is stopped (as by a power cut) when the table engine has written
// row `stopAt` of the `write`-th write (counting from 1); the child answers Yes.
int killedRebuild(TDM& dm, int write, int stopAt) {
  const pid_t child = fork();
  if (child == 0) {
    int writes = 0;
    db::faults::setApplyHook([&](int rows) {
      if (rows == 1) ++writes;
      if (writes == write && rows == stopAt) _exit(42);
    });
    Settlements s({dm.TransRozT, dm.cdsTransRozT, dm.RozliczT, dm.cdsRozliczT}, LoadedSettlementYear());
    SettlementPrompts p;
    p.warning = [](const std::string&, const std::string&) { _exit(3); };
    p.askYesNo = [](const std::string&, const std::string&) { return true; };
    s.RefreshSettlements(p);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The rows a complete rebuild writes (the applied rows of its writes, in order), counted on a copy.
std::vector<int> rowsWritten(TDM& dm) {
  std::vector<int> rows;
  db::faults::setApplyHook([&](int n) {
    if (n == 1) rows.push_back(0);
    rows.back() = n;
  });
  Settlements s({dm.TransRozT, dm.cdsTransRozT, dm.RozliczT, dm.cdsRozliczT}, LoadedSettlementYear());
  SettlementPrompts p;
  p.warning = [](const std::string&, const std::string& t) { ADD_FAILURE() << t; };
  p.askYesNo = [](const std::string&, const std::string&) { return true; };
  s.RefreshSettlements(p);
  db::faults::setApplyHook({});
  return rows;
}

TEST_F(SettlementRebuild, KilledRebuildLeavesTheFilesAsTheyWere) {
  handWorkYear();
  header("10-01-00004", {{"D1NETTO22", 400.0}});
  header("20-01-00002", {{"D1NETTO22", 250.0}});
  lines({{11, "10-01-00004", "200-006", "", 400},
         {12, "20-01-00002", "", "201-006", 250},
         {13, "20-01-00002", "201-006", "", 250},  // paid in the same document: links and closes
         {14, "30-01-00005", "", "200-006", 150},
         {15, "00-00-00000-BO", "200-007", "", 80}});
  // The same year twice more: one to count the rows of a whole rebuild on, one untouched to compare with.
  const std::string company = qj.CompanyFolder;
  fs::copy(company, root.path() + "/COUNT", fs::copy_options::recursive);
  fs::copy(company, root.path() + "/CLEAN", fs::copy_options::recursive);
  const auto before = snapshot();
  qj.CompanyFolder = root.path() + "/COUNT";
  const std::vector<int> writes = rowsWritten(dm);
  ASSERT_EQ(writes.size(), 1u);
  qj.CompanyFolder = root.path() + "/CLEAN";
  rebuild();
  const auto clean = snapshot();
  qj.CompanyFolder = company;

  // Pass 1 writes the new transactions, pass 2 its links and entries, then come the lines.
  const int total = writes[0];
  const int pass1 = static_cast<int>(clean.at("Transroz.db").size() - before.at("Transroz.db").size());
  const int lineRows = 7;
  const int pass2 = total - pass1 - lineRows;
  ASSERT_EQ(pass1, 4);
  ASSERT_EQ(pass2, 4);
  // The first row, in pass 1, between the passes, in pass 2, among the lines, the last row.
  for (int stop : {1, 2, pass1, pass1 + 2, pass1 + pass2 + 3, total}) {
    SCOPED_TRACE("stopped at row " + std::to_string(stop));
    ASSERT_EQ(killedRebuild(dm, 1, stop), 42);
    expectSound();
    EXPECT_EQ(snapshot(), before);
  }
  rebuild();
  EXPECT_EQ(snapshot(), clean);
}

TEST_F(SettlementRebuild, KilledCreationLeavesEachTableWholeOrMissing) {
  // The first opening: Transroz.db made whole with its row 0, the reset of the lines for the new Rozlicz.db
  // (write 1), Rozlicz.db made whole, then the rebuild (write 2).
  header("10-01-00001", Invoice);
  // No line carries a transaction number yet (such lines make the question come first: see
  // LostOrUnreadableTransactionTableIsMadeAgainOnlyWhenTheUserAgrees).
  lines({{1, "10-01-00001", "200-001", "", 1398.5},
         {2, "30-01-00001", "", "200-001", 500, Value(0)},
         {3, "30-01-00001", "", "200-001", 20, Value(0)}});
  const auto before = snapshot();
  // Stopped in the reset: Transroz.db is there whole, Rozlicz.db missing, the lines as they were.
  for (int stop : {1, 2}) {
    SCOPED_TRACE("stopped at row " + std::to_string(stop) + " of the reset");
    ASSERT_EQ(killedRebuild(dm, 1, stop), 42);
    EXPECT_EQ(db::Table(year(), "Rozlicz.db").fileState(), db::Table::FileState::Missing);
    EXPECT_EQ(sql("Notyqj.db", LineRows), before.at("Notyqj.db"));
    EXPECT_EQ(sql("Transroz.db", "SELECT NRTRANS, DOWOD FROM Transroz"), (SettlementsRows{"0|TRANSAKCJA-0"}));
    expectSound();
  }
  // Stopped in the rebuild's write: Rozlicz.db there and empty, the lines reset for it.
  ASSERT_EQ(killedRebuild(dm, 2, 1), 42);
  EXPECT_EQ(sql("Rozlicz.db", "SELECT count(*) FROM Rozlicz"), (SettlementsRows{"0"}));
  EXPECT_EQ(sql("Notyqj.db", "SELECT IDNOTY, NRTRANS FROM Notyqj ORDER BY IDNOTY"),
            (SettlementsRows{"1|NULL", "2|-1", "3|-1"}));
  expectSound();
  rebuild();
  EXPECT_EQ(sql("Transroz.db", "SELECT NRTRANS FROM Transroz ORDER BY NRTRANS"), (SettlementsRows{"0", "1"}));
  EXPECT_EQ(sql("Rozlicz.db", "SELECT IDROZL, IDNOTY FROM Rozlicz ORDER BY IDROZL"), (SettlementsRows{"1|2", "2|3"}));

  // Rozlicz.db lost in a year worked on by hand: its creation keeps transactions and drops none here.
  useCompany("LOST");
  handWorkYear();
  fs::remove(file("Rozlicz.db"));
  fs::copy(qj.CompanyFolder, root.path() + "/LOSTCLEAN", fs::copy_options::recursive);
  const auto lost = snapshot();
  for (int stop : {1, 3, 5}) {  // transactions 1, 3 and 4 opened again, lines 2 and 6 reset
    SCOPED_TRACE("stopped at row " + std::to_string(stop));
    ASSERT_EQ(killedRebuild(dm, 1, stop), 42);
    expectSound();
    EXPECT_EQ(snapshot(), lost);
  }
  rebuild();
  const auto done = snapshot();
  qj.CompanyFolder = root.path() + "/LOSTCLEAN";
  rebuild();
  EXPECT_EQ(snapshot(), done);
}

TEST_F(SettlementRebuild, FullDiskLeavesTheFilesAsTheyWere) {
  handWorkYear();
  fs::copy(qj.CompanyFolder, root.path() + "/CLEAN", fs::copy_options::recursive);
  const std::string year = qj.CompanyFolder;
  qj.CompanyFolder = root.path() + "/CLEAN";
  rebuild();
  const auto clean = snapshot();
  qj.CompanyFolder = year;
  const auto before = snapshot();
  for (int okWrites : {0, 1, 2, 3, 5, 8}) {
    SCOPED_TRACE("writes before the disk is full: " + std::to_string(okWrites));
    std::vector<std::string> warnings;
    SettlementPrompts p;
    p.warning = [&](const std::string& caption, const std::string& text) { warnings.push_back(caption + "|" + text); };
    p.askYesNo = [](const std::string&, const std::string&) { return true; };
    Settlements s(components(), LoadedSettlementYear());
    {
      db::faults::ScopedFault full(okWrites, db::faults::Fault::DiskFull);
      s.RefreshSettlements(p);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Wystąpił poważny błąd z bazą : \""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(".db\"\rZapisy rozrachunkowe pozostały bez zmian."), std::string::npos) << warnings[0];
    EXPECT_EQ(s.cds2NotyT.changeCount(), 0) << "nothing stays pending for the window to write later";
    expectSound();
    EXPECT_EQ(snapshot(), before);
  }
  rebuild();
  EXPECT_EQ(snapshot(), clean);
}

TEST_F(SettlementRebuild, FullDiskDuringTheCreationNamesTheTable) {
  lines({{1, "00-00-00000-BO", "200-001", "", 10}});
  std::vector<std::string> warnings;
  SettlementPrompts p;
  p.warning = [&](const std::string& caption, const std::string& text) { warnings.push_back(caption + "|" + text); };
  p.askYesNo = [](const std::string&, const std::string&) { return true; };
  Settlements s(components(), LoadedSettlementYear());
  {
    db::faults::ScopedFault full(0, db::faults::Fault::DiskFull);
    s.RefreshSettlements(p);
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\rWystąpił błąd przy tworzeniu zbioru : Transroz.db"), std::string::npos) << warnings[0];
  EXPECT_EQ(warnings[0].rfind("Uwaga !|", 0), 0u);
  EXPECT_FALSE(fs::exists(file("Transroz.db")));
  EXPECT_FALSE(fs::exists(file("Rozlicz.db")));
}

TEST_F(SettlementRebuild, TransactionsThatCannotBeOpenedEndTheRebuildWithTheirMessage) {
  lines({{1, "00-00-00000-BO", "200-001", "", 10}});
  table(qjTables::Rozlicz(), {});
  // A Transroz.db whose numbers can be read but whose rows the table engine cannot load (no row numbers).
  sqlite3* db = nullptr;
  sqlite3_open(file("Transroz.db").c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE Transroz (NRTRANS INTEGER PRIMARY KEY, DOWOD VARCHAR(15)) WITHOUT ROWID; "
               "INSERT INTO Transroz VALUES (0, NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string error;  // as the table engine words it
  try {
    db::Table(year(), "Transroz.db").open();
  } catch (const db::Error& e) {
    error = e.what();
  }
  ASSERT_NE(error, "");
  const auto before = snapshot();
  rebuild(
      s::Items{question(true), s::warning("Uwaga !", error + "\r\rWystąpił poważny błąd z bazą : \"Transroz.db\"")});
  EXPECT_EQ(snapshot(), before);
}

TEST_F(SettlementRebuild, UnreadableHeadersWarnAndEveryHeaderRuleFallsBack) {
  header("10-01-00001", Invoice);
  header("20-01-00001", Invoice);
  lines({{1, "10-01-00001", "200-001", "", 1000}, {2, "20-01-00001", "", "201-001", 999}});
  fs::remove(file("Rejestrqj.db"));
  std::ofstream(file("Rejestrqj.db")) << "no table here";
  std::string error;  // as the table engine words it
  try {
    db::Query q(year());
    q.setSql("SELECT DOWOD FROM Rejestrqj");
    q.open();
  } catch (const db::Error& e) {
    error = e.what();
  }
  ASSERT_NE(error, "");
  rebuild(s::Items{s::warning("Uwaga !", HeaderTableWarning(error)), question(true)});
  // No sale without its header; the purchase takes the line's amount and date.
  EXPECT_EQ(sql("Transroz.db", "SELECT DOWOD, TERMINPL, KWOTAWN, KWOTAMA FROM Transroz WHERE NRTRANS > 0"),
            (SettlementsRows{"20-01-00001|2019-01-15|0.0|999.0"}));
  EXPECT_EQ(sql("Notyqj.db", "SELECT IDNOTY, NRTRANS FROM Notyqj ORDER BY IDNOTY"), (SettlementsRows{"1|0", "2|1"}));
  EXPECT_FALSE(settlements->cds2NotyRejT.isOpen());
}

}  // namespace
