// The manual settlement update window on real widgets and a real year, played by the scripted host: the lists
// and buttons of an account, the three actions and their messages, the search in the account list, for
// customers and suppliers; what the window writes is read back from the table files through SQLite.
#include "QJ_Rozrach_aktualiz.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "JournalYear.h"
#include "QJ_Linki.h"
#include "WidgetTestApp.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

// Turns a check on the settlement update window into a script item. The callback returns an empty
// string when satisfied and a description of the mismatch otherwise. The cast is to a reference,
// so a different dialog in front throws std::bad_cast instead of handing over a null window.
s::Item step(std::string what, std::function<std::string(TRozrachAktualO&)> fn) {
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TRozrachAktualO&>(d)); });
}

// Counts the rows when the step is played, not when the script is built, so the same grid can be
// checked before and after a click. The grid name is kept as a pointer and must outlive the play,
// as a literal does; it must also name an existing grid, since the result of findChild is used
// directly.
s::Item rows(const char* grid, int wanted) {
  return step(std::string(grid) + " rows", [grid, wanted](TRozrachAktualO& w) {
    const ui::DataGrid* g = w.findChild<ui::DataGrid*>(grid);
    const int n = g->recordCount();
    return n == wanted ? std::string() : std::string(grid) + ": " + std::to_string(n) + " rows";
  });
}

class SettlementUpdateWindow : public testing::Test, public uitest::WithApplication {
 protected:
  SettlementUpdateWindow() {
    y.setAccount("200-001", 0, 0);
    y.setAccount("200-002", 0, 0);
    y.setAccount("201-001", 0, 0);
  }
  // Runs while the year is still there, because members are destroyed after the destructor's body.
  // Each test therefore ends with an integrity check of the three tables the actions write to.
  ~SettlementUpdateWindow() override {
    for (const char* file : {"Notyqj.db", "Transroz.db", "Rozlicz.db"})
      EXPECT_EQ(dbtest::integrity(y.table(file)), "ok") << file;
  }

  // Writes one document with a single line: k1 is the Wn account and k2 the Ma account, so
  // swapping them moves the amount to the other side. The rows reach the files with applyAll in
  // play.
  void doc(const std::string& dowod, const std::string& k1, const std::string& k2, double kwota) {
    y.addHeader({{"DOWOD", dowod}, {"DATAD", "2019-06-10"}, {"DFAKTZ", "FV " + dowod}});
    y.addLine(dowod, k1, k2, kwota, "zapis " + dowod);
  }

  // The order matters: the year is written out and the side and account are set before the window
  // is created, and the script is queued before showModal, which returns only after the window
  // closes. The inner block destroys the window before the script's result is checked and before
  // the test reads the tables.
  void play(bool customers, const std::string& account, s::Items steps) {
    y.applyAll();
    qj.SettlementSideCustomers = customers;
    qj.AccountSymbol = account;
    host.expect({s::window("TRozrachAktualO", std::move(steps))});
    {
      auto w = ui::create<TRozrachAktualO>();
      host.showModal(*w);
    }
    EXPECT_EQ(host.finish(), "");
  }

  std::string nrtrans(const std::string& dowod) {
    return y.stored("Notyqj.db", "SELECT NRTRANS FROM Notyqj WHERE DOWOD = '" + dowod + "'");
  }

  JournalYear y;
  ui::ScriptHost host;
  // Holds a reference to the host, so it is declared after it and destroyed before it.
  ui::HostScope scope{host};
};

TEST_F(SettlementUpdateWindow, SettlingWritesOneNumberForBothSides) {
  for (const bool customers : {true, false}) {
    SCOPED_TRACE(customers ? "customers" : "suppliers");
    const std::string acc = customers ? "200-001" : "201-001";
    // Both passes share one year, so the bank documents need different numbers; otherwise the
    // queries by DOWOD below would match two lines.
    const std::string inv = customers ? "10-06-00001" : "20-06-00001", bank = customers ? "30-06-00001" : "30-06-00002";
    doc(inv, customers ? acc : "730", customers ? "730" : acc, 1230.00);
    doc(bank, customers ? "130" : acc, customers ? acc : "130", 1230.00);
    // The click must take both lines out of their lists. With nothing left to choose, the three
    // actions are disabled and the focus returns to the accounts.
    play(customers, acc,
         {s::check("LayTrans", customers ? "Transakcje  WN " : "Transakcje  MA "),
          s::check("LayRozl", customers ? "Rozliczenia transakcji  MA" : "Rozliczenia transakcji  WN"),
          rows("cxGridTrans", 1), rows("cxGridRozl", 1), s::enabled("DodajDoRozl"), s::enabled("DodajTrans"),
          s::enabled("DodajRozl"), s::click("DodajDoRozl"), rows("cxGridTrans", 0), rows("cxGridRozl", 0),
          s::disabled("DodajDoRozl"), s::disabled("DodajTrans"), s::disabled("DodajRozl"), s::focused("gvGridKonta"),
          s::click("cxButton1")});
    // The suppliers' pass gets 2 because transaction 1 of the customers' pass is still in the same
    // year.
    const std::string no = customers ? "1" : "2";
    EXPECT_EQ(nrtrans(inv), no);
    EXPECT_EQ(nrtrans(bank), no);
    EXPECT_EQ(y.stored("Transroz.db", "SELECT CHECKROZL || '|' || KONTO FROM Transroz WHERE NRTRANS = " + no),
              "1|" + acc);
    // The settlement row is found through the id of its journal line, which shows that it points
    // at the bank line and not at the invoice.
    const std::string bankLine = y.stored("Notyqj.db", "SELECT IDNOTY FROM Notyqj WHERE DOWOD = '" + bank + "'");
    EXPECT_EQ(y.stored("Rozlicz.db", "SELECT NRTRANS || '|' || CHECKROZL FROM Rozlicz WHERE IDNOTY = " + bankLine),
              no + "|1");
  }
}

TEST_F(SettlementUpdateWindow, UnequalAmountsWarnAndWriteNothing) {
  doc("10-06-00001", "200-001", "730", 1230.00);
  doc("30-06-00001", "130", "200-001", 1229.99);
  doc("30-06-00002", "200-001", "130", 1230.00);  // a bank line on Wn: not the customer's entry
  doc("79-06-00001", "200-001", "130", 1230.00);  // group 79: no transaction
  // Four documents touch the account but each list shows one row: the last two belong to neither.
  // The invoice is still listed after the warning, so a refused settlement takes nothing.
  play(true, "200-001",
       {rows("cxGridTrans", 1), rows("cxGridRozl", 1), s::click("DodajDoRozl"), s::warning("Uwaga !", "Nierówne kwoty"),
        rows("cxGridTrans", 1), s::click("cxButton1")});
  EXPECT_EQ(nrtrans("10-06-00001"), "-1");  // read afresh when Rozlicz.db was created
  // The one row is the number 0 row that a new Transroz.db starts with, not a transaction of this
  // test.
  EXPECT_EQ(y.stored("Transroz.db", "SELECT COUNT(*) FROM Transroz"), "1");
  EXPECT_EQ(y.stored("Rozlicz.db", "SELECT COUNT(*) FROM Rozlicz"), "0");
}

TEST_F(SettlementUpdateWindow, OnlyInvoicesAllowOnlyATransactionAndEntriesAnUnlinkedSettlement) {
  doc("10-06-00001", "200-001", "730", 500.00);
  doc("30-06-00001", "130", "200-002", 80.00);
  // The first account has just an invoice, the second just a payment, so one play covers both
  // one-sided cases. The key press down to 200-002 must reload the lists and the buttons.
  play(true, "200-001",
       {s::disabled("DodajDoRozl"), s::enabled("DodajTrans"), s::disabled("DodajRozl"), s::click("DodajTrans"),
        rows("cxGridTrans", 0), s::keys("gvGridKonta", "{Down}"),
        s::check("LayGlownyRozrach", "ROZRACHUNKI Z ODBIORCAMI dla : 200-002  KONTO 200-002 "),
        s::disabled("DodajDoRozl"), s::disabled("DodajTrans"), s::enabled("DodajRozl"), s::click("DodajRozl"),
        rows("cxGridRozl", 0), s::click("cxButton1")});
  EXPECT_EQ(nrtrans("10-06-00001"), "1");
  EXPECT_EQ(y.stored("Transroz.db", "SELECT CHECKROZL FROM Transroz WHERE NRTRANS = 1"), "0");
  // 0 marks a line taken as a settlement without a transaction, unlike -1, which leaves it
  // available.
  EXPECT_EQ(nrtrans("30-06-00001"), "0");
  EXPECT_EQ(y.stored("Rozlicz.db", "SELECT NRTRANS || '|' || CHECKROZL FROM Rozlicz"), "0|0");
}

TEST_F(SettlementUpdateWindow, SearchFiltersOnTheWordWithoutItsBlanks) {
  // "200 -0" is searched as "200-0" and finds 200-001 and 200-002; "do my" is searched as "domy".
  // Esc in between lifts the filter, so the second search starts from the full list of four.
  play(
      true, "200-001",
      {s::keys("edtSzukaj", "200 -0"), rows("cxGridKonta", 2), s::keys("edtSzukaj", "{Esc}"), s::focused("gvGridKonta"),
       rows("cxGridKonta", 4), s::keys("edtSzukaj", "do my"), rows("cxGridKonta", 1), s::click("cxButton1")});
}

// F1 and both help buttons open the settlements' help topic and give the account list the focus; the close
// gives the main window its chart unfiltered and its month's headers back.
TEST_F(SettlementUpdateWindow, HelpAndCloseRestoreTheMainWindowsState) {
  play(false, "201",
       {s::keys("gvGridKonta", "{F1}"), s::click("PomocBtn"), s::click("LayGlownyRozrachGroup16Button0"),
        s::focused("gvGridKonta"),
        s::check("LayGlownyRozrach", "ROZRACHUNKI Z DOSTAWCAMI dla : 201-  ROZRACHUNKI Z DOSTAWCAMI "),
        s::click("cxButton1")});
  const auto& shown = host.shown();
  // The exact count shows that the key and the two buttons each opened the topic once.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "shell-open " + s::quoted(HelpAddress(HelpTopicSettlements))), 3);
  EXPECT_FALSE(DM->cdsKontaT.filtered());
  EXPECT_TRUE(DM->cdsNotyRejT.filtered());
}

}  // namespace
