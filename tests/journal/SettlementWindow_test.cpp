// The settlement window on real widgets and a real year, played by the scripted host: the rebuild's question as
// it opens, the lists of the account it is opened with, links by Enter with and without the partial-link
// dialog, the three switches (scrolling never closes a transaction, a link or an account change does), the
// check box of the closed transactions, the account search, the buttons by focus, help, the due date through
// the pop-up menu, the layout switch at 1600 pixels, and the close: one write of every change, the snapshots in
// the year folder, a write killed half-way leaving the files as they were. Files are read back through SQLite.
#include "QJ_rozrach.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "JournalYear.h"
#include "QJ_Linki.h"
#include "QJ_Rozrach_aktualiz.h"
#include "Settlements.h"
#include "WidgetTestApp.h"
#include "db/faults.h"
#include "db/packet.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "CompanyYear.h"
#include "sys/files.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/scripthost.h"
#include "ui/skin.h"
#include "WqryDaty.h"
#include "ShellEntryPoints.h"

namespace {

namespace s = ui::script;
using db::Value;
using SettlementWindowFields = std::vector<std::pair<const char*, Value>>;

s::Item stepSettlementWindow(std::string what, std::function<std::string(TORozrach&)> fn) {
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TORozrach&>(d)); });
}

s::Item rowsSettlementWindow(const char* grid, int wanted) {
  return stepSettlementWindow(std::string(grid) + " rows", [grid, wanted](TORozrach& w) {
    const ui::DataGrid* g = w.findChild<ui::DataGrid*>(grid);
    const int n = g->recordCount();
    return n == wanted ? std::string() : std::string(grid) + ": " + std::to_string(n) + " rows";
  });
}

// An amount as the window's sum and balance fields show it.
std::string amount(double x) { return text::formatMasked("# ### ### ##0.00 ", x, sys::locale().decimalSep); }

s::Item rebuild(bool yes = true) {
  return s::ask(ui::Icon::Information, "Uwaga !", RefreshQuestion(qj.ReceivablesPrefix, qj.PayablesPrefix), yes);
}

// Swallows every paint of a forked child's windows.
class NoPainting : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    return e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint ||
           e->type() == QEvent::UpdateLater;
  }
};

class SettlementWindow : public testing::Test, public uitest::WithApplication {
 protected:
  SettlementWindow() {
    shell::registerEntry(cmd::AskDates, &AskDates);  // the date dialog, as the program has it
    qj.VatPayerCode = "1";                           // not a VAT payer: the transactions take the lines' own amounts
    qj.DeductionRatio = 100;
    for (const char* a : {"200-001", "200-002", "201-001"}) y.setAccount(a, 0, 0);
  }
  ~SettlementWindow() override {
    for (const char* file : {"Notyqj.db", "Transroz.db", "Rozlicz.db"})
      if (std::filesystem::exists(y.table(file))) {
        EXPECT_EQ(dbtest::integrity(y.table(file)), "ok") << file;
      }
  }

  void doc(const std::string& dowod, const std::string& k1, const std::string& k2, double kwota) {
    y.addHeader({{"DOWOD", dowod}, {"DATAD", "2019-01-15"}, {"DATAZ", "2019-02-28"}});
    y.addLine(dowod, k1, k2, kwota, "zapis " + dowod);
  }
  // A receivable of 1000.00 on 200-001 and two payments of 400.00 and 1200.00.
  void receivable() {
    doc("10-01-00001", "200-001", "730", 1000.00);
    doc("30-01-00001", "130", "200-001", 400.00);
    doc("30-01-00002", "130", "200-001", 1200.00);
  }
  // Rows written straight into the settlement tables (the rebuild is then declined).
  void table(const char* file, const db::TableDef& def, const std::vector<SettlementWindowFields>& rs) {
    db::Table t(y.yearFolder(), file);
    if (!t.exists()) t.create(def);
    t.open();
    db::Transaction tx(t);
    for (const auto& row : rs) {
      t.append();
      for (const auto& [name, v] : row) t.setField(name, v);
      t.post();
    }
    tx.commit();
  }

  void play(const std::string& account, s::Items steps, bool answer = true) {
    y.applyAll();
    qj.AccountSymbol = account;
    host.expect({rebuild(answer), s::window("TORozrach", std::move(steps))});
    ShowTORozrach(nullptr);
    EXPECT_EQ(host.finish(), "");
  }

  std::string stored(const char* file, const std::string& sql) { return y.stored(file, sql); }

  shell::CommandTableScope commands;
  JournalYear y;
  ui::ScriptHost host;
  ui::HostScope scope{host};
};

// The accountant's example through the window: 400.00 links by Enter without the dialog and 600.00 stays open;
// 1200.00 opens the dialog, 1000.00 settles and closes the transaction, 200.00 stays an unsettled entry.
TEST_F(SettlementWindow, LinksByEnterWithAndWithoutTheDialog) {
  receivable();
  play("200-001",
       {s::caption(qj.SystemCaption + "  Edycja rozrachunków za rok : " + qj.YearText + "   dla " + qj.CompanyCaption),
        s::check("LayAktKonto", "200-001     KONTO 200-001 "), s::focused("gvGridKonta"),
        rowsSettlementWindow("cxGrid1", 1), rowsSettlementWindow("cxGrid2", 0), rowsSettlementWindow("cxGrid3", 2),
        s::check("EditSumaWN", amount(1000)), s::check("EditSaldoWN", amount(1000)), s::visible("LabNierozl"),
        // Enter on the account, on the transaction, on the first entry (400.00, the earlier IDROZL).
        s::keys("gvGridKonta", "{Enter}"), s::focused("gvTransakcje"), s::keys("gvTransakcje", "{Enter}"),
        s::focused("gvRozlicz0"), s::keys("gvRozlicz0", "{Enter}"), s::focused("gvGridKonta"),
        rowsSettlementWindow("cxGrid2", 1), rowsSettlementWindow("cxGrid3", 1), s::check("EditSaldoWN", amount(600)),
        s::visible("LabNierozl"),
        stepSettlementWindow("footers",
                             [](TORozrach& w) {
                               const std::string t = w.cxGrid1->summaryText("OPIS").toStdString();
                               const std::string r = w.cxGrid2->summaryText("OPIS").toStdString();
                               return t == "Suma 1 transakcji" && r == "    Suma 1 rozliczeń" ? std::string()
                                                                                              : t + "|" + r;
                             }),
        // 1200.00 is more than is left: the dialog, 1000.00 typed.
        s::keys("gvRozlicz0", "{Enter}"),
        s::window("TORozrach2", {s::check("Edit1", text::formatFloat("0.00", 600, sys::locale().decimalSep)),
                                 s::keys("cxEdit4", "600,00{Enter}"), s::click("BitBtn1")}),
        rowsSettlementWindow("cxGrid1", 0), rowsSettlementWindow("cxGrid3", 1), s::hidden("LabNierozl"),
        s::click("cxButton1")});
  EXPECT_EQ(stored("Transroz.db", "SELECT CHECKROZL FROM Transroz WHERE NRTRANS = 1"), "1");
  EXPECT_EQ(
      y.storedRows("Rozlicz.db", "SELECT NRTRANS || '|' || CHECKROZL || '|' || KWOTAMA FROM Rozlicz ORDER BY IDROZL"),
      (std::vector<std::string>{"0|0|600.0", "1|1|400.0", "1|1|600.0"}));
  EXPECT_EQ(y.storedRows("Notyqj.db",
                         "SELECT IFNULL(NRTRANS, '') || '|' || IFNULL(ROZRACH, '') FROM Notyqj "
                         "WHERE DOWOD LIKE '30-%' ORDER BY DOWOD"),
            (std::vector<std::string>{"1|2", "1|2"}));
  // The snapshots in the year folder hold the same rows as the files.
  db::Dataset snap;
  db::loadPacket(snap, y.yearFolder() + "/cdsRozliczT.XML");
  EXPECT_EQ(snap.rowCount(), 3);
  db::loadPacket(snap, y.yearFolder() + "/cdsTransRozT.XML");
  ASSERT_TRUE(snap.locate("NRTRANS", Value(1)));
  EXPECT_TRUE(snap.field("CHECKROZL").asBoolean());
  EXPECT_FALSE(DM->cdsKontaT.filtered());
}

// The dialog's refusal: 1200.00 against 1000.00 left, 1000.01 refused, Zapisz then settles nothing.
TEST_F(SettlementWindow, RefusedAmountSettlesNothing) {
  receivable();
  play("200-001",
       {s::keys("gvGridKonta", "{Enter}"), s::keys("gvTransakcje", "{Enter}"), s::keys("gvRozlicz0", "{Down}{Enter}"),
        s::window("TORozrach2",
                  {s::check("cxEdit4", text::formatFloat("0.00", 1200, sys::locale().decimalSep)),
                   s::keys("cxEdit4", "1000,01{Enter}"),
                   s::warning("Uwaga !", SettlementOperationTexts::OverDebitBalance), s::click("BitBtn1")}),
        rowsSettlementWindow("cxGrid2", 0), rowsSettlementWindow("cxGrid3", 2), s::focused("gvGridKonta"),
        s::click("cxButton1")});
  EXPECT_EQ(stored("Rozlicz.db", "SELECT COUNT(*) FROM Rozlicz WHERE NRTRANS > 0"), "0");
}

// The balance of the current transaction in the skin's red while it is open, in the skin's text colour once it
// balances (never a fixed black, which the dark skin would not show).
s::Item balanceColour(bool red) {
  return stepSettlementWindow(red ? "balance in red" : "balance in the text colour", [red](TORozrach& w) {
    const QColor shown = w.balance().EditSaldoWN->palette().color(QPalette::Text);
    const QColor wanted = red ? ui::alertColour() : QApplication::palette().color(QPalette::Text);
    return shown == wanted ? std::string() : shown.name().toStdString() + " instead of " + wanted.name().toStdString();
  });
}

// Played in the dark skin, the default one again afterwards.
struct DarkSkin {
  DarkSkin() { ui::applySkin("Ciemna"); }
  ~DarkSkin() { ui::applySkin(ui::defaultSkinName()); }
};

// Scrolling to a balanced open transaction only shows its balance; moving to an account whose first
// transaction balances closes it. The check box adds the closed transactions and, unticked, keeps them until
// another account is chosen. In the dark skin the balance reads in its colours.
TEST_F(SettlementWindow, ScrollingNeverClosesALinkOrAnAccountChangeDoes) {
  const DarkSkin dark;
  CreateTransrozTable(y.yearFolder());
  table("Transroz.db", qjTables::Transroz(),
        {{{"NRTRANS", 1},
          {"CHECKROZL", false},
          {"DOWOD", "10-01-00001"},
          {"KONTO", "200-001"},
          {"KWOTAWN", 1000.0},
          {"KWOTAMA", 0.0}},
         {{"NRTRANS", 2},
          {"CHECKROZL", false},
          {"DOWOD", "10-01-00002"},
          {"KONTO", "200-001"},
          {"KWOTAWN", 500.0},
          {"KWOTAMA", 0.0}},
         {{"NRTRANS", 3},
          {"CHECKROZL", false},
          {"DOWOD", "10-01-00003"},
          {"KONTO", "200-002"},
          {"KWOTAWN", 300.0},
          {"KWOTAMA", 0.0}},
         {{"NRTRANS", 4},
          {"CHECKROZL", true},
          {"DOWOD", "10-01-00004"},
          {"KONTO", "200-001"},
          {"KWOTAWN", 70.0},
          {"KWOTAMA", 0.0}}});
  table("Rozlicz.db", qjTables::Rozlicz(),
        {{{"IDROZL", 1},
          {"NRTRANS", 2},
          {"CHECKROZL", true},
          {"DOWOD", "30-01-00001"},
          {"KONTO", "200-001"},
          {"KWOTAWN", 0.0},
          {"KWOTAMA", 500.0}},
         {{"IDROZL", 2},
          {"NRTRANS", 3},
          {"CHECKROZL", true},
          {"DOWOD", "30-01-00002"},
          {"KONTO", "200-002"},
          {"KWOTAWN", 0.0},
          {"KWOTAMA", 300.0}},
         {{"IDROZL", 3},
          {"NRTRANS", 4},
          {"CHECKROZL", true},
          {"DOWOD", "30-01-00003"},
          {"KONTO", "200-001"},
          {"KWOTAWN", 0.0},
          {"KWOTAMA", 70.0}}});
  const auto closedFlag = [](int no) {
    return stepSettlementWindow("transaction " + std::to_string(no), [no](TORozrach&) {
      db::Dataset all;
      all.cloneCursor(DM->cdsTransRozT);
      return all.locate("NRTRANS", Value(no)) && !all.field("CHECKROZL").asBoolean() ? std::string() : "closed";
    });
  };
  play("200-001",
       {rowsSettlementWindow("cxGrid1", 2), s::visible("LabNierozl"), balanceColour(true),
        s::keys("gvTransakcje", "{Down}"), rowsSettlementWindow("cxGrid1", 2), rowsSettlementWindow("cxGrid2", 1),
        s::check("EditSaldoWN", amount(0)), s::hidden("LabNierozl"), balanceColour(false), closedFlag(2), s::keys("gvTransakcje", "{Up}{Down}{Up}"),
        rowsSettlementWindow("cxGrid1", 2), closedFlag(2),
        // Another account: its balanced first transaction closes at once.
        s::keys("gvGridKonta", "{Down}"), s::check("LayAktKonto", "200-002     KONTO 200-002 "),
        rowsSettlementWindow("cxGrid1", 0),
        stepSettlementWindow("balance fields hidden without transactions",
                             [](TORozrach& w) { return w.balance().EditSaldoWN->isVisible() ? "shown" : ""; }),
        // The closed ones: ticked they come, unticked they stay until another account.
        s::set("CheckBox1", "1"), rowsSettlementWindow("cxGrid1", 1), s::focused("gvGridKonta"),
        s::set("CheckBox1", "0"), rowsSettlementWindow("cxGrid1", 1), s::keys("gvGridKonta", "{Up}"),
        rowsSettlementWindow("cxGrid1", 2), s::set("CheckBox1", "1"), rowsSettlementWindow("cxGrid1", 3),
        s::click("cxButton1")},
       false);
  EXPECT_EQ(
      y.storedRows("Transroz.db", "SELECT NRTRANS || '|' || CHECKROZL FROM Transroz WHERE NRTRANS > 0 ORDER BY 1"),
      (std::vector<std::string>{"1|0", "2|0", "3|1", "4|1"}));
}

// The search keeps the accounts whose symbol or name holds the text; Esc empties the field and the filter
// stays ("USUŃ  FILTR" as the field is left); entering the field again lifts it.
TEST_F(SettlementWindow, AccountSearch) {
  y.applyAll();
  const std::string all = stored("Kontaqj.db",
                                 "SELECT COUNT(*) FROM Kontaqj WHERE SYMBOL >= '200' AND SYMBOL <= "
                                 "'201-ZZZZZZZZZZZZZZZZ'");
  const std::string with01 =
      stored("Kontaqj.db",
             "SELECT COUNT(*) FROM Kontaqj WHERE SYMBOL >= '200' AND SYMBOL <= '201-ZZZZZZZZZZZZZZZZ' AND "
             "(SYMBOL LIKE '%01%' OR NAZWA LIKE '%01%')");
  ASSERT_GT(std::stoi(all), std::stoi(with01));
  const auto hint = [](const char* wanted) {
    return stepSettlementWindow(std::string("hint ") + wanted, [wanted](TORozrach& w) {
      const std::string h = w.accounts().edtSzukaj->placeholderText().toStdString();
      return h == wanted ? std::string() : h;
    });
  };
  // clang-format off
  play("200-001",
       {rowsSettlementWindow("cxGridKonta", std::stoi(all)), hint("WPISZ  OPIS"), s::keys("edtSzukaj", "0 1"),
        rowsSettlementWindow("cxGridKonta", std::stoi(with01)), s::keys("edtSzukaj", "{Esc}"), s::check("edtSzukaj", ""),
        s::focused("gvGridKonta"), hint("USUŃ  FILTR"), rowsSettlementWindow("cxGridKonta", std::stoi(with01)),
        s::keys("edtSzukaj", "200-002{Enter}"), s::check("edtSzukaj", "200-002"), rowsSettlementWindow("cxGridKonta", 1),
        s::focused("gvGridKonta"), s::check("LayAktKonto", "200-002     KONTO 200-002 "),
        s::keys("edtSzukaj", "zzz{Enter}"), s::check("edtSzukaj", ""), rowsSettlementWindow("cxGridKonta", std::stoi(all)),
        s::keys("edtSzukaj", "{Esc}"), hint("WPISZ  OPIS"), s::click("cxButton1")});
  // clang-format on
}

// The buttons by the grid entered; a grid without rows sends the focus back to the account list.
TEST_F(SettlementWindow, ButtonsByFocus) {
  receivable();
  const auto buttons = [](const char* wanted) {
    return stepSettlementWindow(std::string("buttons ") + wanted, [wanted](TORozrach& w) {
      std::string on;
      for (QPushButton* b : {w.DodajDoRozl, w.OdlaczBtn, w.KasujBtn, w.DodajDoTrans, w.OdlaczTrBtn})
        on += b->isEnabled() ? "1" : "0";
      return on == wanted ? std::string() : "enabled: " + on;
    });
  };
  play("200-001",
       {buttons("00000"), s::keys("gvTransakcje", ""), buttons("00001"), s::keys("gvRozlicz1", ""),
        s::focused("gvGridKonta"), buttons("00000"), s::keys("gvRozlicz0", ""), buttons("10110"),
        s::keys("gvRozlicz0", "{Enter}"), s::keys("gvRozlicz1", ""), s::focused("gvRozlicz1"), buttons("01000"),
        // The transaction with a settlement cannot be deleted: its Delete key warns and shows the settlements.
        s::keys("gvTransakcje", "{Del}"), s::warning("Uwaga !", SettlementOperationTexts::HasSettlements),
        s::focused("gvRozlicz1"), rowsSettlementWindow("cxGrid1", 1),
        // Detached: the transaction is open again, its payment back among the entries.
        s::click("OdlaczBtn"), rowsSettlementWindow("cxGrid2", 0), rowsSettlementWindow("cxGrid3", 1),
        s::focused("gvGridKonta"),
        // An account without anything: every grid sends the focus back.
        s::keys("gvGridKonta", "{Down}"), s::keys("gvRozlicz0", ""), s::focused("gvGridKonta"), buttons("00000"),
        s::keys("gvTransakcje", ""), s::focused("gvGridKonta"), s::click("cxButton1")});
  // The detach was written at once; the payment line is unread again.
  EXPECT_EQ(stored("Notyqj.db",
                   "SELECT IFNULL(NRTRANS, '') || '|' || IFNULL(ROZRACH, '') FROM Notyqj WHERE DOWOD = "
                   "'30-01-00001'"),
            "-1|");
}

// F5 of the main window hands "200-", which is no account: empty lists on the first settlement account until
// an account is focused. F1 and the help button open the settlements' help topic.
TEST_F(SettlementWindow, OpenedWithoutAnAccountShowsEmptyListsAndHelp) {
  receivable();
  play("200-", {rowsSettlementWindow("cxGrid1", 0), rowsSettlementWindow("cxGrid3", 0),
                stepSettlementWindow("caption",
                                     [](TORozrach& w) {
                                       const std::string wanted =
                                           "200-     " + DM->cdsKontaT.field("NAZWA").asString() + " ";
                                       const std::string shown = w.LayAktKonto->caption().toStdString();
                                       return shown == wanted ? std::string() : shown;
                                     }),
                s::keys("gvGridKonta", "{F1}"), s::click("LayGlownyRozrachGroup16Button0"), s::focused("gvGridKonta"),
                stepSettlementWindow("first account",
                                     [](TORozrach&) {
                                       return DM->cdsKontaT.field("SYMBOL").asString() < "200-001"
                                                  ? ""
                                                  : DM->cdsKontaT.field("SYMBOL").asString();
                                     }),
                stepSettlementWindow("to 200-001",
                                     [](TORozrach& w) {
                                       db::Dataset& k = DM->cdsKontaT;
                                       const int first = k.currentRow();
                                       if (!k.locate("SYMBOL", Value("200-001"))) return std::string("no 200-001");
                                       const int row = k.currentRow();
                                       k.moveTo(first);
                                       return w.accounts().cxGridKonta->setCurrentRow(row) ? std::string()
                                                                                           : std::string("not shown");
                                     }),
                rowsSettlementWindow("cxGrid1", 1), rowsSettlementWindow("cxGrid3", 2),
                s::check("LayAktKonto", "200-001     KONTO 200-001 "), s::click("cxButton1")});
  const auto& shown = host.shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "shell-open " + s::quoted(HelpAddress(HelpTopicSettlements))), 2);
  EXPECT_EQ(qj.AccountSymbol, "200-001");
}

// A year with a settled payment whose Transroz.db or Rozlicz.db is found emptied, cut short or overwritten: the
// window makes nothing anew and changes no table. A damaged Rozlicz.db is named once in the damaged-table message
// (the transactions show, and none can be deleted without its settlements); a damaged Transroz.db brings the
// offer to make the transactions again from the journal, and No leaves it. Restored, the pairing is all there.
// Yes remakes the transactions and reads the payments again as entries, as the offer says.
TEST_F(SettlementWindow, ADamagedSettlementTableOfASettledYearIsNeverMadeAnew) {
  receivable();
  // 400.00 linked by Enter: 600.00 stays open.
  play("200-001", {s::keys("gvGridKonta", "{Enter}"), s::keys("gvTransakcje", "{Enter}"),
                   s::keys("gvRozlicz0", "{Enter}"), s::check("EditSaldoWN", amount(600)), s::click("cxButton1")});
  const std::string settled = "SELECT IDROZL, NRTRANS, CHECKROZL, KWOTAMA, IDNOTY FROM Rozlicz ORDER BY IDROZL";
  ASSERT_EQ(y.storedRows("Rozlicz.db", settled), (std::vector<std::string>{"2|0|0|1200.0|3", "3|1|1|400.0|2"}));
  const auto tables = [this] {
    std::map<std::string, std::string> bytes;
    for (const auto& e : std::filesystem::directory_iterator(y.yearFolder()))
      if (e.path().extension() == ".db") bytes[e.path().filename().string()] = sys::readFileBytes(e.path().string());
    return bytes;
  };
  for (const std::string file : {"Transroz.db", "Rozlicz.db"}) {
    const std::string sound = sys::readFileBytes(y.table(file));
    ASSERT_GT(sound.size(), 4096u);
    for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
      SCOPED_TRACE(file + " " + d.name);
      sys::writeFileBytes(y.table(file), d.bytes);
      const auto before = tables();
      const std::string error = "Nie można otworzyć zbioru " + file + ": " + d.reason;
      const bool transactions = file == "Transroz.db";
      // Neither a transaction deleted without its settlements nor an entry turned into a transaction without the
      // transactions.
      s::Items steps{rowsSettlementWindow("cxGrid1", transactions ? 0 : 1), rowsSettlementWindow("cxGrid2", 0),
                     s::keys("gvTransakcje", "{Del}"), rowsSettlementWindow("cxGrid1", transactions ? 0 : 1)};
      if (transactions) {
        steps.push_back(rowsSettlementWindow("cxGrid3", 1));
        steps.push_back(s::keys("gvRozlicz0", ""));
        steps.push_back(s::click("DodajDoTrans"));
        steps.push_back(rowsSettlementWindow("cxGrid3", 1));
      }
      steps.push_back(s::click("cxButton1"));
      host.expect({transactions
                       ? s::ask(ui::Icon::Information, "Uwaga !", LostTransactionsQuestion(file, error), false)
                       : s::warning("Uwaga !", DamagedTableMessage(error, file)),
                   s::window("TORozrach", std::move(steps))});
      ShowTORozrach(nullptr);
      EXPECT_EQ(host.finish(), "");
      EXPECT_EQ(tables(), before);
      sys::writeFileBytes(y.table(file), sound);
    }
  }
  play("200-001", {s::check("EditSaldoWN", amount(600)), s::click("cxButton1")}, false);
  EXPECT_EQ(y.storedRows("Rozlicz.db", settled), (std::vector<std::string>{"2|0|0|1200.0|3", "3|1|1|400.0|2"}));

  // Made again from the journal: the sale is transaction 1 anew, both payments are entries to link again.
  sys::writeFileBytes(y.table("Transroz.db"), "");
  host.expect({s::ask(ui::Icon::Information, "Uwaga !",
                      LostTransactionsQuestion("Transroz.db", "Nie można otworzyć zbioru Transroz.db: plik jest pusty."),
                      true),
               rebuild(true),
               s::window("TORozrach", {rowsSettlementWindow("cxGrid1", 1), rowsSettlementWindow("cxGrid3", 2),
                                       s::check("EditSaldoWN", amount(1000)), s::click("cxButton1")})});
  ShowTORozrach(nullptr);
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(y.storedRows("Transroz.db", "SELECT NRTRANS, DOWOD, KWOTAWN FROM Transroz ORDER BY NRTRANS"),
            (std::vector<std::string>{"0|TRANSAKCJA-0|NULL", "1|10-01-00001|1000.0"}));
  EXPECT_EQ(y.storedRows("Rozlicz.db", "SELECT NRTRANS, CHECKROZL, KWOTAMA, IDNOTY FROM Rozlicz ORDER BY IDROZL"),
            (std::vector<std::string>{"0|0|400.0|2", "0|0|1200.0|3"}));
}

// The due date through the pop-up menu: preset in the user's order, the new one kept, an empty one refused.
TEST_F(SettlementWindow, DueDateThroughThePopupMenu) {
  receivable();
  qj.DateYearFirst = true;
  qj.DateSeparatorText = "-";
  play("200-001",
       {s::keys("gvTransakcje", ""), s::command("TerminItem1"),
        s::window("TDataQueryDlgH",
                  {s::check("FromEdit", "2019-02-28"), s::set("FromEdit", "2019-03-31"), s::click("OkBtn")}),
        s::command("TerminItem1"), s::window("TDataQueryDlgH", {s::check("FromEdit", "2019-03-31"), s::close()}),
        s::click("cxButton1")});
  EXPECT_EQ(stored("Transroz.db", "SELECT TERMINPL FROM Transroz WHERE NRTRANS = 1"), "2019-03-31");
}

// The transactions and their settlements one above the other below 1600 pixels, side by side from there.
TEST_F(SettlementWindow, LayoutSwitchesAt1600Pixels) {
  const auto width = [](int w, bool side) {
    return stepSettlementWindow("width " + std::to_string(w), [w, side](TORozrach& f) {
      f.resize(w, 700);
      QApplication::processEvents();
      if (f.minimumWidth() > 1000 || f.minimumHeight() > 500) return std::string("minimum size");
      return f.sideBySide() == side ? std::string() : std::string("side by side: ") + (side ? "no" : "yes");
    });
  };
  play("200-001", {width(1200, false), width(1700, true), width(1599, false), s::click("cxButton1")});
}

// The close's one write killed at each row: the three files hold all of the window's changes or none.
TEST_F(SettlementWindow, CloseWriteKilledLeavesAllOrNothing) {
  receivable();
  y.applyAll();
  // The rebuild's own write first, so that only the window's changes are pending at the close.
  host.expect({rebuild(), s::window("TORozrach", {s::click("cxButton1")})});
  qj.AccountSymbol = "200-001";
  ShowTORozrach(nullptr);
  ASSERT_EQ(host.finish(), "");
  const auto snapshot = [&] {
    std::vector<std::string> all;
    for (const char* t : {"Notyqj", "Transroz", "Rozlicz"})
      for (const std::string& r :
           y.storedRows(std::string(t) + ".db", std::string("SELECT * FROM ") + t + " ORDER BY 1"))
        all.push_back(std::string(t) + ":" + r);
    return all;
  };
  const auto before = snapshot();
  const auto linkAndClose = s::Items{
      s::keys("gvRozlicz0", "{Enter}"), s::keys("gvRozlicz0", "{Down}{Enter}"),
      s::window("TORozrach2", {s::keys("cxEdit4", "600,00{Enter}"), s::click("BitBtn1")}), s::click("cxButton1")};
  db::faults::setSkipSyncs(true);
  for (int stop = 1; stop <= 5; ++stop) {
    const pid_t child = fork();
    if (child == 0) {
      // Painting uses the threads of Qt's pool, which the child does not have: it shows without painting.
      qApp->installEventFilter(new NoPainting(qApp));
      db::faults::setApplyHook([stop](int n) {
        if (n == stop) _exit(42);
      });
      host.expect({rebuild(), s::window("TORozrach", linkAndClose)});
      ShowTORozrach(nullptr);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << "stop " << stop;
    EXPECT_EQ(snapshot(), before) << "stopped at row " << stop;
  }
  db::faults::setSkipSyncs(false);
  // Not killed: everything is there.
  host.expect({rebuild(), s::window("TORozrach", linkAndClose)});
  ShowTORozrach(nullptr);
  ASSERT_EQ(host.finish(), "");
  EXPECT_EQ(stored("Rozlicz.db", "SELECT COUNT(*) FROM Rozlicz WHERE NRTRANS = 1"), "2");
  EXPECT_EQ(stored("Transroz.db", "SELECT CHECKROZL FROM Transroz WHERE NRTRANS = 1"), "1");
  EXPECT_EQ(stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE NRTRANS = 1"), "3");
}

}  // namespace
