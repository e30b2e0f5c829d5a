// The settlement operations on real table files in a temporary year folder, after a real rebuild: links in
// full and in part with the amounts of an accountant's example, detaching and deleting after a partial link
// (the rows of a line never add up to more than its amount, and a rebuild afterwards reads nothing twice),
// turning entries into transactions, deleting transactions, the due date, and the one write-back of the
// window, killed half-way or refused by the disk. Results are read back with SQL.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <cmath>
#include <memory>

#include "QJ_DM.h"
#include "PlainNumbers.h"
#include "SettlementOperations.h"
#include "SettlementPrompts.h"
#include "Settlements.h"
#include "DocumentGroups.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/faults.h"
#include "db/packet.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjRozr2.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using SettlementOperationsFields = std::vector<std::pair<const char*, Value>>;
using SettlementOperationsRows = std::vector<std::string>;

struct SettlementOperationsLine {
  int id;
  std::string dowod, k1, k2;
  double kwota;
  std::string data = "2019-01-15";
};

class SettlementOperationsTest : public testing::Test, public uitest::WithApplication {
 protected:
  SettlementOperationsTest() {
    ResetProgramState();
    qj.YearText = "2019";
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
    qj.VatPayerCode = "1";  // not a VAT payer: the lines' own amounts
    qj.DeductionRatio = 100;
    qj.CompanyFolder = root.path() + "/FIRMA";
    fs::create_directories(year());
    for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj()})
      db::Table(year(), def->fileName).create(*def);
  }

  std::string year() const { return qj.CompanyFolder + "/" + qj.YearText; }
  SettlementOperationsRows sql(const std::string& file, const std::string& q) const {
    return dbtest::rows(year() + "/" + file, q);
  }

  void table(const db::TableDef& def, const std::vector<SettlementOperationsFields>& rows) {
    db::Table t(year(), def.fileName);
    t.open();
    db::Transaction tx(t);
    for (const auto& row : rows) {
      t.append();
      for (const auto& [name, v] : row) t.setField(name, v);
      t.post();
    }
    tx.commit();
  }
  void lines(const std::vector<SettlementOperationsLine>& ls) {
    for (const SettlementOperationsLine& l : ls) {
      if (DocumentGroupOrNone(l.dowod) >= 10 && DocumentGroupOrNone(l.dowod) <= 14 && !headers.count(l.dowod)) {
        headers[l.dowod] = true;
        table(qjTables::Rejestrqj(),
              {{{"NRLP", static_cast<int>(headers.size())}, {"DOWOD", l.dowod}, {"DATAZ", "2019-02-28"}}});
      }
      table(qjTables::Notyqj(), {{{"IDNOTY", l.id},
                                  {"DOWOD", l.dowod},
                                  {"LP", 1},
                                  {"DATA", l.data},
                                  {"KONTO1", l.k1},
                                  {"KONTO2", l.k2},
                                  {"KWOTA", l.kwota},
                                  {"OPIS", "zapis"}}});
    }
  }

  // The rebuild (answered Yes) and the lists of `account` as the window opens them: its open transactions on
  // the first, its unsettled entries.
  void open(const std::string& account = "200-001") {
    ops.reset();
    settlements = std::make_unique<Settlements>(
        SettlementComponents{dm.TransRozT, dm.cdsTransRozT, dm.RozliczT, dm.cdsRozliczT}, LoadedSettlementYear());
    SettlementPrompts p = prompts();
    p.askYesNo = [](const std::string&, const std::string&) { return true; };
    settlements->RefreshSettlements(p);
    ASSERT_TRUE(warnings.empty()) << warnings[0];
    ops = std::make_unique<SettlementActions>(*settlements, dm.cdsTransRozT, dm.cdsRozliczT, entries, prompts());
    ops->SettleDialog = [this] {
      dialog();
      return qj.DialogAccepted;
    };
    showAccount(account);
  }
  // The account's open transactions, or all of them (the closed ones too).
  void showAccount(const std::string& account, bool all = false) {
    dm.cdsTransRozT.setFilter("[KONTO] = '" + account + "' and [NRTRANS] > 0" + (all ? "" : " and not [CHECKROZL]"));
    dm.cdsTransRozT.setFiltered(true);
    dm.cdsTransRozT.setIndexFieldNames("NRTRANS");
    dm.cdsTransRozT.first();
    ops->ShowEntries(account);
  }
  SettlementPrompts prompts() {
    SettlementPrompts p;
    p.warning = [this](const std::string& c, const std::string& t) { warnings.push_back(c + "|" + t); };
    return p;
  }
  bool entry(const std::string& dowod) { return entries.locate("DOWOD", Value(dowod)); }
  // Transaction `no` is closed (in memory: a closed one leaves the list of open transactions).
  bool closed(int no) {
    db::Dataset all;
    all.cloneCursor(dm.cdsTransRozT);
    return all.locate("NRTRANS", Value(no)) && all.field("CHECKROZL").asBoolean();
  }
  double saldo(const char* f) { return settlements->MemSumarobT.field(f).asFloat(); }

  // The amounts of each line's rows (its transaction and its Rozlicz.db rows) from the files, against its own.
  void expectNoLineOverRead() {
    for (const std::string& r : sql("Notyqj.db", "SELECT IDNOTY, KWOTA FROM Notyqj")) {
      const std::string id = r.substr(0, r.find('|'));
      const double kwota = testnum::plainDouble(r.substr(r.find('|') + 1));
      double rows = 0;
      for (const char* f : {"Rozlicz.db", "Transroz.db"}) {
        const std::string t = f == std::string("Rozlicz.db") ? "Rozlicz" : "Transroz";
        const SettlementOperationsRows s =
            sql(f, "SELECT COALESCE(SUM(KWOTAWN + KWOTAMA), 0) FROM " + t + " WHERE IDNOTY = " + id);
        rows += testnum::plainDouble(s.at(0));
      }
      EXPECT_LE(rows, kwota + 0.001) << "line " << id;
    }
  }

  TempFolder root;
  DataModuleScope scope;
  TDM& dm = scope.dm();
  db::Dataset entries;  // the window's cds0RozliczT
  std::unique_ptr<Settlements> settlements;
  std::unique_ptr<SettlementActions> ops;
  std::vector<std::string> warnings;
  std::map<std::string, bool> headers;
  int dialogs = 0;
  double typed = 0;  // what the user types in the dialog; 0: cancels
  std::function<void()> dialog = [this] {
    ++dialogs;
    rozr2.SettleCreditAmount = typed;
    qj.DialogAccepted = typed > 0;
  };
};

}  // namespace

// A receivable of 1000.00 (line 1) and payments of 400.00 (line 2) and 1200.00 (line 3) on 200-001.
class SettlementOperations : public SettlementOperationsTest {
 protected:
  void receivable() {
    lines({{1, "10-01-00001", "200-001", "", 1000},
           {2, "30-01-00001", "", "200-001", 400, "2019-01-20"},
           {3, "30-01-00002", "", "200-001", 1200, "2019-01-21"}});
  }
};

TEST_F(SettlementOperations, LinkInFullWithoutTheDialog) {
  receivable();
  open();
  ASSERT_EQ(dm.cdsTransRozT.rowCount(), 1);
  ASSERT_TRUE(entry("30-01-00001"));
  EXPECT_EQ(ops->LinkEntry(), SettlementFocus::Accounts);
  EXPECT_EQ(dialogs, 0);
  EXPECT_DOUBLE_EQ(saldo("SALDOWN"), 600.0);
  EXPECT_FALSE(dm.cdsTransRozT.field("CHECKROZL").asBoolean());
  EXPECT_FALSE(entry("30-01-00001"));  // settled in full
  ASSERT_TRUE(ops->WriteBack());
  EXPECT_EQ(sql("Rozlicz.db", "SELECT NRTRANS, CHECKROZL, KWOTAMA, DATAD, TERMINPL FROM Rozlicz WHERE IDNOTY = 2"),
            SettlementOperationsRows{"1|1|400.0|2019-01-20|2019-01-20"});
  EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = 2"), SettlementOperationsRows{"1|2"});
  EXPECT_EQ(sql("Transroz.db", "SELECT CHECKROZL FROM Transroz WHERE NRTRANS = 1"), SettlementOperationsRows{"0"});
  expectNoLineOverRead();
}

TEST_F(SettlementOperations, PartialLinkThroughTheDialog) {
  receivable();
  open();
  ASSERT_TRUE(entry("30-01-00002"));
  typed = 1000.0;
  ops->LinkEntry();
  ASSERT_EQ(dialogs, 1);
  EXPECT_DOUBLE_EQ(rozr2.TransDebitBalance, 1000.0);
  EXPECT_DOUBLE_EQ(rozr2.EntryCreditAmount, 1200.0);
  EXPECT_EQ(rozr2.TransDocLabel, "10-01-00001");
  EXPECT_EQ(rozr2.EntryDocLabel, "30-01-00002");
  EXPECT_TRUE(closed(1));  // balances: closed, and off the list of open transactions
  EXPECT_EQ(dm.cdsTransRozT.rowCount(), 0);
  ASSERT_TRUE(ops->WriteBack());
  EXPECT_EQ(sql("Rozlicz.db", "SELECT NRTRANS, CHECKROZL, KWOTAMA FROM Rozlicz WHERE IDNOTY = 3 ORDER BY IDROZL"),
            (SettlementOperationsRows{"0|0|200.0", "1|1|1000.0"}));
  EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = 3"), SettlementOperationsRows{"1|2"});
  EXPECT_EQ(sql("Transroz.db", "SELECT CHECKROZL FROM Transroz WHERE NRTRANS = 1"), SettlementOperationsRows{"1"});

  // The dialog cancelled (an amount refused): nothing settles.
  warnings.clear();
  dialogs = 0;
  typed = 0;
  lines({{4, "10-01-00002", "200-002", "", 100}, {5, "30-01-00003", "", "200-002", 150}});
  open("200-002");
  ASSERT_TRUE(entry("30-01-00003"));
  ops->LinkEntry();
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(entry("30-01-00003"));
  EXPECT_EQ(dm.cdsRozliczT.changeCount(), 0);
}

TEST_F(SettlementOperations, EntryEqualToTheBalanceToTheCentSettlesWithoutTheDialog) {
  // A transaction whose settlements leave a balance with binary noise (0.1 + 0.2 against 0.3), and a rest that
  // falls below half a cent.
  lines({{1, "10-01-00001", "200-001", "", 100.3},
         {2, "30-01-00001", "", "200-001", 100.1},
         {3, "30-01-00002", "", "200-001", 0.2}});
  open();
  ASSERT_TRUE(entry("30-01-00001"));
  ops->LinkEntry();
  ASSERT_TRUE(entry("30-01-00002"));
  ops->LinkEntry();
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(entries.rowCount(), 0);
  EXPECT_TRUE(closed(1));
}

TEST_F(SettlementOperations, LinkRefusals) {
  receivable();
  lines({{6, "30-01-00006", "", "200-009", 50}});
  open();
  showAccount("200-001", true);
  // Closed transaction.
  dm.cdsTransRozT.edit();
  dm.cdsTransRozT.setField("CHECKROZL", true);
  dm.cdsTransRozT.post();
  ASSERT_TRUE(entry("30-01-00001"));
  ops->LinkEntry();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], std::string("Uwaga !|") + SettlementOperationTexts::ClosedTransaction);
  // An account without transactions.
  showAccount("200-009");
  ASSERT_TRUE(entry("30-01-00006"));
  ops->LinkEntry();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1], std::string("Uwaga !|") + SettlementOperationTexts::NoTransaction);
  EXPECT_TRUE(entry("30-01-00006"));
  // No entries at all: only the focus moves.
  showAccount("200-777");
  EXPECT_EQ(ops->LinkEntry(), SettlementFocus::Accounts);
  EXPECT_EQ(ops->DeleteEntry(), SettlementFocus::Accounts);
  EXPECT_EQ(ops->EntryToTransaction(), SettlementFocus::Accounts);
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SettlementOperations, DetachAndDeleteAfterAPartialLinkNeverReadALineTwice) {
  // 1200.00 linked for 1000.00 (the linked part and a rest entry of 200.00), then each way of taking a row off.
  for (const std::string way : {"detach", "delete rest", "detach then delete rest"}) {
    SCOPED_TRACE(way);
    qj.CompanyFolder = root.path() + "/" + std::to_string(way.size());
    fs::create_directories(year());
    for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj()})
      db::Table(year(), def->fileName).create(*def);
    headers.clear();
    warnings.clear();
    receivable();
    open();
    ASSERT_TRUE(entry("30-01-00002"));
    typed = 1000.0;
    ops->LinkEntry();
    showAccount("200-001", true);
    if (way != "delete rest") {
      ASSERT_EQ(dm.cdsRozliczT.rowCount(), 1);
      EXPECT_EQ(ops->DetachSettlement(), SettlementFocus::Accounts);  // written at once
      EXPECT_FALSE(dm.cdsTransRozT.field("CHECKROZL").asBoolean());
      EXPECT_EQ(sql("Rozlicz.db", "SELECT NRTRANS, KWOTAMA FROM Rozlicz WHERE IDNOTY = 3"),
                SettlementOperationsRows{"0|1200.0"});
      EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = 3"),
                SettlementOperationsRows{"0|NULL"});
    }
    if (way != "detach") {
      ASSERT_TRUE(entry("30-01-00002"));
      ops->DeleteEntry();
      ASSERT_TRUE(ops->WriteBack());
      EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS FROM Notyqj WHERE IDNOTY = 3"),
                SettlementOperationsRows{way == "delete rest" ? "1" : "-1"});
    }
    ASSERT_TRUE(ops->WriteBack());
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    expectNoLineOverRead();
    // A rebuild afterwards reads nothing twice.
    const SettlementOperationsRows before =
        sql("Rozlicz.db", "SELECT IDNOTY, SUM(KWOTAMA) FROM Rozlicz GROUP BY IDNOTY");
    open();
    expectNoLineOverRead();
    if (way != "detach then delete rest") {
      EXPECT_EQ(sql("Rozlicz.db", "SELECT IDNOTY, SUM(KWOTAMA) FROM Rozlicz GROUP BY IDNOTY"), before);
    } else {  // the line was given back to the rebuild: read once more, whole
      EXPECT_EQ(sql("Rozlicz.db", "SELECT KWOTAMA, NRTRANS FROM Rozlicz WHERE IDNOTY = 3"),
                SettlementOperationsRows{"1200.0|0"});
    }
  }
}

TEST_F(SettlementOperations, DetachingTheOnlySettlementReopensAndReturnsTheLine) {
  receivable();
  lines({{7, "30-01-00007", "", "200-001", 600}});
  open();
  ASSERT_TRUE(entry("30-01-00001"));
  ops->LinkEntry();
  ASSERT_TRUE(entry("30-01-00007"));
  ops->LinkEntry();
  ASSERT_TRUE(closed(1));
  ASSERT_TRUE(ops->WriteBack());
  showAccount("200-001", true);  // every transaction shown, the closed one included
  ASSERT_TRUE(dm.cdsRozliczT.locate("IDNOTY", Value(7)));
  ops->DetachSettlement();
  EXPECT_FALSE(dm.cdsTransRozT.field("CHECKROZL").asBoolean());
  EXPECT_DOUBLE_EQ(saldo("SALDOWN"), 600.0);
  EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = 7"),
            SettlementOperationsRows{"-1|NULL"});
  EXPECT_EQ(sql("Rozlicz.db", "SELECT COUNT(*) FROM Rozlicz WHERE IDNOTY = 7"), SettlementOperationsRows{"0"});
  EXPECT_EQ(sql("Transroz.db", "SELECT CHECKROZL FROM Transroz WHERE NRTRANS = 1"), SettlementOperationsRows{"0"});
}

TEST_F(SettlementOperations, DeletingATransaction) {
  receivable();
  open();
  ASSERT_TRUE(entry("30-01-00001"));
  ops->LinkEntry();
  EXPECT_EQ(ops->DeleteTransaction(), SettlementFocus::Settlements);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], std::string("Uwaga !|") + SettlementOperationTexts::HasSettlements);
  EXPECT_EQ(dm.cdsTransRozT.rowCount(), 1);
  ops->DetachSettlement();
  EXPECT_EQ(ops->DeleteTransaction(), SettlementFocus::Accounts);
  EXPECT_EQ(sql("Transroz.db", "SELECT COUNT(*) FROM Transroz WHERE NRTRANS > 0"), SettlementOperationsRows{"0"});
  EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = 1"),
            SettlementOperationsRows{"-1|NULL"});
  EXPECT_EQ(ops->DeleteTransaction(), SettlementFocus::Accounts);  // none left
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SettlementOperations, EntriesIntoTransactions) {
  lines({{1, "30-01-00001", "200-001", "", 300, "2019-03-05"},  // a debit on R of a bank document
         {2, "30-01-00002", "", "200-001", 100},                // a credit on R
         {3, "00-00-00000-BO", "", "200-001", 50},              // the opening balance (a credit on R)
         {4, "00-00-00000-BO", "201-001", "", 70}});            // the opening balance, debit on P
  open();
  ASSERT_EQ(dm.cdsTransRozT.rowCount(), 0);
  ASSERT_TRUE(entry("30-01-00002"));
  EXPECT_EQ(ops->EntryToTransaction(), SettlementFocus::Entries);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            std::string("Uwaga błędna strona zapisu konta !|") + WrongSideWarning("30-01-00002", "200", "201"));
  ASSERT_TRUE(entry("30-01-00001"));
  EXPECT_EQ(ops->EntryToTransaction(), SettlementFocus::Transactions);
  ASSERT_EQ(dm.cdsTransRozT.rowCount(), 1);
  EXPECT_EQ(dm.cdsTransRozT.field("TERMINPL").asString(), "2019-03-05");
  EXPECT_FALSE(entry("30-01-00001"));
  ASSERT_TRUE(ops->WriteBack());
  EXPECT_EQ(
      sql("Transroz.db", "SELECT NRTRANS, CHECKROZL, KWOTAWN, DATAD, TERMINPL, IDNOTY FROM Transroz WHERE NRTRANS > 0"),
      SettlementOperationsRows{"1|0|300.0|2019-03-05|2019-03-05|1"});
  EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS FROM Notyqj WHERE IDNOTY = 1"), SettlementOperationsRows{"1"});
  // The opening balance's entries stay as they are, without a message.
  warnings.clear();
  showAccount("201-001");
  ASSERT_TRUE(entry("00-00-00000-BO"));
  ops->EntryToTransaction();
  EXPECT_TRUE(entry("00-00-00000-BO"));
  EXPECT_EQ(warnings.size(), 1u);  // a debit on P: the wrong side
  warnings.clear();
  lines({{5, "00-00-00000-BO", "", "201-002", 70}});
  open("201-002");
  ASSERT_TRUE(entry("00-00-00000-BO") || dm.cdsTransRozT.rowCount() == 1);  // pass 1 made it a transaction
}

TEST_F(SettlementOperations, DueDatePresetAndRefusal) {
  EXPECT_EQ(UserDate("2019-02-28", true, "-"), "2019-02-28");
  EXPECT_EQ(UserDate("2019-02-28", false, "."), "28.02.2019");
  receivable();
  open();
  std::string preset;
  std::string answer = "2019-04-30";
  ops->AskDueDate = [&](const std::string& shown) -> std::optional<std::string> {
    preset = shown;
    return answer;
  };
  settlements->year.dateYearFirst = false;
  settlements->year.dateSeparator = ".";
  ops->EditDueDate();
  EXPECT_EQ(preset, "28.02.2019");
  EXPECT_EQ(dm.cdsTransRozT.field("TERMINPL").asString(), "2019-04-30");
  settlements->year.dateYearFirst = true;
  settlements->year.dateSeparator = "-";
  answer = "";
  ops->EditDueDate();
  EXPECT_EQ(preset, "2019-04-30");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], std::string("Uwaga !|") + SettlementOperationTexts::EmptyDueDate);
  EXPECT_EQ(dm.cdsTransRozT.field("TERMINPL").asString(), "2019-04-30");
  showAccount("200-777");
  ops->EditDueDate();
  EXPECT_EQ(warnings.back(), std::string("Uwaga !|") + SettlementOperationTexts::NoTransactionData);
}

TEST_F(SettlementOperations, WriteBackIsAllOrNothing) {
  receivable();
  open();
  ASSERT_TRUE(entry("30-01-00002"));
  typed = 1000.0;
  ops->LinkEntry();  // a settlement, a rest entry, the line, the closed transaction
  const std::string files[] = {"Notyqj.db", "Transroz.db", "Rozlicz.db"};
  const auto snapshot = [&] {
    std::map<std::string, SettlementOperationsRows> s;
    s["Notyqj.db"] = sql("Notyqj.db", "SELECT * FROM Notyqj ORDER BY IDNOTY");
    s["Transroz.db"] = sql("Transroz.db", "SELECT * FROM Transroz ORDER BY NRTRANS");
    s["Rozlicz.db"] = sql("Rozlicz.db", "SELECT * FROM Rozlicz ORDER BY IDROZL");
    return s;
  };
  const auto before = snapshot();
  // Killed at each row of the write (4 rows: the transaction, two settlement rows, the line).
  for (int stop = 1; stop <= 4; ++stop) {
    const pid_t child = fork();
    if (child == 0) {
      db::faults::setApplyHook([&](int rows) {
        if (rows == stop) _exit(42);
      });
      ops->WriteBack();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << stop;
    EXPECT_EQ(snapshot(), before) << "stopped at row " << stop;
    for (const auto& f : files) EXPECT_EQ(dbtest::integrity(year() + "/" + f), "ok");
  }
  // Refused by the disk: reported with the table, everything still pending, then written whole.
  {
    db::faults::ScopedFault full(2, db::faults::Fault::DiskFull);
    EXPECT_FALSE(ops->WriteBack());
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Wystąpił poważny błąd z bazą : \""), std::string::npos);
  EXPECT_EQ(snapshot(), before);
  EXPECT_GT(dm.cdsRozliczT.changeCount() + dm.cdsTransRozT.changeCount(), 0);
  ASSERT_TRUE(ops->WriteBack());
  EXPECT_EQ(dm.cdsTransRozT.changeCount() + dm.cdsRozliczT.changeCount() + settlements->cds2NotyT.changeCount(), 0);
  const auto after = snapshot();
  EXPECT_EQ(after.at("Rozlicz.db").size(), before.at("Rozlicz.db").size() + 1);
  EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS FROM Notyqj WHERE IDNOTY = 3"), SettlementOperationsRows{"1"});
}

TEST_F(SettlementOperations, DialogAmountLimits) {
  // The transaction's debit balance 1000.00, a credit entry of 1200.00: the credit editor is the one edited.
  struct Case {
    bool debitSide, debitEditor;
    double typed;
    double debit, credit;
    bool refused;
    const char* warning;
  };
  const Case cases[] = {
      {false, false, 1000.0, 0, 1000.0, false, ""},
      {false, false, 1000.001, 0, 1000.0, false, ""},  // to the cent: 1000.00
      {false, false, 1000.01, 0, 0, true, SettlementOperationTexts::OverDebitBalance},
      {false, true, 5.0, 0, 0, false, ""},  // the other side's editor only clears the amounts
      {true, true, 300.0, 300.0, 0, false, ""},
      {true, true, 300.02, 0, 0, true, SettlementOperationTexts::OverCreditBalance},
  };
  for (const Case& c : cases) {
    rozr2 = SettlementHandOver{};
    rozr2.TransDebitBalance = 1000.0;
    rozr2.TransCreditBalance = 300.01;
    rozr2.SettleDebitSide = c.debitSide;
    rozr2.SettleDebitAmount = rozr2.SettleCreditAmount = 77;
    EXPECT_EQ(LeaveSettleAmount(c.debitEditor, c.typed), c.warning) << c.typed;
    EXPECT_DOUBLE_EQ(rozr2.SettleDebitAmount, c.debit) << c.typed;
    EXPECT_DOUBLE_EQ(rozr2.SettleCreditAmount, c.credit) << c.typed;
    EXPECT_EQ(rozr2.AmountRefused, c.refused) << c.typed;
  }
}

TEST_F(SettlementOperations, PartialLinkDialogOnScreen) {
  // The payment of 1200.00 against the receivable of 1000.00, through the real dialog: 1000.01 is refused and
  // Zapisz then settles nothing; 1000,00 and Zapisz settle 1000.00; Esc cancels.
  receivable();
  open();
  ops->SettleDialog = [] {
    ShowTORozrach2(nullptr);
    return qj.DialogAccepted;
  };
  const auto shown = [](double x) { return text::formatFloat("0.00", x, sys::locale().decimalSep); };
  const auto link = [&](s::Items steps) {
    ui::ScriptHost host({s::window("TORozrach2", std::move(steps))});
    ui::HostScope scope(host);
    ASSERT_TRUE(entry("30-01-00002"));
    ops->LinkEntry();
    EXPECT_EQ(host.finish(), "");
  };
  link({s::caption("Rozliczenie transakcji"), s::check("LabDow1", "10-01-00001"), s::check("LabDow2", "30-01-00002"),
        s::check("Edit1", shown(1000)), s::check("Edit2", shown(0)), s::check("cxEdit4", shown(1200)),
        s::disabled("cxEdit3"), s::focused("cxEdit4"), s::keys("cxEdit4", "1000,01{Enter}"),
        s::warning("Uwaga !", SettlementOperationTexts::OverDebitBalance), s::check("cxEdit4", shown(1200)),
        s::set("cxEdit4", "1000,00"), s::click("BitBtn1")});
  EXPECT_EQ(dm.cdsRozliczT.rowCount(), 0);
  EXPECT_EQ(dm.cdsRozliczT.changeCount(), 0);
  link({s::keys("cxEdit4", "{Esc}")});
  EXPECT_EQ(dm.cdsRozliczT.changeCount(), 0);
  link({s::keys("cxEdit4", "1000,00{Enter}"), s::click("BitBtn1")});
  EXPECT_TRUE(closed(1));
  ASSERT_TRUE(ops->WriteBack());
  EXPECT_EQ(sql("Rozlicz.db", "SELECT NRTRANS, CHECKROZL, KWOTAMA FROM Rozlicz WHERE IDNOTY = 3 ORDER BY IDROZL"),
            (SettlementOperationsRows{"0|0|200.0", "1|1|1000.0"}));
  EXPECT_EQ(sql("Notyqj.db", "SELECT NRTRANS, ROZRACH FROM Notyqj WHERE IDNOTY = 3"), SettlementOperationsRows{"1|2"});
}

TEST_F(SettlementOperations, CloseSavesSnapshotsWithEveryChange) {
  receivable();
  open();
  ASSERT_TRUE(entry("30-01-00001"));
  ops->LinkEntry();
  ASSERT_TRUE(entry("30-01-00002"));
  typed = 600.0;
  ops->LinkEntry();  // closes transaction 1 and leaves a rest of 600.00
  ASSERT_TRUE(ops->CloseWriteBack());
  EXPECT_TRUE(warnings.empty());
  // The snapshots hold every row of the files, whatever the lists showed.
  const auto packetRows = [&](const char* name, const char* key) {
    db::Dataset d;
    db::loadPacket(d, year() + "/" + name + ".XML");
    d.setIndexFieldNames(key);
    SettlementOperationsRows out;
    for (d.first(); !d.eof(); d.next())
      out.push_back(std::to_string(d.field(key).asInteger()) + "|" + (d.field("CHECKROZL").asBoolean() ? "1" : "0") +
                    "|" + std::to_string(std::llround(d.field("KWOTAMA").asFloat() * 100)));
    return out;
  };
  EXPECT_EQ(packetRows("cdsRozliczT", "IDROZL"),
            sql("Rozlicz.db",
                "SELECT IDROZL, CHECKROZL, CAST(ROUND(KWOTAMA * 100) AS INTEGER) FROM Rozlicz ORDER BY IDROZL"));
  EXPECT_EQ(packetRows("cdsTransRozT", "NRTRANS").size(), 2u);
  EXPECT_EQ(packetRows("cdsTransRozT", "NRTRANS")[1], "1|1|0");
}

TEST_F(SettlementOperations, LineGoneWarnsAndTheRowsChangeAllTheSame) {
  // The posting lines were changed since the lists were read: each operation names its warning.
  receivable();
  lines({{4, "30-01-00004", "200-001", "", 80}});
  open();
  const auto dropLine = [&](int id) {
    ASSERT_TRUE(settlements->cds2NotyT.locate("IDNOTY", Value(id)));
    settlements->cds2NotyT.remove();
  };
  dropLine(2);
  ASSERT_TRUE(entry("30-01-00001"));
  ops->LinkEntry();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], std::string("Uwaga !|") + SettlementOperationTexts::OtherLine);
  EXPECT_FALSE(entry("30-01-00001"));  // linked all the same
  ASSERT_EQ(dm.cdsRozliczT.rowCount(), 1);
  ops->SettleDialog = {};
  dm.cdsRozliczT.first();
  const auto expectLast = [&](const char* caption, const char* dowod) {
    EXPECT_EQ(warnings.back(), std::string(caption) + "|" + MissingLineWarning(dowod));
  };
  // Detach (written at once).
  ops->DetachSettlement();
  expectLast("Uwaga 1", "30-01-00001");
  dropLine(3);
  ASSERT_TRUE(entry("30-01-00002"));
  ops->DeleteEntry();
  expectLast("Uwaga 2", "30-01-00002");
  dropLine(4);
  ASSERT_TRUE(entry("30-01-00004"));
  ops->EntryToTransaction();
  expectLast("Uwaga 3", "30-01-00004");
  EXPECT_EQ(dm.cdsTransRozT.rowCount(), 2);  // made all the same
  dropLine(1);
  showAccount("200-001");
  ops->DeleteTransaction();
  expectLast("Uwaga 4", "10-01-00001");
}
