// The chart-of-accounts window and its new-account dialog on real widgets over a real year: the year is set up
// from the shipped SYSTEM tables, its chart replaced by a few accounts of the test, and the data module's cached
// chart opened on it as the main window has it. The scripted host plays the user; what the window stores is read
// back from the table files through SQLite, which also checks them at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "CompanyYearSetUp.h"
#include "MasterdataCommands.h"
#include "QJ_DM.h"
#include "QJ_Konta.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "dbtest.h"
#include "qjNewKonto.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using Rows = std::vector<std::string>;

// A step of the test's own on the open window of that class.
template <class Window>
s::Item step(std::string what, std::function<std::string(Window&)> fn) {
  // The cast is to a reference, so a step played on a window of another class throws std::bad_cast
  // instead of passing quietly. The function returns an empty string when all is well and
  // otherwise the text of what differs; the other items built here follow the same convention.
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<Window&>(d)); });
}

// The chart's current account is `symbol`.
s::Item onAccount(const std::string& symbol) {
  // The symbol is captured by value because the item runs long after this call has returned, when
  // the script reaches it. It reads the data module's current row, not the grid.
  return s::run("on " + symbol, [symbol](QDialog&) {
    const std::string shown = DM->cdsKontaT.field("SYMBOL").asString();
    return shown == symbol ? std::string() : "the current account is " + shown + ", not " + symbol;
  });
}

// The user moves the account grid to `symbol`.
s::Item goTo(const std::string& symbol) {
  // Moves the cursor of the cached chart itself, without sending keys to the grid, so it also
  // serves to leave the chart on a row that was focused but not picked. A symbol that is not in
  // the chart stops the script with a message.
  return s::run("go to " + symbol, [symbol](QDialog&) {
    return DM->cdsKontaT.locate("SYMBOL", Value(symbol)) ? std::string() : "no account " + symbol;
  });
}

// The ribbon item of the open chart shows `caption`.
s::Item ribbonCaption(const char* item, const char* caption) {
  // Both texts are kept as bare pointers, so pass string literals or something else that outlives
  // the script.
  return step<TKontaHO>(std::string("caption of ") + item, [item, caption](TKontaHO& w) {
    const QString shown = w.Ribbon->itemCaption(item);
    return shown == QString::fromUtf8(caption) ? std::string() : item + std::string(" reads ") + shown.toStdString();
  });
}

const std::string DeleteCaptionText = "Uwaga ! - Kasowanie pozycji w zbiorze.";

// Each test gets a fresh year in a temporary folder, six accounts in the chart and masks changed
// for classes 4, 5 and 7. Tests hand a script to play() together with the call that opens the
// window, then compare the global state in qj, the cached chart in DM and the files. The cached
// chart and the file can differ while changes wait in the change log, which is why several tests
// look at both.
class ChartWindow : public testing::Test {
 protected:
  // The order matters: the application exists before any widget, the program state is reset before
  // the captions are set, and the year is set up before its tables are replaced. The cached chart
  // is opened last, so that it reads the finished test data.
  ChartWindow() {
    uitest::ensureApplication();
    ResetProgramState();
    // The dialog carries its mask number from one opening to the next, as the last test shows, so
    // what an earlier test left behind has to go before this one starts.
    ResetNewAccountDialogState();
    // Both captions turn up in the chart window's title, which the first test compares character
    // by character, including the blanks around the system caption.
    qj.CompanyCaption = "FIRMA TESTOWA SP. Z O.O.";
    qj.SystemCaption = "  brovik  QJ1 19.11 ";
    testyear::ShipCompanyData(root.path());
    testyear::SetUpYear(2019, "06");

    // The test's own chart.
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    chart.create(qjTables::Kontaqj());
    chart.open("");
    // The six rows are written as one unit; the commit has to come before the table is closed.
    db::Transaction together(chart);
    // The tiny amounts sit on either side of the limit for deleting. 201-AB has 0.0004 + 0.0005 =
    // 0.0009, below 0.001, and can go; 202-01 has 0.0006 + 0.0005 = 0.0011 and is refused,
    // although each single amount is below 0.001. The last document and its date matter for
    // 202-01, where the refusal quotes them. Other tests count on there being six rows, so adding
    // one here means changing their numbers.
    const struct {
      const char* symbol;
      const char* name;
      double wn, ma;
      const char *ostdow, *ostdata;
    } accounts[] = {{"100-", "KASA", 1500, 200, "60-06-00003", "2019-06-12"},
                    {"201-", "DOSTAWCY", 0, 0, "", ""},
                    {"201-AB", "DOSTAWCA AB", 0.0004, 0.0005, "", ""},
                    {"202-01", "DOSTAWCA 01", 0.0006, 0.0005, "20-03-00001", "2019-03-05"},
                    {"402-01-02-X", "USŁUGI OBCE", 20, 0, "", ""},
                    {"720-", "PRZYCHODY", 0, 0, "", ""}};
    for (const auto& a : accounts) {
      chart.append();
      chart.setField("SYMBOL", Value(a.symbol));
      chart.setField("NAZWA", Value(a.name));
      chart.setField("STANWN", Value(a.wn));
      chart.setField("STANMA", Value(a.ma));
      chart.setField("OSTDOW", Value(a.ostdow));
      chart.setField("OSTDATA", Value(a.ostdata));
      chart.setField("GRP", Value("00"));
      chart.post();
    }
    together.commit();
    chart.close();
    // Class 2 has no segments, class 4 two, class 5 one; class 7 has no row of its own.
    setMask(4, 2);
    setMask(5, 1);
    db::Table masks(YearFolderPath(), "Konta_maski_gr.db");
    masks.open("");
    // The search also positions the table on the row that remove() then deletes. EXPECT is used
    // because the ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(masks.findKey({Value(7)}));
    masks.remove();
    masks.close();

    // The folder has to be set before the cached chart is opened through this table, otherwise the
    // chart would not be read from the year of this test.
    SetTableFolder(DM->KontaT, YearFolderPath());
    DM->OpenClient(DM->cdsKontaT);
  }

  // Both tables are closed before the files are examined. The check covers every .db file under
  // the folder, not just the ones a test touched, and a damaged file fails the test that left it
  // so.
  ~ChartWindow() override {
    DM->cdsKontaT.close();
    DM->KontaMaskiGrT.close();
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // The class must already have a row, since this edits and never appends. A failed ASSERT leaves
  // this function only; the constructor carries on and the test is marked as failed.
  static void setMask(int cls, int mask) {
    db::Table masks(YearFolderPath(), "Konta_maski_gr.db");
    masks.open("");
    ASSERT_TRUE(masks.findKey({Value(cls)}));
    masks.edit();
    masks.setField("NrMaski", Value(mask));
    masks.post();
  }

  // The rows of a table file of the year.
  static Rows rows(const char* file, const std::string& sql) {
    // Goes straight to the file, so changes still waiting in the cached chart are not seen. A row
    // comes back as one string with its columns joined by a bar, and a real zero reads 0.0, as in
    // "409-05-00-AB|MATERIAŁY BIUROWE|0.0|00".
    return dbtest::rows(YearFolderPath() + "/" + file, sql);
  }
  static Rows chartFile() { return rows("Kontaqj.db", "SELECT SYMBOL FROM Kontaqj ORDER BY SYMBOL"); }

  // Plays `items` while `action` runs; "" when the script went as written.
  static std::string play(s::Items items, const std::function<void()>& action) {
    // The host is declared before the scope that installs it, so it outlives the scope. The action
    // runs inside both: the windows it opens are modal and are played by the script before it
    // returns. Tests compare the result with "", so a mismatch shows up as the text of the
    // difference.
    ui::ScriptHost host(std::move(items));
    ui::HostScope scope(host);
    action();
    return host.finish();
  }

  // The main window's F4: the chart over the journal, on `symbol`.
  static void openFromMainWindow(const std::string& symbol) {
    // The symbol set here is the row the chart starts on. Open mode 0 is plain browsing, in which
    // the choose button is hidden. MainWindowReady is down while the chart is open and raised
    // again afterwards, as the main window would have it.
    qj.AccountSymbol = symbol;
    qj.OpenMode = 0;
    qj.MainWindowReady = false;
    ShowTKontaHO(nullptr);
    qj.MainWindowReady = true;
  }

  // Members are built in this order before the constructor body runs and destroyed in reverse
  // after the destructor body, so the tables are closed and checked while both the folder and the
  // data module still exist.
  DataModuleScope dataModule;
  TempFolder root;
};

// ---- mode 1: the document window's typed symbol --------------------------------------------------------------

TEST_F(ChartWindow, ModeOneFocusesAnExistingSymbolAndHandsItBack) {
  // The symbol is typed with blanks around it and in small letters; " 201-ab " has to find 201-AB
  // without the new-account dialog coming up.
  std::string chosen;
  EXPECT_EQ(
      play({s::window("TKontaHO",
                      {s::caption("  brovik  QJ1 19.11    - Lista KONT    rok 2019   dla FIRMA TESTOWA SP. Z O.O."),
                       onAccount("201-AB"), s::visible("BtnWybor"), ribbonCaption("BtnWybor", "&Wczytaj <Enter>"),
                       ribbonCaption("BtnEdytuj", "&Edytuj"), s::hidden("BtnDrukuj"), s::focused("gvKontaView"),
                       s::keys("{Enter}")})},
           [&] { chosen = ChartPickOrCreateAccount(nullptr, " 201-ab "); }),
      "");
  // The choice is reported three ways: as the return value, in the global symbol and by the
  // accepted flag. Callers can tell a picked account from an added one by that flag, as the tests
  // below show.
  EXPECT_EQ(chosen, "201-AB");
  EXPECT_EQ(qj.AccountSymbol, "201-AB");
  EXPECT_TRUE(qj.DialogAccepted);
}

// 409-99 is not in the chart, so the dialog comes up over the chart before the user can do
// anything else, with 409 already in its first box. The start value "not called" shows that the
// empty result really comes from the call.
TEST_F(ChartWindow, ModeOneUnknownSymbolOpensTheDialogAndCancelHandsNoAccountBack) {
  // The row merely focused when the chart is closed is no choice: nothing is handed back.
  std::string chosen = "not called";
  EXPECT_EQ(play({s::window("TKontaHO", {s::window("TONewKontoH", {s::check("EditSynt", "409"), s::focused("EditSynt"),
                                                                   s::click("CancelBtn")}),
                                         goTo("202-01"), s::command("BtnZamknij")})},
                 [&] { chosen = ChartPickOrCreateAccount(nullptr, "409-99"); }),
            "");
  EXPECT_EQ(chosen, "");
  EXPECT_FALSE(qj.DialogAccepted);
  EXPECT_EQ(DM->cdsKontaT.recordCount(), 6);
}

// The symbol grows box by box: 409 is proposed, 5 is padded to 05, an empty second segment becomes
// 00 and ab is raised to AB, giving 409-05-00-AB. The user then moves to 202-01 and closes, yet
// the added account is handed back; the accepted flag stays down because nothing was picked.
TEST_F(ChartWindow, ModeOneAccountAddedAndTheChartLeftHandsTheAddedAccountBack) {
  std::string chosen;
  EXPECT_EQ(play({s::window("TKontaHO",
                            {s::window("TONewKontoH", {s::keys("EditSynt", "{Tab}"), s::keys("5{Tab}"),
                                                       s::keys("{Tab}"), s::keys("ab{Enter}")}),
                             onAccount("409-05-00-AB"), s::keys("EditNazwa", "{Enter}"), goTo("202-01"), s::close()})},
                 [&] { chosen = ChartPickOrCreateAccount(nullptr, "409"); }),
            "");
  EXPECT_EQ(chosen, "409-05-00-AB");
  EXPECT_FALSE(qj.DialogAccepted);
}

TEST_F(ChartWindow, ModeOneNewAccountIsComposedNamedSavedAndChosen) {
  std::string chosen;
  // Runs in the middle of the script, with the chart still open, to show that Enter in the name
  // box writes the new row to the file at once and does not wait for the window to close.
  const auto savedInFile = step<TKontaHO>("saved", [](TKontaHO&) {
    const Rows r = rows("Kontaqj.db", "SELECT SYMBOL, NAZWA, STANWN, GRP FROM Kontaqj WHERE SYMBOL LIKE '409%'");
    return r == Rows{"409-05-00-AB|MATERIAŁY BIUROWE|0.0|00"} ? std::string()
                                                              : "Kontaqj.db holds " + testing::PrintToString(r);
  });
  // The new row first carries a placeholder name and the focus goes straight to the name box.
  // After saving, the editor hides and the grid has the focus, and the choose command then accepts
  // the account.
  EXPECT_EQ(
      play({s::window(
               "TKontaHO",
               {s::window("TONewKontoH",
                          {s::check("LabelMaska", "999-99-99-XXXXXXXXXX"), s::keys("EditSynt", "{Tab}"),
                           s::focused("EditSeg1"), s::keys("5{Tab}"), s::check("EditSeg1", "05"), s::keys("{Tab}"),
                           s::check("EditSeg2", "00"), s::focused("EditTail"), s::keys("ab"), s::keys("{Enter}")}),
                onAccount("409-05-00-AB"), s::focused("EditNazwa"), s::check("EditNazwa", "< BRAK NAZWY >"),
                s::set("EditNazwa", "MATERIAŁY BIUROWE"), s::keys("EditNazwa", "{Enter}"), savedInFile,
                s::hidden("EditNazwa"), s::focused("gvKontaView"), s::command("BtnWybor")})},
           [&] { chosen = ChartPickOrCreateAccount(nullptr, "409"); }),
      "");
  EXPECT_EQ(chosen, "409-05-00-AB");
  EXPECT_TRUE(qj.DialogAccepted);
  // The dialog closed the mask table; the document window finds it open again.
  EXPECT_TRUE(DM->KontaMaskiGrT.isOpen());
  // The new row has left the change log, unlike in mode 2, where it stays there.
  EXPECT_EQ(DM->cdsKontaT.changeCount(), 0);
  // Saving a name also stores its longer words as phrases to be offered later.
  EXPECT_EQ(rows("Dopisz.db", "SELECT DOPISZ FROM Dopisz WHERE DOPISZ IN ('MATERIAŁY', 'BIUROWE')"),
            (Rows{"BIUROWE", "MATERIAŁY"}));
}

// ---- mode 2: the contractor register and the imports ---------------------------------------------------------

TEST_F(ChartWindow, ModeTwoAppendsTheAccountWithoutShowingTheWindow) {
  // Starts with the opposite of the expected answer, so that the call has to set it; the tests
  // below do the same where they expect a refusal.
  bool accepted = false;
  EXPECT_EQ(
      play({s::window("TONewKontoH", {s::disabled("EditSynt"), s::focused("EditTail"), s::check("EditTail", "KLIENT"),
                                      s::keys("{Up}"), s::focused("EditTail"), s::click("OKBtn")})},
           [&] { accepted = ChartCreateAccount(nullptr, "201-KLIENT", "KLIENT SP. Z O.O."); }),
      "");
  // The open mode is back at 0 after the call, so the next opening of the chart is not taken for
  // another silent append. The name passed in is stored as it stands.
  EXPECT_TRUE(accepted);
  EXPECT_EQ(qj.AccountSymbol, "201-KLIENT");
  EXPECT_EQ(qj.OpenMode, 0);
  ASSERT_TRUE(DM->cdsKontaT.locate("SYMBOL", Value("201-KLIENT")));
  EXPECT_EQ(DM->cdsKontaT.field("NAZWA").asString(), "KLIENT SP. Z O.O.");
  EXPECT_EQ(DM->cdsKontaT.field("GRP").asString(), "00");
  // In the chart's change log, not yet in the file.
  EXPECT_EQ(DM->cdsKontaT.changeCount(), 1);
  EXPECT_EQ(chartFile().size(), 6u);
}

TEST_F(ChartWindow, ModeTwoRefusedSymbolAddsNothing) {
  bool accepted = true;
  // The tail box still shows the slash as it was passed. Confirming drops it, which turns 201-A/B
  // into 201-AB, and because the symbol has changed the user is asked first. Answering no ends the
  // matter without adding a row.
  EXPECT_EQ(play({s::window("TONewKontoH", {s::check("EditTail", "A/B"), s::click("OKBtn")}),
                  s::ask(ui::Icon::Information, "Pytanie ?",
                         "Program zmienił wpisany symbol pomijając polskie litery [Ą,Ę..Ź].\rDodanie nowej pozycji o "
                         "symbolu <201-AB>.\rCzy chcesz wprowadzić NOWY rekord ?",
                         false)},
                 [&] { accepted = ChartCreateAccount(nullptr, "201-A/B", "X"); }),
            "");
  EXPECT_FALSE(accepted);
  EXPECT_EQ(DM->cdsKontaT.changeCount(), 0);
  EXPECT_EQ(play({s::window("TONewKontoH", {s::click("CancelBtn")})},
                 [&] { accepted = ChartCreateAccount(nullptr, "201-NOWY", "X"); }),
            "");
  EXPECT_FALSE(accepted);
  EXPECT_EQ(DM->cdsKontaT.recordCount(), 6);
}

TEST_F(ChartWindow, ModeTwoExistingSymbolIsNotAddedAgain) {
  // Success here means that the account exists and the chart stands on it, not that a row was
  // added. The name passed in is ignored and the stored one stays.
  bool accepted = false;
  // The user is told that the account is there before the chart stands on it.
  EXPECT_EQ(play({s::window("TONewKontoH", {s::check("EditTail", "AB"), s::click("OKBtn")}),
                  s::info("Informacja !",
                          "Konto o symbolu » 201-AB« już istnieje w planie kont.\rNie dodano nowego konta - program "
                          "przejdzie do istniejącego.")},
                 [&] { accepted = ChartCreateAccount(nullptr, "201-ab", "INNA NAZWA"); }),
            "");
  EXPECT_TRUE(accepted);
  EXPECT_EQ(qj.AccountSymbol, "201-AB");
  EXPECT_EQ(DM->cdsKontaT.recordCount(), 6);
  EXPECT_EQ(DM->cdsKontaT.field("NAZWA").asString(), "DOSTAWCA AB");
  EXPECT_EQ(DM->cdsKontaT.changeCount(), 0);
}

// ---- the typed entry: a request in, a result out ------------------------------------------------------------

class ChartPickEntry : public ChartWindow {
 protected:
  // The base fixture is complete by now, so the entries are registered over a year and a chart
  // that are already open.
  ChartPickEntry() { RegisterMasterdataCommands(); }

  // The entry run with `request` while `items` play; the script's difference goes into `problem`.
  static std::optional<AccountPickResult> pick(const AccountPickRequest& request, s::Items items,
                                               std::string& problem) {
    // The entry's answer and the script's difference are separate results: an empty answer is
    // often the expected one, so the caller must check the problem text as well to know that the
    // script went through.
    std::optional<AccountPickResult> result;
    problem = play(std::move(items), [&] { result = shell::run(cmd::PickAccount, nullptr, request); });
    return result;
  }

  // Built before the constructor body runs, so the scope is already in place when the commands are
  // registered.
  shell::CommandTableScope commands;
};

TEST_F(ChartPickEntry, PickOrCreateGivesTheChosenOrAddedAccountAndNothingWhenLeftEmptyHanded) {
  std::string problem;
  // A request holding just a symbol opens the chart window; the other way has to be named
  // explicitly. Pressing Enter on the row marks the account as chosen.
  std::optional<AccountPickResult> r =
      pick({" 201-ab "}, {s::window("TKontaHO", {onAccount("201-AB"), s::keys("gvKontaView", "{Enter}")})}, problem);
  EXPECT_EQ(problem, "");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->symbol, "201-AB");
  EXPECT_TRUE(r->chosen);

  // Added in the window, then the chart left with a row merely focused: the added account, not chosen.
  r = pick({"409"},
           {s::window("TKontaHO", {s::window("TONewKontoH", {s::keys("EditSynt", "{Tab}"), s::keys("5{Tab}"),
                                                             s::keys("{Tab}"), s::keys("ab{Enter}")}),
                                   s::keys("EditNazwa", "{Enter}"), goTo("202-01"), s::close()})},
           problem);
  EXPECT_EQ(problem, "");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->symbol, "409-05-00-AB");
  // This flag is what separates an account added along the way from one the user picked; the
  // symbol alone does not tell.
  EXPECT_FALSE(r->chosen);

  r = pick({"409-99"},
           {s::window("TKontaHO",
                      {s::window("TONewKontoH", {s::click("CancelBtn")}), goTo("202-01"), s::command("BtnZamknij")})},
           problem);
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(r);
}

TEST_F(ChartPickEntry, FindOrCreateFindsWithoutTheWindowOrAddsThroughTheDialog) {
  using Way = AccountPickRequest::Way;
  std::string problem;
  // Found without regard to case and with its foreign characters dropped: no window at all.
  std::optional<AccountPickResult> r = pick({"201-ab", Way::FindOrCreate, "KLIENT"}, {}, problem);
  EXPECT_EQ(problem, "");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->symbol, "201-AB");
  EXPECT_TRUE(r->chosen);

  // The symbol is not in the chart, so the dialog opens with the tail in capitals. The name from
  // the request ends up in the new row.
  r = pick({"201-klient", Way::FindOrCreate, "KLIENT SP. Z O.O."},
           {s::window("TONewKontoH", {s::check("EditTail", "KLIENT"), s::click("OKBtn")})}, problem);
  EXPECT_EQ(problem, "");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->symbol, "201-KLIENT");
  ASSERT_TRUE(DM->cdsKontaT.locate("SYMBOL", Value("201-KLIENT")));
  EXPECT_EQ(DM->cdsKontaT.field("NAZWA").asString(), "KLIENT SP. Z O.O.");

  // Cancelling the dialog gives an empty answer, not one with an empty symbol.
  EXPECT_FALSE(
      pick({"201-nowy", Way::FindOrCreate, "X"}, {s::window("TONewKontoH", {s::click("CancelBtn")})}, problem));
  EXPECT_EQ(problem, "");
  // Nothing to look for.
  EXPECT_FALSE(pick({" / ", Way::FindOrCreate, "X"}, {}, problem));
  EXPECT_EQ(problem, "");
}

TEST_F(ChartPickEntry, AnUnregisteredEntryGivesNothing) {
  // Removes what the fixture has just registered. 201-AB is in the chart, so the empty answer is
  // due to the lack of an entry and not to a failed search.
  shell::clearCommands();
  std::string problem;
  EXPECT_FALSE(pick({"201-AB"}, {}, problem));
  EXPECT_EQ(problem, "");
}

// ---- deleting ------------------------------------------------------------------------------------------------

TEST_F(ChartWindow, DeletesOnlyAccountsWithTotalsBelowATenthOfACent) {
  // Three rows take three paths: 201-AB is below the limit and confirmed, 202-01 is refused with
  // its last document instead of a question, and 720- is offered for deletion but declined. The
  // step after Shift+Del is the popup command and not an answer, so that key must not start a
  // deletion itself.
  EXPECT_EQ(
      play({s::window("TKontaHO",
                      {onAccount("201-AB"), s::hidden("BtnWybor"), s::command("BtnKasuj"),
                       s::ask(ui::Icon::Warning, DeleteCaptionText,
                              "Nazwa : DOSTAWCA AB\rSymbol: 201-AB\r\r Czy chcesz skasować wybraną pozycję ?", true),
                       goTo("202-01"), s::keys("gvKontaView", "{Del}"),
                       s::info("Informacja !",
                               "Kasowanie anulowane.\rProgram pozwala usunąć tylko pozycję o stanie zerowym.\r"
                               "Istnieją zapisy w rejestrach na wybranym koncie.\r\rOstatni zapis - dowód : "
                               "20-03-00001    z dnia : 2019-03-05   "),
                       goTo("720-"), s::keys("gvKontaView", "{Shift+Del}"), s::command("PopKasuj"),
                       s::ask(ui::Icon::Warning, DeleteCaptionText,
                              "Nazwa : PRZYCHODY\rSymbol: 720-\r\r Czy chcesz skasować wybraną pozycję ?", false),
                       s::command("BtnZamknij")})},
           [] { openFromMainWindow("201-AB"); }),
      "");
  // Applied at once.
  EXPECT_EQ(chartFile(), (Rows{"100-", "201-", "202-01", "402-01-02-X", "720-"}));
}

TEST_F(ChartWindow, SyntheticAccountsAreAddedTypedAndDeleted) {
  // Asks the file and not an open table, so it shows what was really stored.
  const auto hasSynthetic = [](const char* symbol) {
    return !rows("Kontsyntqj.db", std::string("SELECT 1 FROM Kontsyntqj WHERE SSYMBOL = '") + symbol + "'").empty();
  };
  // The synthetic accounts come from the set-up year, not from the fixture's list. Without 201
  // there, its absence after the deletion would prove nothing.
  ASSERT_TRUE(hasSynthetic("201"));
  // Moves the synthetic table to the symbol as well as checking for it, so the delete command that
  // follows acts on that row.
  const auto onSynthetic = [](const char* symbol) {
    return s::run(std::string("synthetic ") + symbol, [symbol](QDialog&) {
      return DM->KontSynT.findKey({Value(symbol)}) ? std::string() : std::string("no synthetic ") + symbol;
    });
  };
  // Asks for a symbol that is already taken. The warning that follows has to leave the list
  // usable, since the script goes on to add 209 through the same window.
  const s::Item askSymbol = s::window(
      "TOSzukH", {s::check("cxLabel1", "&Symbol konta (3 cyfry)"), s::set("cxEdit1", "100"), s::click("OKBtn")});
  // clang-format off
  EXPECT_EQ(
      play({s::window(
               "TKontaHO",
               {s::command("BtnSyntetyczne"), s::check("cxLabelLista", "Lista kont  SYNTETYCZNYCH"),
                ribbonCaption("BtnZamknij", "&Zamknij Konta SYNT."), s::disabled("BtnSyntetyczne"),
                s::disabled("BtnDrukuj"), s::hidden("edtSzukaj"), onSynthetic("201"), s::command("BtnKasuj"),
                s::ask(ui::Icon::Warning, DeleteCaptionText,
                       "Symbol: 201\rNazwa: ROZRACHUNKI Z DOSTAWCAMI\r\r Czy chcesz skasować wybraną pozycję ?", true),
                s::command("BtnNowe"), askSymbol,
                s::warning("UWAGA !", " Pozycja o symbolu » 100« już istnieje."),
                s::keys("cxGridKontaSyntetView", "{Ins}"),
                s::window("TOSzukH", {s::set("cxEdit1", "209"), s::click("OKBtn")}), s::focused("DBEditSNazwa"),
                s::check("DBEditSNazwa", "<KONTO SYNTETYCZNE>"), s::check("DBComboGrp", "BILANSOWE AKTYWNO-PASYWNE"),
                s::set("DBEditSNazwa", "NOWE ROZRACHUNKI"), s::keys("DBEditSNazwa", "{Enter}"),
                s::focused("DBComboGrp"), s::set("DBComboGrp", "BILANSOWE AKTYWNE"), s::command("BtnZamknij"),
                s::check("cxLabelLista", "Lista kont  ANALITYCZNYCH"), s::visible("edtSzukaj"),
                s::command("BtnZamknij")})},
           [] { openFromMainWindow("100-"); }),
      "");
  // clang-format on
  EXPECT_FALSE(hasSynthetic("201"));
  // The analytic accounts under it stay.
  EXPECT_EQ(chartFile(), (Rows{"100-", "201-", "201-AB", "202-01", "402-01-02-X", "720-"}));
  // The group is picked by its text in the box but stored as a code: "BILANSOWE AKTYWNE" becomes
  // 02. Closing the synthetic list is enough to store the edit; the second close command leaves
  // the window itself.
  EXPECT_EQ(rows("Kontsyntqj.db", "SELECT SSYMBOL, SNAZWA, GRP FROM Kontsyntqj WHERE SSYMBOL = '209'"),
            Rows{"209|NOWE ROZRACHUNKI|02"});
}

// ---- the name editor and the search ----------------------------------------------------------------------------

TEST_F(ChartWindow, NameEditorKeepsEightyCharactersAndHarvestsLongerWordsCutToForty) {
  const std::string q50(50, 'Q');
  // Counted in characters: 6 + 7 + 50 + 9 + 8 = 80 with the blanks. The four Polish letters take
  // two bytes each in UTF-8, so the text is 84 bytes long and a limit counted in bytes would cut
  // it too early. The box must drop the seven characters added below.
  const std::string name = "ABCDE GŁÓWNA " + q50 + " RACHUNEK BIEŻĄCY";  // 80 characters
  EXPECT_EQ(
      play({s::window("TKontaHO", {onAccount("100-"), s::command("BtnEdytuj"), s::visible("PanelDane"),
                                   s::check("cxCheckBoxDane", "1"), s::focused("EditNazwa"),
                                   s::check("EditNazwa", "KASA"), s::set("EditNazwa", name + "NADMIAR"),
                                   s::check("EditNazwa", name), s::click("BtnZapisz"), s::command("BtnZamknij")})},
           [] { openFromMainWindow("100-"); }),
      "");
  EXPECT_EQ(rows("Kontaqj.db", "SELECT NAZWA FROM Kontaqj WHERE SYMBOL = '100-'"), Rows{name});
  // The name is split at its blanks. GŁÓWNA with six letters is kept while ABCDE with five is not,
  // and the run of fifty Q is stored as its first forty.
  const Rows phrases = rows("Dopisz.db", "SELECT DOPISZ FROM Dopisz ORDER BY DOPISZ");
  for (const std::string& kept :
       {std::string("BIEŻĄCY"), std::string("GŁÓWNA"), std::string(40, 'Q'), std::string("RACHUNEK")})
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), kept), phrases.end()) << kept;
  EXPECT_EQ(std::find(phrases.begin(), phrases.end(), "ABCDE"), phrases.end());
}

// Sending no keys to a control just moves the focus there. The second entry into the grid, with
// the editor open, throws the typed name away: the editor hides, saving is disabled and the label
// shows the stored name.
TEST_F(ChartWindow, EnteringTheGridDropsAnUnsavedName) {
  // The first entry into the grid only tells the main window that it may act again.
  EXPECT_EQ(play({s::window("TKontaHO",
                            {s::keys("edtSzukaj", ""), s::keys("gvKontaView", "{Enter}"), s::focused("EditNazwa"),
                             s::set("EditNazwa", "NIE ZAPISANA"), s::keys("gvKontaView", ""), s::hidden("EditNazwa"),
                             s::disabled("BtnZapisz"), s::check("DBLabelNazwa", "KASA"), s::command("BtnZamknij")})},
                 [] { openFromMainWindow("100-"); }),
            "");
  EXPECT_EQ(rows("Kontaqj.db", "SELECT NAZWA FROM Kontaqj WHERE SYMBOL = '100-'"), Rows{"KASA"});
}

TEST_F(ChartWindow, PhrasesAreOfferedWhileTypingAndInserted) {
  // The list must be visible and hold exactly one phrase, so that Down and Enter below can pick no
  // other.
  const auto listShown = step<TKontaHO>("phrases", [](TKontaHO& w) {
    if (!w.Panel().PhraseList->isVisible()) return std::string("the phrase list is hidden");
    return w.Panel().PhraseList->recordCount() == 1
               ? std::string()
               : "the list holds " + std::to_string(w.Panel().PhraseList->recordCount());
  });
  // Typing " dom" after KASA offers the phrase, and choosing it replaces the typed letters instead
  // of following them: "KASA dom" becomes "KASA DOMYSLNY OPIS ". The first close command saves and
  // ends the edit, the second closes the window.
  EXPECT_EQ(play({s::window("TKontaHO",
                            {s::command("BtnEdytuj"), s::keys("EditNazwa", "{End} dom"), listShown, s::keys("{Down}"),
                             s::focused("PhraseListView"), s::keys("{Enter}"), s::focused("EditNazwa"),
                             s::check("EditNazwa", "KASA DOMYSLNY OPIS "), s::hidden("PhraseList"),
                             s::command("BtnZamknij"), s::focused("gvKontaView"), s::command("BtnZamknij")})},
                 [] { openFromMainWindow("100-"); }),
            "");
  // The blank that the inserted phrase ends with is stored too, not trimmed.
  EXPECT_EQ(rows("Kontaqj.db", "SELECT NAZWA FROM Kontaqj WHERE SYMBOL = '100-'"), Rows{"KASA DOMYSLNY OPIS "});
}

TEST_F(ChartWindow, SearchIgnoresBlanksAndLooksInSymbolsAndNames) {
  const s::Item helpOpened = s::run("help", [](QDialog&) {
    // The cast works because play() has installed a scripted host; the item cannot be used outside
    // it. The host keeps a record of what it was asked to show, and the help page must be the
    // latest entry.
    const auto& shown = dynamic_cast<ui::ScriptHost&>(ui::host()).shown();
    const std::string wanted = "shell-open \"https://www.qjp.example/pomoc/index.html?PlanKont.html\"";
    return !shown.empty() && shown.back() == wanted ? std::string() : "the help page was not opened";
  });
  // Counts the rows left in the grid after filtering, not those of the whole chart.
  const auto found = [](int count) {
    return step<TKontaHO>("found", [count](TKontaHO& w) {
      return w.Grids().gvKonta->recordCount() == count
                 ? std::string()
                 : "the grid shows " + std::to_string(w.Grids().gvKonta->recordCount());
    });
  };
  // "2 0" is searched as 20 and finds 201-, 201-AB, 202-01 and 720-. 402-01-02-X has just "2-0",
  // so dashes are not skipped as blanks are. "usł" finds USŁUGI OBCE by name, regardless of case.
  // XYZ matches nothing, and Enter then empties the box and brings all six rows back.
  EXPECT_EQ(
      play({s::window("TKontaHO", {s::keys("edtSzukaj", "2 0"), found(4), s::keys("{Enter}"), s::focused("gvKontaView"),
                                   s::check("edtSzukaj", "USUŃ  FILTR"), s::keys("edtSzukaj", "usł"), found(1),
                                   s::keys("{Esc}"), s::focused("gvKontaView"), s::keys("edtSzukaj", "XYZ{Enter}"),
                                   found(6), s::check("edtSzukaj", ""), s::keys("gvKontaView", "{F1}"), helpOpened,
                                   s::command("BtnZamknij")})},
           [] { openFromMainWindow("100-"); }),
      "");
}

TEST_F(ChartWindow, AltZSavesAnOpenEditThenClosesTheWindow) {
  // The same key does two things: with the editor open it saves and hides it, and without one it
  // closes the window. Leaving this way is not a choice, so the accepted flag stays down.
  EXPECT_EQ(play({s::window("TKontaHO", {s::command("BtnEdytuj"), s::set("EditNazwa", "KASA GŁÓWNA"),
                                         s::keys("{Alt+Z}"), s::hidden("EditNazwa"), s::keys("{Alt+Z}")})},
                 [] { openFromMainWindow("100-"); }),
            "");
  EXPECT_EQ(rows("Kontaqj.db", "SELECT NAZWA FROM Kontaqj WHERE SYMBOL = '100-'"), Rows{"KASA GŁÓWNA"});
  EXPECT_FALSE(qj.DialogAccepted);
}

// ---- the new-account dialog ----------------------------------------------------------------------------------

class NewAccountDialog : public ChartWindow {
 protected:
  // The dialog as the chart opens it, with a proposal and an open mode; "" when the script went as written.
  static std::string open(const std::string& proposal, int openMode, s::Items steps) {
    // InputText works in both directions: it carries the proposal in and, after OK, the composed
    // symbol out. Tests therefore read it right after this call, before another opening overwrites
    // it.
    qj.InputText = proposal;
    qj.OpenMode = openMode;
    return play({s::window("TONewKontoH", std::move(steps))}, [] {
      auto dialog = ui::create<TONewKontoH>();
      ui::host().showModal(*dialog);
    });
  }
};

TEST_F(NewAccountDialog, EachMaskShowsItsSegmentsAndTail) {
  // The limit on the tail is not visible in its text, so it is read from the control.
  const auto tail = [](int chars) {
    return step<TONewKontoH>("tail", [chars](TONewKontoH& d) {
      return d.EditTail->maxChars() == chars ? std::string()
                                             : "the tail takes " + std::to_string(d.EditTail->maxChars());
    });
  };
  // The three layouts share a total of 20 characters: 4 + 16 without segments, 7 + 13 with one and
  // 10 + 10 with two. A change to a mask has to change the tail limit with it.
  EXPECT_EQ(open("201-ABCDE", 0,
                 {s::check("EditSynt", "201"), s::check("LabelMaska", "999-XXXXXXXXXXXXXXXX"), s::hidden("EditSeg1"),
                  s::hidden("EditSeg2"), s::check("EditTail", "ABCDE"), tail(16), s::click("OKBtn")}),
            "");
  EXPECT_EQ(qj.InputText, "201-ABCDE");
  // With segments in the mask, just the synthetic number of the proposal is taken over: from
  // 501-05-XY the segment and the tail start blank. An empty tail is allowed and leaves the dash
  // at the end, 501-05-.
  EXPECT_EQ(open("501-05-XY", 0,
                 {s::check("EditSynt", "501"), s::check("LabelMaska", "999-99-XXXXXXXXXXXXX"), s::visible("EditSeg1"),
                  s::hidden("EditSeg2"), s::check("EditSeg1", "  "), s::check("EditTail", ""), tail(13),
                  s::keys("EditSynt", "{Tab}5{Tab}"), s::focused("EditTail"), s::click("OKBtn")}),
            "");
  EXPECT_EQ(qj.InputText, "501-05-");
  EXPECT_EQ(open("402", 0,
                 {s::check("LabelMaska", "999-99-99-XXXXXXXXXX"), s::visible("EditSeg1"), s::visible("EditSeg2"),
                  tail(10), s::keys("EditSynt", "{Tab}1{Tab}{Tab}AB"), s::click("OKBtn")}),
            "");
  EXPECT_EQ(qj.InputText, "402-01-00-AB");
}

TEST_F(NewAccountDialog, AShorterTailCutsWhatWasTypedAndTheFocusNeedsThreeDigits) {
  // The fifteen letters fit the tail of class 2, which takes 16, but moving to class 4 cuts them
  // to its 10. Backspace and Del leave the number alone, and Tab does not leave the box while it
  // holds "40 ", because the third digit is missing. Up walks back through the boxes in reverse
  // order.
  EXPECT_EQ(open("201-ABCDEFGHIJKLMNO", 0,
                 {s::check("EditTail", "ABCDEFGHIJKLMNO"), s::keys("EditSynt", "{End}{Backspace}{Del}"),
                  s::check("EditSynt", "201"), s::keys("EditSynt", "40{Tab}"), s::focused("EditSynt"),
                  s::check("EditSynt", "40 "), s::keys("EditSynt", "402{Tab}"), s::focused("EditSeg1"),
                  s::check("EditTail", "ABCDEFGHIJ"), s::keys("{Tab}{Tab}"), s::focused("EditTail"), s::keys("{Up}"),
                  s::focused("EditSeg2"), s::keys("{Up}"), s::focused("EditSeg1"), s::keys("{Up}"),
                  s::focused("EditSynt"), s::click("OKBtn")}),
            "");
  EXPECT_EQ(qj.InputText, "402-00-00-ABCDEFGHIJ");
}

TEST_F(NewAccountDialog, TheTailTakesOnlyDigitsAndCapitals) {
  // Key by key: a becomes A, the slash and ż are dropped, 1 stays, the dash is dropped, b becomes
  // B and Backspace removes it, c becomes C. That leaves A1C.
  EXPECT_EQ(open("2", 0,
                 {s::check("EditSynt", "2  "), s::keys("EditSynt", "201{Tab}"), s::focused("EditTail"),
                  s::keys("a/ż1-b{Backspace}c"), s::check("EditTail", "A1C"), s::click("OKBtn")}),
            "");
  EXPECT_EQ(qj.InputText, "201-A1C");
}

TEST_F(NewAccountDialog, EmptyProposalStartsOnClassZeroAndAClassWithoutRowKeepsThePreviousMask) {
  // Without a proposal there is no first digit to pick a class by, so the dialog takes the mask of
  // class 0, which has no segments.
  EXPECT_EQ(open("", 0,
                 {s::check("EditSynt", "   "), s::check("LabelMaska", "999-XXXXXXXXXXXXXXXX"), s::focused("EditSynt"),
                  s::click("CancelBtn")}),
            "");
  EXPECT_FALSE(qj.DialogAccepted);
  EXPECT_EQ(qj.InputText, "");
  // Class 4 (two segments), then class 7, which has no row: the design layout and the mask number of class 4.
  EXPECT_EQ(open("402", 0, {s::click("CancelBtn")}), "");
  // The proposal 720-X is not shown at all: the number box stays blank and the label keeps its
  // design text. The mask number 2 is left over from the dialog for 402, so the two openings must
  // stay in this order.
  EXPECT_EQ(open("720-X", 0,
                 {s::check("EditSynt", "   "), s::check("LabelMaska", "Maska konta"), s::hidden("EditSeg1"),
                  step<TONewKontoH>("mask",
                                    [](TONewKontoH& d) {
                                      return d.maskNo() == 2 ? std::string() : "mask " + std::to_string(d.maskNo());
                                    }),
                  s::keys("{Esc}")}),
            "");
  EXPECT_FALSE(qj.DialogAccepted);
}

}  // namespace
