// The line editor of the document window on real widgets and a real year, played by the scripted host: lines
// entered with the keyboard (dashes typed in, Enter from box to box, an amount refused), the locks of lines the
// settlements read, the account check with the chart of accounts, the prefix rules, the phrase list, deleting,
// the grid's keys and the settlements command; what the window writes is read back through SQLite.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>

#include "DocumentWindowSteps.h"
#include "JournalYear.h"
#include "PostingLines.h"
#include "QJ_Dowod.h"
#include "ShellEntryPoints.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
using docwindow::leave;
using docwindow::shows;
using docwindow::step;

// The current line as "LP|KONTO1|KONTO2|KWOTA|OPIS", the amount with four decimals.
// The close of a document whose only line has no accounts: the header checks' message, then the close's own.
s::Item noPostings() {
  // The text is spelled out in full, so the tests use this item as it stands; the message that
  // follows it at the close is given by a fragment and wrapped in s::containing.
  return s::warning("UWAGA !",
                    "Brak zapisów księgowych.\rDokument nie zostanie zaksięgowany.\r\rPonownie wczytaj aby uzupełnić "
                    "brakujące zapisy \rlub usuń z listy dokumentów.");
}
// Holds just the beginning of the message, so it has to be wrapped in s::containing; used bare it
// would be an incomplete text.
s::Item unpostedWarning() { return s::warning("UWAGA !", "-Brak zapisów księgowych.\rDokument nie zostanie"); }

// Reads the window's live dataset at its current record, not the file, so edits that are not yet
// saved show too. Empty accounts leave the bars next to each other: a blank first line reads
// "1|||0.0000|".
std::string currentLine() {
  const db::Dataset& l = DM->cdsNotyT;
  return l.field("LP").asString() + "|" + l.field("KONTO1").asString() + "|" + l.field("KONTO2").asString() + "|" +
         FloatToFixed(1, 4, l.field("KWOTA").asFloat()) + "|" + l.field("OPIS").asString();
}

// The wanted text is captured by value because the step runs later, while the window is open and
// the caller's string may be gone. A step passes by returning an empty string; other text is the
// failure message.
s::Item lineIs(std::string wanted) {
  return step("current line " + wanted, [wanted](TODowRRH&) {
    const std::string shown = currentLine();
    return shown == wanted ? std::string() : "current line " + shown + " instead of " + wanted;
  });
}

// The window left without its close (the register amounts of a sales document are not the test's).
class LineEditor : public testing::Test, public uitest::WithApplication {
 protected:
  // These settings are globals that outlive a test, so they are set afresh for every test. The
  // prefixes 200 and 201 must agree with the literals the tests pass to ApplyPrefixRules and
  // FindSettlementSide, or the expected notices would differ from those of the window.
  LineEditor() {
    qj.CostSettlementAccount = "000";
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
    DocumentAccountBoxes::AccountMaskNumber = 0;
  }
  // The body runs while the members still live, so the year's files are there to be checked.
  // EXPECT rather than ASSERT lets the loop go on to the remaining files after a failure.
  ~LineEditor() override {
    for (const char* file : {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"})
      EXPECT_EQ(dbtest::integrity(y.table(file)), "ok") << file;
  }

  // The whole script is handed to the host before the window is created, since creating it can
  // already show messages; those would go in `created`, ahead of the window's own item. The tests
  // here pass it empty.
  void play(const std::string& dowod, s::Items created, s::Items steps) {
    y.select(dowod);
    s::Items all = std::move(created);
    all.push_back(s::window("TODowRRH", std::move(steps)));
    host.expect(std::move(all));
    {
      // The inner block destroys the window before finish() is asked, so whatever the window does
      // while closing down has happened by then. A non-empty answer from finish() is reported as
      // the failure.
      auto w = ui::create<TODowRRH>();
      host.showModal(*w);
    }
    EXPECT_EQ(host.finish(), "");
  }
  // The posting lines of a document as the file holds them, "LP|KONTO1|KONTO2|KWOTA|OPIS" in LP order.
  std::vector<std::string> stored(const std::string& dowod) {
    // IFNULL makes a null account or description equal to an empty one. The amount comes as SQLite
    // writes a real number, so ten is "10.0" here and "10.0000" in currentLine(). IDNOTY settles
    // the order of lines that share an LP.
    return y.storedRows("Notyqj.db",
                        "SELECT LP, IFNULL(KONTO1,''), IFNULL(KONTO2,''), KWOTA, IFNULL(OPIS,'') FROM "
                        "Notyqj WHERE DOWOD = '" +
                            dowod + "' ORDER BY LP, IDNOTY");
  }
  // The last line added gets NRTRANS.
  void linkLast(int nrtrans) {
    // Works on the dataset's current record, so it has to be called straight after the addLine()
    // it belongs to, and before applyAll() writes the lines out.
    db::Dataset& l = y.dm().cdsNotyT;
    l.edit();
    l.setField("NRTRANS", db::Value(nrtrans));
    l.post();
  }
  // Writes through a table of its own and closes it again, so the phrases are in the year's folder
  // before the window is created. Call it before play().
  void addPhrases(std::initializer_list<const char*> phrases) {
    db::Table t(y.yearFolder(), "Dopisz.db");
    t.open("");
    for (const char* p : phrases) {
      t.append();
      t.setField("DOPISZ", db::Value(p));
      t.post();
    }
    t.close();
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // command table and the host scope go before the host they use, and the year goes last.
  JournalYear y;
  ui::ScriptHost host;
  ui::HostScope scope{host};
  shell::CommandTableScope commands;
};

// The second line takes its description from the line before it, not from the header: the header
// says WPŁATY, the first line WPŁATA, and the editor shows WPŁATA. The amount 5,555 is refused and
// the focus stays in its box until 5,55 is typed.
TEST_F(LineEditor, ALineEnteredWithTheKeyboardGetsItsDashesAndItsAmountToTheCent) {
  y.setAccount("100-01", 0, 0);
  y.setAccount("130-01", 0, 0);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}, {"TEKST", "WPŁATY"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 10.00, "WPŁATA");
  y.applyAll();
  // The expected message comes from the function that makes it, so the test does not repeat its
  // wording. The dereference counts on 5.555, with its three decimals, giving a notice.
  const Notice refused = *AmountDecimalsWarning(5.555);
  // The dashes appear while typing: 10001 reads 100-01 before Enter is pressed. The Wn total is
  // the sum of both lines, 10.00 + 5.55 = 15.55, and the label carries a trailing space.
  play("80-06-00001-NOR", {},
       {s::focused("gvNoty"), s::keys("{Ins}"), s::focused("CBWinien"), s::check("cxDBLp", "2"), s::keys("10001"),
        s::check("CBWinien", "100-01"), s::keys("{Enter}"), s::focused("CBMa"), s::keys("13001{Enter}"),
        s::focused("cxEKWOTA"), s::check("CBMa", "130-01"),
        // The description editor took the place of the read-only one when the line was entered.
        s::visible("edtSlowka2"), s::hidden("cxDBDopisek"), s::check("edtSlowka2", "WPŁATA"), s::keys("5,555"),
        s::keys("{Enter}"), shows(refused), s::focused("cxEKWOTA"), s::keys("cxEKWOTA", "5,55{Enter}"),
        s::focused("edtSlowka2"), lineIs("2|100-01|130-01|5.5500|WPŁATA"),
        s::check("PanelWN", FormatAmountGrouped(15.55) + " "), s::keys("{Enter}"), s::focused("gvNoty"),
        s::hidden("edtSlowka2"), s::visible("cxDBDopisek"),
        step("status bar",
             [](TODowRRH& w) {
               // Checks that some name is shown for the Wn account, not which one.
               return w.StatusBar1->panelText(0).isEmpty() ? std::string("no Wn account name") : std::string();
             }),
        s::click("ZapisDow")});
  // Read after the window is gone, so this is what the save button left in the file: the refused
  // 5,555 has not reached it.
  EXPECT_EQ(stored("80-06-00001-NOR"),
            (std::vector<std::string>{"1|100-01|130-01|10.0|WPŁATA", "2|100-01|130-01|5.55|WPŁATA"}));
  // The counter follows the line added with Insert, whose LP is 2.
  EXPECT_EQ(qj.LastLineNo, 2);
}

// An amount typed on a line with no accounts falls back to zero: 12,34 becomes 0.0000. With 100-01
// in the Wn box an emptied amount is zero as well, while 12,3401 is accepted and kept with its
// four decimals.
TEST_F(LineEditor, AnAmountIsZeroWhenEmptyOrWithoutAccountsAndUpReturnsToTheMaBox) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}, {"TEKST", "OPIS NAGŁÓWKA"}});
  // The line has no description, so the header's text seen on it later has been filled in by the
  // window.
  y.addLine("80-06-00001-NOR", "", "", 0);
  y.applyAll();
  play("80-06-00001-NOR", {},
       {s::keys("cxEKWOTA", "12,34{Up}"), s::focused("CBMa"), lineIs("1|||0.0000|OPIS NAGŁÓWKA"),
        s::keys("CBWinien", "10001{Enter}"), s::keys("{Enter}"), s::focused("cxEKWOTA"),
        s::keys("cxEKWOTA", "{Backspace}{Down}"), s::focused("edtSlowka2"), lineIs("1|100-01||0.0000|OPIS NAGŁÓWKA"),
        s::keys("cxEKWOTA", "12,3401{Enter}"), lineIs("1|100-01||12.3401|OPIS NAGŁÓWKA"),
        // The "+" of the numeric pad adds a line as Insert does.
        s::keys("gvNoty", "{Num+}"), s::focused("CBWinien"), s::check("cxDBLp", "2"), s::close(),
        s::warning("UWAGA !", UnpostedWarnings({}, false, false, false, 12.34, 0, "", 0, 0, std::nullopt)[0].text)});
}

// NRTRANS decides what is locked. With 5 the accounts and the amount are refused, with 0 just the
// accounts, and neither line can be deleted; with -1 the line can go. A refused box sends the
// focus back to the grid, and a refused delete moves on to the next line.
TEST_F(LineEditor, LinesReadByTheSettlementsAreLocked) {
  y.setAccount("100-01", 0, 0);
  y.setAccount("130-01", 0, 0);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "100-01", "", 10.00, "A");
  // Fully locked: a try at either account box or at the amount brings the warning.
  linkLast(5);
  y.addLine("80-06-00001-NOR", "", "130-01", 10.00, "B");
  // Half locked: the amount can be typed again, here with the same 10,00 so that the stored rows
  // stay easy to compare.
  linkLast(0);
  y.addLine("80-06-00001-NOR", "100-01", "", 0, "C");
  // Not locked against deleting, so Ctrl+Del gets as far as the question.
  linkLast(-1);
  y.applyAll();
  const Notice locked = LinkedLineWarning();
  const Notice refusal = DeleteLinkedLineRefusal();
  const Notice question = DeleteLineQuestion();
  play("80-06-00001-NOR", {},
       {s::keys("gvNoty", "{Home}"), lineIs("1|100-01||10.0000|A"), s::keys("CBWinien", ""), shows(locked),
        s::focused("gvNoty"), s::keys("cxEKWOTA", ""), shows(locked), s::focused("gvNoty"), s::keys("CBMa", ""),
        shows(locked), s::keys("gvNoty", "{Ctrl+Del}"), shows(refusal), lineIs("2||130-01|10.0000|B"),
        // NRTRANS 0: the accounts stay, the amount may change, the line stays.
        s::keys("CBMa", ""), shows(locked), s::focused("gvNoty"), s::keys("cxEKWOTA", "10,00{Enter}"),
        s::focused("edtSlowka2"), s::keys("{Enter}"), s::keys("gvNoty", "{Ctrl+Del}"), shows(refusal),
        lineIs("3|100-01||0.0000|C"), s::keys("gvNoty", "{Ctrl+Del}"),
        s::ask(ui::Icon::Question, question.caption, question.text, true),
        step("written at once",
             [this](TODowRRH&) {
               // Queries the file while the window is still open and before the save button is
               // clicked. Two rows left out of three prove that the delete does not wait for the
               // save.
               return stored("80-06-00001-NOR").size() == 2 ? std::string() : std::string("the line is in the file");
             }),
        s::click("ZapisDow")});
  EXPECT_EQ(stored("80-06-00001-NOR"), (std::vector<std::string>{"1|100-01||10.0|A", "2||130-01|10.0|B"}));
}

// A document keeps at least one line, so deleting the last one clears its accounts, amount and
// description and leaves LP 1. The first click answers the question with no, which must change
// nothing; the second answers yes.
TEST_F(LineEditor, TheOnlyLineIsBlankedAndNewOnAnEmptyLastLineAddsNothing) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 10.00, "JEDYNA");
  y.applyAll();
  const Notice question = DeleteLineQuestion();
  play("80-06-00001-NOR", {},
       {s::click("KasujBtn"), s::ask(ui::Icon::Question, question.caption, question.text, false),
        lineIs("1|100-01|130-01|10.0000|JEDYNA"), s::click("KasujBtn"),
        s::ask(ui::Icon::Question, question.caption, question.text, true), s::focused("gvNoty"), lineIs("1|||0.0000|"),
        s::check("PanelSUM", FormatAmountGrouped(0) + " "),
        step("no account names",
             [](TODowRRH& w) {
               // Joins both names before the test for emptiness, so a name left in either panel
               // fails the step.
               return (w.StatusBar1->panelText(0) + w.StatusBar1->panelText(1)).isEmpty() ? std::string()
                                                                                          : std::string("names shown");
             }),
        step("blanked in the file",
             [this](TODowRRH&) {
               // The blanked row still exists with LP 1 and amount 0.0, and it is there before the
               // save button is clicked.
               return stored("80-06-00001-NOR") == std::vector<std::string>{"1|||0.0|"} ? std::string()
                                                                                        : std::string("not written");
             }),
        s::click("NowyRekBtn"), s::focused("CBWinien"), lineIs("1|||0.0000|"),
        step("one line", [](TODowRRH&) { return DM->cdsNotyT.recordCount() == 1 ? "" : "a line was added"; }),
        // A double click on a line and a click on the editor's caption go to the Wn box.
        s::keys("gvNoty", ""),
        step("double click",
             [](TODowRRH& w) {
               // Emits the grid's signal itself instead of playing mouse events. The focus was put
               // on the grid just before, so finding it in the Wn box afterwards shows that the
               // signal moved it.
               emit w.Lines.GridNoty->openRequested();
               return std::string();
             }),
        s::focused("CBWinien"), s::keys("gvNoty", ""),
        step("caption click",
             [](TODowRRH& w) {
               // The same method for the caption: focus on the grid first, then the signal, then
               // the check of the Wn box.
               emit w.Lines.LabEdycja->captionClicked();
               return std::string();
             }),
        s::focused("CBWinien"), s::click("ZapisDow"), noPostings(), s::containing(unpostedWarning())});
}

// Three outcomes of one check. The short "20" is emptied and the focus moves on to Ma; "AB1-01" is
// emptied and the focus stays; 40999 is well formed but not in the chart, so the chart is opened
// and its answer 409-99 is put on the line. The focus then stays in Wn until a further Enter.
TEST_F(LineEditor, TheAccountCheckDropsShortAndLetterSymbolsAndOpensTheChartForAMissingOne) {
  y.setAccount("130-01", 0, 0);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "", "130-01", 0);
  y.applyAll();
  // Captured by reference in the entry below, so it is declared here, where it outlives the window
  // that makes the calls.
  std::vector<std::string> chartCalls;
  // The chart's typed entry: the typed symbol in the request, the account added in the result.
  shell::registerEntry(cmd::PickAccount, [&](QWidget* owner, const AccountPickRequest& request) {
    // Puts the request into one string: the symbol with its dashes, the mode, and whether the
    // document window was passed as owner. A wrong value in any of them shows up in the comparison
    // at the end.
    chartCalls.push_back(request.symbol + (request.way == AccountPickRequest::Way::PickOrCreate ? " pick" : "") +
                         (owner != nullptr && owner->objectName() == "TODowRRH" ? " over the document" : ""));
    // Does what the chart window would do: adds the account to the shared dataset and returns its
    // symbol. Without the added record the next Enter would meet a missing account again.
    db::Dataset& chart = DM->cdsKontaT;
    chart.append();
    chart.setField("SYMBOL", db::Value("409-99"));
    chart.setField("NAZWA", db::Value("NOWE KONTO"));
    chart.post();
    return std::optional<AccountPickResult>(AccountPickResult{"409-99", false});
  });
  play("80-06-00001-NOR", {},
       {s::keys("CBWinien", "20{Esc}"), s::keys("{Enter}"), s::focused("CBMa"), s::check("CBWinien", ""),
        s::keys("CBWinien", "AB1-01{Enter}"), s::focused("CBWinien"), s::check("CBWinien", ""),
        lineIs("1||130-01|0.0000|"), s::keys("CBWinien", "40999{Enter}"), s::focused("CBWinien"),
        s::check("CBWinien", "409-99"), lineIs("1|409-99|130-01|0.0000|"), s::keys("{Enter}"), s::focused("CBMa"),
        s::close()});
  // A single call is expected: the short symbol and the one with letters are dropped before the
  // chart is asked, and the second Enter finds the account that was added.
  EXPECT_EQ(chartCalls, (std::vector<std::string>{"409-99 pick over the document"}));
}

TEST_F(LineEditor, BankAndOtherDocumentsFitASmallScreenWithTheDescriptionEditorShown) {
  // The window and what its layout needs stay within a 1366-pixel screen (less its frame) once a line is typed
  // and the description editor shows: the description boxes narrow rather than widen the window.
  const auto fits = step("fits a 1366-pixel screen", [](TODowRRH& w) {
    // Without this test the step could pass for the wrong reason, measuring a layout in which the
    // description editor takes no room.
    if (!w.Lines.edtSlowka2->isVisible()) return std::string("the description editor is not shown");
    const int most = 1366 - 16;
    // Both widths are needed. The window may fit at the moment while its layout already asks for
    // more, which minimumSizeHint() tells.
    if (w.width() > most || w.minimumSizeHint().width() > most)
      return "the window is " + std::to_string(w.width()) + " wide, its layout needs " +
             std::to_string(w.minimumSizeHint().width());
    return std::string();
  });
  y.setAccount("130-01", 0, 0);
  y.setAccount("402-09", 0, 0);
  // One document of group 30 and one of group 80, each with a long description, so that the text
  // itself presses on the width of the boxes.
  for (const char* dowod : {"30-06-00001-BNK", "80-06-00002-NOR"}) {
    y.addHeader({{"DOWOD", dowod}, {"DATAD", "2019-06-10"}, {"TEKST", "WYCIĄG BANKOWY NR 6"}});
    y.addLine(dowod, "130-01", "", 12.5, "OPŁATA ZA PROWADZENIE RACHUNKU BANKOWEGO W CZERWCU");
  }
  y.applyAll();
  for (const char* dowod : {"30-06-00001-BNK", "80-06-00002-NOR"}) {
    // Adds the document's symbol to a failure message; without it the two rounds of the loop would
    // look the same.
    SCOPED_TRACE(dowod);
    play(dowod, {},
         {s::keys("gvNoty", "{Ins}"), s::focused("CBWinien"), s::keys("{Enter}"), s::keys("CBMa", "40209{Enter}"),
          s::focused("cxEKWOTA"), s::keys("12,50{Enter}"), fits, leave()});
  }
}

// On group 10 a 201 account typed in Wn is replaced by the bare prefix "200-" with a notice, while
// in Ma it is emptied with a notice. The line can hold one settlement account: with "200-" in Wn,
// typing 200-ALFA in Ma leaves Ma empty, and the earlier 700-01 is gone too.
TEST_F(LineEditor, PrefixRulesOfASalesDocumentAndOneSettlementAccountPerLine) {
  for (const char* a : {"700-01", "201-001", "200-ALFA"}) y.setAccount(a, 0, 0);
  y.addHeader({{"DOWOD", "10-06-00001-SPV"}, {"DATAD", "2019-06-10"}, {"DSTRANSPOZ", "000"}});
  y.addLine("10-06-00001-SPV", "", "700-01", 50.00);
  // An empty second line lets the Ma rule be tried with no settlement account in Wn, which would
  // otherwise drop the symbol silently.
  y.addLine("10-06-00001-SPV", "", "", 0);
  y.applyAll();
  // The same rule function that is tested here supplies the expected notices, called with the box,
  // the document's group, the full symbol and the two prefixes set in the fixture.
  const PrefixRuleResult wn = ApplyPrefixRules(AccountBox::Wn, 10, "201-001", "200", "201");
  const PrefixRuleResult ma = ApplyPrefixRules(AccountBox::Ma, 10, "201-001", "200", "201");
  play("10-06-00001-SPV", {},
       {s::keys("gvNoty", "{Home}"), s::keys("CBWinien", "201001{Esc}{Enter}"), shows(wn.notices[0]),
        s::check("CBWinien", "200-"), lineIs("1|200-|700-01|50.0000|"),
        // A second settlement account on the line is dropped without a word.
        s::keys("CBMa", "200-ALFA{Esc}{Enter}"), s::check("CBMa", ""), lineIs("1|200-||50.0000|"),
        s::keys("gvNoty", "{End}"), s::keys("CBMa", "201001{Esc}{Enter}"), shows(ma.notices[0]), s::check("CBMa", ""),
        lineIs("2|||0.0000|"), leave()});
}

// Percent and underscore are wildcards in an SQL LIKE pattern and a quote ends an SQL string, so
// each has to be taken literally when typed into a filter. The account list and the phrase list
// are both tried.
TEST_F(LineEditor, TypedQuotesPercentAndUnderscoresMatchThemselves) {
  y.setAccount("409-01", 0, 0);
  y.setAccount("409-02", 0, 0);
  db::Dataset& chart = y.dm().cdsKontaT;
  // ASSERT stops the test when the account is not found; going on would rename whatever record
  // happens to be current.
  ASSERT_TRUE(chart.locate("SYMBOL", db::Value("409-01")));
  chart.edit();
  chart.setField("NAZWA", db::Value("RABAT 5% O'BRIEN_X"));
  chart.post();
  // Two phrases begin with RAB and one contains O'B, which gives the counts of two and one
  // expected below.
  addPhrases({"RABAT O'BRIEN", "RABATY ROCZNE", "PALIWO 100%"});
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "", "", 0);
  y.applyAll();
  // Counts the rows of the list under the Wn box after the filter has been applied; the step's
  // name carries the wanted number so that a failure can be told from the other uses.
  const auto listed = [](int wanted) {
    return step("the account list shows " + std::to_string(wanted), [wanted](TODowRRH& w) {
      const int n = w.Lines.Accounts.CBWinien->list()->recordCount();
      return n == wanted ? std::string() : std::to_string(n) + " rows";
    });
  };
  // The last account filter tells the most: "%_'" as a pattern would match the name, because its
  // quote has a character before it, but as plain text it occurs nowhere, so no row is expected. A
  // picked phrase ends with a space, ready for more typing.
  play("80-06-00001-NOR", {},
       {s::keys("CBWinien", "5%"), listed(1), s::keys("{Esc}{Backspace}{Backspace}O'B"), listed(1),
        s::keys("{Esc}{Backspace}{Backspace}{Backspace}N_X"), listed(1),
        s::keys("{Esc}{Backspace}{Backspace}{Backspace}%_'"), listed(0), s::keys("{Enter}"),
        // The phrase list: from the third character, hidden when nothing matches, a quote is a letter.
        s::keys("edtSlowka2", "RA"), s::hidden("DBGridSlowka"), s::keys("B"), s::visible("DBGridSlowka"),
        step("two phrases", [](TODowRRH& w) { return w.Phrases.DBGridSlowka->recordCount() == 2 ? "" : "not two"; }),
        s::keys("{Backspace}{Backspace}{Backspace}O'B"), s::visible("DBGridSlowka"),
        step("one phrase", [](TODowRRH& w) { return w.Phrases.DBGridSlowka->recordCount() == 1 ? "" : "not one"; }),
        s::keys("{Down}"), s::focused("DBGridSlowkaView"), s::keys("{Enter}"), s::focused("edtSlowka2"),
        s::hidden("DBGridSlowka"), s::check("edtSlowka2", "RABAT O'BRIEN "), s::keys("XYZ"), s::hidden("DBGridSlowka"),
        s::focused("edtSlowka2"), s::close(), noPostings(), s::containing(unpostedWarning())});
}

// The first Enter in the header description takes the phrase from the list and stays in the box;
// the second goes on to the grid. In the line editor Down and Enter walk forwards through the
// boxes, and Up walks all the way back to the header description.
TEST_F(LineEditor, ThePhraseButtonsAndTheHeaderDescriptionKeys) {
  addPhrases({"ZAKUP PAPIERU"});
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 1.00, "OPIS");
  y.applyAll();
  // clang-format off
  play("80-06-00001-NOR", {},
       {s::keys("edtSlowka", "ZAK"), s::visible("DBGridSlowka"), s::keys("{Enter}"),
        s::check("edtSlowka", "ZAKUP PAPIERU "), s::focused("edtSlowka"), s::hidden("DBGridSlowka"),
        s::keys("{Enter}"), s::focused("gvNoty"), s::keys("CBWinien", "{Down}"), s::focused("CBMa"),
        s::keys("{Down}"), s::focused("cxEKWOTA"), s::keys("{Enter}"), s::focused("edtSlowka2"),
        s::keys("edtSlowka2", "PAPIER A4  "), s::click("BtnOpis2"), s::focused("edtSlowka2"),
        s::keys("edtSlowka2", "PAPIER A4 "), s::click("BtnOpis2"), s::keys("{Up}"), s::focused("cxEKWOTA"),
        s::keys("{Up}"), s::focused("CBMa"), s::keys("{Up}"), s::focused("CBWinien"), s::keys("{Up}"),
        s::focused("edtSlowka"), s::click("ZapisDow")});
  // clang-format on
  const auto phrases = y.storedRows("Dopisz.db", "SELECT DOPISZ FROM Dopisz ORDER BY DOPISZ");
  // The phrase was typed with two trailing spaces and then with one; the stored text has none.
  EXPECT_NE(std::find(phrases.begin(), phrases.end(), "PAPIER A4"), phrases.end());
  // The button was clicked twice with texts that differ in trailing spaces alone, so a count of
  // one shows that the second was recognised as already there.
  EXPECT_EQ(std::count(phrases.begin(), phrases.end(), "PAPIER A4"), 1);
  // The header description is handed on with the space that picking the phrase put at its end.
  EXPECT_EQ(qj.DescriptionText, "ZAKUP PAPIERU ");
}

TEST_F(LineEditor, TheSettlementsCommandHandsTheLineOverAndMovesOn) {
  y.setAccount("200-ALFA", 0, 0);
  y.setAccount("700-01", 0, 0);
  y.addHeader({{"DOWOD", "10-06-00001-SPV"}, {"DATAD", "2019-06-10"}, {"DSTRANSPOZ", "000"}});
  y.addLine("10-06-00001-SPV", "200-ALFA", "700-01", 123.00);
  y.addLine("10-06-00001-SPV", "100-01", "700-01", 10.00);
  y.addLine("10-06-00001-SPV", "200-ALFA", "", 0);
  y.addHeader({{"DOWOD", "15-06-00002-SPV"}, {"DATAD", "2019-06-10"}});
  y.addLine("15-06-00002-SPV", "200-ALFA", "700-01", 5.00);
  y.applyAll();
  std::vector<std::string> handed;
  // Stands in for the settlements window and notes the globals at the moment of the call, since
  // the line is handed over through qj and not through arguments.
  shell::registerCommand(cmd::ShowTORozrach, [&](QWidget*) {
    handed.push_back(qj.AccountSymbol + " from document " + std::to_string(qj.SettlementsFromDocument));
  });
  const SettlementSide other = FindSettlementSide(10, "100-01", "700-01", 10, "200", "201");
  const SettlementSide zero = FindSettlementSide(10, "200-ALFA", "", 0, "200", "201");
  // Calls the button's handler directly, so the step does not depend on the button being reachable
  // where the focus is.
  const auto settle = step("Rozrachunki", [](TODowRRH& w) {
    w.Lines.RozrachBtnClick();
    return std::string();
  });
  play("10-06-00001-SPV", {},
       {s::keys("gvNoty", "{Home}"), settle, lineIs("2|100-01|700-01|10.0000|"), s::focused("gvNoty"), settle,
        shows(other.notices[0]), shows(other.notices[1]), lineIs("2|100-01|700-01|10.0000|"), s::keys("{Down}"), settle,
        shows(zero.notices[0]), lineIs("3|200-ALFA||0.0000|"), leave()});
  EXPECT_EQ(handed, (std::vector<std::string>{"200-ALFA from document 1"}));
  EXPECT_EQ(qj.SettlementPrefix, "200");
  // Group 15: nothing at all.
  handed.clear();
  // The line would qualify in group 10, with 200-ALFA and an amount of 5.00; in group 15 there is
  // neither a notice nor a call, and the cursor stays.
  play("15-06-00002-SPV", {}, {settle, s::focused("gvNoty"), lineIs("1|200-ALFA|700-01|5.0000|"), leave()});
  EXPECT_TRUE(handed.empty());
}

// The header is stored as posted, with KSIEG "+" and KSIEGN 1. Insert must then leave the line
// count at one, and Enter in the grid closes the window as accepted, which is why the script has
// no click on the save button.
TEST_F(LineEditor, APostedDocumentSavesWithEnterAndItsInsertMovesOn) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}, {"KSIEG", "+"}, {"KSIEGN", 1}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 1.00);
  y.applyAll();
  play("80-06-00001-NOR", {},
       {s::focused("gvNoty"), s::keys("{Ins}"),
        step("no line added", [](TODowRRH&) { return DM->cdsNotyT.recordCount() == 1 ? "" : "a line was added"; }),
        s::keys("gvNoty", "{Enter}")});
  EXPECT_TRUE(qj.DialogAccepted);
}

TEST_F(LineEditor, TheStatusBarsFirstPanelTakesHalfItsWidth) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 1.00);
  y.applyAll();
  play("80-06-00001-NOR", {},
       {step("resized",
             [](TODowRRH& w) {
               // The step handles the pending events before measuring, since the panel width is
               // worked out when the resize reaches the status bar.
               w.resize(1001, 700);
               QApplication::processEvents();
               // Whole-number division, as a bar 1001 pixels wide would give 500; the panel has to
               // be rounded the same way.
               const int half = w.StatusBar1->width() / 2;
               return w.StatusBar1->panelWidth(0) == half
                          ? std::string()
                          : std::to_string(w.StatusBar1->panelWidth(0)) + " not " + std::to_string(half);
             }),
        s::click("ZapisDow")});
}

}  // namespace
