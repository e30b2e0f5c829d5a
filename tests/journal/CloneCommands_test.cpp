// The clone commands with the running main window on the start company's June 2019: a posted document added to
// the clone list (an unposted one, the opening balance and a number already listed refused), and new documents
// made from the clone list in both numbering modes - the question, the copy dialog, the number and its counters,
// the refused duplicate, the cancelled dialog, the month counter's limit, the document opened in the document
// window - and a clone deleted.
#include <gtest/gtest.h>

#include <QTreeView>

#include "AppCommands.h"
#include "CloneCommands.h"
#include "JournalCommands.h"
#include "MainWindowFixture.h"
#include "NewDocument.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellCommands.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

namespace s = ui::script;

// The number reads as group 80, month 06 and sequence 00012. The tests write this document with
// `nrlp` 12 to match, and the copy dialog's register name is looked up for the same group 80.
constexpr const char* Source = "80-06-00012-NOR";

// Each test queues the windows it expects with `host_.expect` before it calls `run`, because the
// command opens them while it is running. The helpers below build the parts of those scripts.
class Clones : public apptest::RunningMainWindowTest {
 protected:
  // Numbering mode "0" is the starting point. The per-month tests switch to "1" after `addClone`,
  // so the source document is always made under "0".
  Clones() : RunningMainWindowTest({RegisterAppCommands, RegisterJournalCommands}) {
    qj.CostSettlementAccount = "000";
    qj.NumberingMode = "0";
  }
  // A June document with two lines, posted (`ksiegn` 1) or not, written to the tables.
  void addDocument(int nrlp, const std::string& dowod, int ksiegn, const std::string& datad = "2019-06-03") {
    // SUMAD is 20.0 while the two lines hold 10 and 20, 30.0 together. The different figures let a
    // check tell a copied header total from a sum of the lines.
    dbtest::appendRow(DM->cdsNotyRejT, {{"NRLP", nrlp},
                                        {"NRLPDATA", nrlp},
                                        {"DOWOD", dowod},
                                        {"DATAD", datad},
                                        {"SUMAD", 20.0},
                                        {"TEKST", "Opłata"},
                                        {"KSIEGN", ksiegn},
                                        {"TRANSR", 0}});
    // Line ids are built from `nrlp`, so documents with different `nrlp` never share one: 12 gives
    // 1201 and 1202. Each line names both accounts, so it balances by itself.
    for (int lp = 1; lp <= 2; ++lp)
      dbtest::appendRow(DM->cdsNotyT, {{"IDNOTY", 100 * nrlp + lp},
                                       {"DOWOD", dowod},
                                       {"LP", lp},
                                       {"KONTO1", "100-01"},
                                       {"KONTO2", "130-01"},
                                       {"KWOTA", 10.0 * lp},
                                       {"OPIS", "poz " + std::to_string(lp)}});
    // The rows have to reach the files here, since the tests read their results from the files
    // through `stored`, not from the datasets.
    DM->cdsNotyRejT.applyUpdates(-1);
    DM->cdsNotyT.applyUpdates(-1);
    // The counters are only ever raised, so a document added with a low `nrlp` does not set them
    // back below a number already used.
    qj.NrlpCounter = std::max(qj.NrlpCounter, nrlp);
    qj.NrlpDataCounter = std::max(qj.NrlpDataCounter, nrlp);
    window_->ApplyMonthFilter();
  }
  // The posted source document, current in the journal, added to the clone list.
  void addClone() {
    addDocument(12, Source, 1);
    // The command acts on the journal's current document, so the source is located first. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value(Source)));
    // Adding a clone opens the list window at once. Cancel closes it without making a document,
    // and the clone stays in the list.
    host_.expect({s::window("TNowyKlonHO", {s::click("CancelBtn")})});
    run("BtonNowyKlonXX");
  }
  void run(const char* item) {
    // An empty text from `finish` is the pass. The check sits here so that every command run by a
    // test is held to its script.
    window_->RunCommand(item);
    EXPECT_EQ(host_.finish(), "");
  }
  static s::Item question(bool yes) { return s::ask(ui::Icon::Warning, "Uwaga !", CloneQuestionText("CZERWIEC"), yes); }
  // The copy dialog checked and answered.
  static s::Item dialog(const std::string& number, const std::string& date, bool amounts, bool add) {
    // The proposed values and the ticked box are checked before the box is set, so the script
    // proves the defaults first and only then changes them. `add` chooses between saving and
    // cancelling.
    return s::window("TONowyH", {s::check("cxEdit1", Source), s::check("cxEdit2", number), s::check("cxEdit3", date),
                                 s::check("cxCheckBox1", "1"), s::check("Label3", CloneRegisterName(80, "0", 2019)),
                                 s::set("cxCheckBox1", amounts ? "1" : "0"), s::click(add ? "ZapisDow" : "CancelBtn")});
  }
  // The document window on the new document, closed with "&Zapisz".
  // `written` ("SUMAD|TEKST|lines|sum of KWOTA") is what the tables hold of it while the window is open.
  s::Item documentWindow(const std::string& number, const std::string& written) {
    // The check runs inside the open window, before its save button is clicked, so it proves the
    // document was in the tables already. The lambda copies `number` and `written`, because it
    // runs after this function has returned.
    return s::window(
        "TODowRRH",
        {s::run("the new document is open and written whole",
                [this, number, written](QDialog&) -> std::string {
                  const std::string d = DM->cdsNotyRejT.field("DOWOD").asString();
                  if (d != number) return "the window shows " + d;
                  const std::string w =
                      stored("Rejestrqj.db",
                             "SELECT SUMAD || '|' || TEKST FROM Rejestrqj WHERE DOWOD = '" + number + "'") +
                      "|" +
                      stored("Notyqj.db",
                             "SELECT COUNT(*) || '|' || SUM(KWOTA) FROM Notyqj WHERE DOWOD = '" + number + "'");
                  // An empty string means the step passed and any other text is the failure shown.
                  // The joined value looks like "20.0|Opłata|2|30.0": header total, text, number
                  // of lines and their sum.
                  return w == written ? std::string() : "the tables hold " + w;
                }),
         s::click("ZapisDow")});
  }
};

TEST_F(Clones, OnlyAPostedDocumentOtherThanTheOpeningBalanceJoinsTheListAndOnlyOnce) {
  addDocument(1, "80-06-00001-NOR", 0);
  host_.expect({s::warning("UWAGA !", NotCloneableText())});
  run("BtonNowyKlonXX");
  // The opening balance the year set-up made.
  DM->cdsNotyRejT.setFiltered(false);
  // The filter is lifted first so that the search is not limited to the month shown.
  // `ApplyMonthFilter` puts it back once both refusals are checked.
  ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value("00-00-00000-BO")));
  host_.expect({s::warning("UWAGA !", NotCloneableText())});
  // This run uses the second item name, the one ending in Click, and expects the same refusal.
  run("BtonNowyKlonXXClick");
  EXPECT_EQ(stored("RejestrKlon.db", "SELECT COUNT(*) FROM RejestrKlon"), "0");
  // The two documents are the opening balance and the unposted one, so the refusals added nothing
  // to the journal either.
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj"), "2");
  window_->ApplyMonthFilter();

  addDocument(12, Source, 1);
  ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value(Source)));
  // With a single clone the group-by box stays hidden; the test with twenty clones shows the other
  // side of that limit.
  host_.expect({s::window("TNowyKlonHO", {s::caption("Lista sklonowanych dokumentów"), s::enabled("cxOKBtn"),
                                          s::hidden("GroupByBox"), s::focused("cxGridMasterView"),
                                          s::run("the clone's two lines below",
                                                 [](QDialog&) -> std::string {
                                                   // The lines shown under the clone are counted in the
                                                   // dataset itself: both lines of the source document
                                                   // must be there.
                                                   const int n = DM->cdsKlonNotyT.recordCount();
                                                   return n == 2 ? std::string() : std::to_string(n) + " lines";
                                                 }),
                                          s::click("CancelBtn")})});
  run("BtonNowyKlonXX");
  // Kept in RejestrKlon.db at once.
  EXPECT_EQ(stored("RejestrKlon.db", "SELECT DOWOD || '|' || DATAD || '|' || SUMAD || '|' || KSIEGN FROM RejestrKlon"),
            "80-06-00012-NOR|2019-06-03|20.0|1");
  EXPECT_EQ(qj.LinkedDocNumber, Source);
  // The second attempt brings the warning in place of the list window, and the count below stays
  // at one.
  host_.expect({s::warning("UWAGA !", AlreadyClonedText(Source))});
  run("BtonNowyKlonXX");
  EXPECT_EQ(stored("RejestrKlon.db", "SELECT COUNT(*) FROM RejestrKlon"), "1");
}

TEST_F(Clones, RunningNumberingMakesTheDocumentWithItsAmountsAndOpensIt) {
  addClone();
  // The counters are set after `addClone`, which raises them itself. From 57 the next number is
  // 58, written with five digits as 00058.
  qj.NrlpCounter = 57;
  qj.NrlpDataCounter = 57;
  // The journal's current document is dated the 3rd: the new one too.
  host_.expect({s::window("TNowyKlonHO",
                          {s::click("cxOKBtn"), question(true), dialog("80-06-00058-NOR", "2019-06-03", true, true)}),
                documentWindow("80-06-00058-NOR", "20.0|Opłata|2|30.0")});
  run("BtonNowyXX");
  // Made unposted; the document window posted it when it was saved with its balanced lines.
  EXPECT_EQ(stored("Rejestrqj.db",
                   "SELECT NRLP || '|' || NRLPDATA || '|' || DATAD || '|' || KSIEGN "
                   "FROM Rejestrqj WHERE DOWOD = '80-06-00058-NOR'"),
            "58|58|2019-06-03|1");
  // Both lines arrive with their amounts, 10 and 20, and the highest LP is still 2, so the
  // numbering of the lines carries over.
  EXPECT_EQ(stored("Notyqj.db",
                   "SELECT COUNT(*) || '|' || SUM(KWOTA) || '|' || MAX(LP) FROM Notyqj "
                   "WHERE DOWOD = '80-06-00058-NOR'"),
            "2|30.0|2");
  // Once the document window has closed, the new number is the last one used, the new-document
  // flag is down, the journal stands on the new document and the focus is back in its grid.
  EXPECT_EQ(qj.LastDocNumber, "80-06-00058-NOR");
  EXPECT_FALSE(qj.NewDocument);
  EXPECT_EQ(DM->cdsNotyRejT.field("DOWOD").asString(), "80-06-00058-NOR");
  EXPECT_EQ(window_->focusWidget(), window_->Journal().GridMaster->view());
}

// The header keeps its 20.0 even without amounts; only the lines drop to 0.0. This test also
// starts the copy with the Ins key instead of the button.
TEST_F(Clones, WithoutAmountsEveryLineIsZero) {
  addClone();
  // Setting `NrlpCounter` alone is enough to get 00058, which shows that the number comes from
  // this counter and not from `NrlpDataCounter`.
  qj.NrlpCounter = 57;
  host_.expect({s::window("TNowyKlonHO", {s::keys("cxGridMasterView", "{Ins}"), question(true),
                                          dialog("80-06-00058-NOR", "2019-06-03", false, true)}),
                documentWindow("80-06-00058-NOR", "20.0|Opłata|2|0.0")});
  run("BtonNowyXX");
}

TEST_F(Clones, NoToTheQuestionClosesTheListByTheButtonButNotByEnter) {
  addClone();
  const int nrlp = qj.NrlpCounter, data = qj.NrlpDataCounter;
  // After the button, the answer No ends the script: the list closes by itself and no Cancel is
  // needed.
  host_.expect({s::window("TNowyKlonHO", {s::click("cxOKBtn"), question(false)})});
  run("BtonNowyXX");
  // After Enter, the answer No returns the focus to the list, which stays open until Cancel is
  // clicked.
  host_.expect({s::window("TNowyKlonHO", {s::keys("cxGridMasterView", "{Enter}"), question(false),
                                          s::focused("cxGridMasterView"), s::click("CancelBtn")})});
  run("BtonNowyXX");
  // Neither counter has moved after the two refusals, so no number is taken before the question is
  // answered with yes.
  EXPECT_EQ(qj.NrlpCounter, nrlp);
  EXPECT_EQ(qj.NrlpDataCounter, data);
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj"), "2");
}

TEST_F(Clones, ACancelledDialogGivesTheCountersBackAndADuplicateKeepsThemTaken) {
  addClone();
  // In mode "1" the sequence is a space and four digits, as in "80-06- 0001-NOR", which keeps the
  // number as long as the five-digit form.
  qj.NumberingMode = "1";
  const int nrlp = qj.NrlpCounter, data = qj.NrlpDataCounter;
  // An empty June counter of group 80: 0001.
  host_.expect({s::window(
      "TNowyKlonHO", {s::click("cxOKBtn"), question(true), dialog("80-06- 0001-NOR", "2019-06-03", true, false)})});
  run("BtonNowyXX");
  // Both counters must be back at the values read before the command, although the dialog had
  // already shown a number.
  EXPECT_EQ(qj.NrlpCounter, nrlp);
  EXPECT_EQ(qj.NrlpDataCounter, data);
  EXPECT_FALSE(qj.NewDocument);
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj"), "2");

  addDocument(20, "80-06- 0001-nor", 0);
  // The counters are read again because `addDocument` may have raised them to 20. The +1 checks
  // below count from these values.
  const int nrlp2 = qj.NrlpCounter, data2 = qj.NrlpDataCounter;
  // Refused without regard to letter case; the list closes even after Enter.
  host_.expect({s::window("TNowyKlonHO", {s::keys("cxGridMasterView", "{Enter}"), question(true),
                                          dialog("80-06- 0001-NOR", "2019-06-03", true, true),
                                          s::warning("UWAGA !", DuplicateNumberText("80-06- 0001-NOR"))})});
  run("BtonNowyXX");
  // Unlike the cancelled dialog, the refused duplicate uses up one value of each running counter.
  // The month counter of group 80 stays at 0, and the three documents are the opening balance, the
  // source and the lower-case one.
  EXPECT_EQ(qj.NrlpCounter, nrlp2 + 1);
  EXPECT_EQ(qj.NrlpDataCounter, data2 + 1);
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj"), "3");
  EXPECT_EQ(counter(80), "0");
}

TEST_F(Clones, PerMonthNumberingFollowsTheGroupsCounterAndStoresIt) {
  addClone();
  qj.NumberingMode = "1";
  // A stored 4 means that the next number is 0005, and the counter must read 5 once the document
  // is made.
  setCounter(80, 4);
  // The journal's current document on the 30th stays the 30th.
  addDocument(30, "40-06-00030-INE", 1, "2019-06-30");
  ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value("40-06-00030-INE")));
  host_.expect({s::window("TNowyKlonHO", {s::keys("cxGridMasterView", "{Enter}"), question(true),
                                          dialog("80-06- 0005-NOR", "2019-06-30", true, true)}),
                documentWindow("80-06- 0005-NOR", "20.0|Opłata|2|30.0")});
  run("BtonNowyXX");
  EXPECT_EQ(counter(80), "5");

  // A group without its row gets one, and 0001.
  {
    // The row is removed through a separate table object, which is closed before the command runs
    // and looks for the group's counter.
    db::Table t(yearFolder(), "NrRejMc.db");
    t.open("");
    if (t.locate("GrDow", db::Value(80LL))) t.remove();
    t.close();
  }
  // The document made above is now the current one, so the journal is put back on the document of
  // the 30th, from which the expected date is taken.
  ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value("40-06-00030-INE")));
  host_.expect({s::window(
      "TNowyKlonHO", {s::click("cxOKBtn"), question(true), dialog("80-06- 0001-NOR", "2019-06-30", true, false)})});
  run("BtonNowyXX");
  // The dialog offered 0001 but was cancelled, so the counter stays at 0 and the same number can
  // be offered again.
  EXPECT_EQ(counter(80), "0");

  // At 9999 the main window's warning, and no increment.
  setCounter(80, 9999);
  // The warning comes after the question and before the dialog, which then still offers 9999. Four
  // digits leave no room for a higher sequence.
  host_.expect(
      {s::window("TNowyKlonHO", {s::click("cxOKBtn"), question(true), s::warning("Uwaga !", RegisterLimitText(9999)),
                                 dialog("80-06- 9999-NOR", "2019-06-30", true, false)})});
  run("BtonNowyXX");
  EXPECT_EQ(counter(80), "9999");
}

TEST_F(Clones, DeletingACloneRemovesOnlyItsHeader) {
  addClone();
  // Del answered with No leaves the clone and an enabled OK button; the delete button answered
  // with Yes empties the list. Enter on the empty list must then do nothing, so no question
  // follows it in the script.
  host_.expect({s::window(
      "TNowyKlonHO", {s::keys("cxGridMasterView", "{Del}"),
                      s::ask(ui::Icon::Warning, "Uwaga !", DeleteCloneQuestionText(), false), s::enabled("cxOKBtn"),
                      s::click("UsunPozBut"), s::ask(ui::Icon::Warning, "Uwaga !", DeleteCloneQuestionText(), true),
                      s::disabled("cxOKBtn"), s::disabled("UsunPozBut"), s::focused("CancelBtn"),
                      s::keys("cxGridMasterView", "{Enter}"), s::click("CancelBtn")})});
  run("BtonNowyXX");
  EXPECT_EQ(stored("RejestrKlon.db", "SELECT COUNT(*) FROM RejestrKlon"), "0");
  // A clone shows the lines of its source document and has none of its own, so deleting it must
  // leave both lines and the journal header in place.
  EXPECT_EQ(stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE DOWOD = '80-06-00012-NOR'"), "2");
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj WHERE DOWOD = '80-06-00012-NOR'"), "1");
  // An empty list: nothing to make, the exit focused.
  host_.expect({s::window("TNowyKlonHO", {s::disabled("cxOKBtn"), s::focused("CancelBtn"), s::click("CancelBtn")})});
  run("BtonNowyXX");
}

TEST_F(Clones, TwentyClonesShowTheGroupByBoxAndEnterInTheLinesGoesBackToTheList) {
  addClone();
  // Nineteen headers and the one from `addClone` make twenty, enough for the group-by box to
  // appear. `n` runs from 101 to 119, giving numbers such as 40-05-00101-INE in the usual 15
  // characters.
  for (int i = 1; i <= 19; ++i) {
    const std::string n = std::to_string(100 + i);
    dbtest::appendRow(DM->cdsKlonNotyRejT,
                      {{"NRLP", 100 + i}, {"DOWOD", "40-05-00" + n + "-INE"}, {"DATAD", "2019-05-02"}, {"KSIEGN", 1}});
  }
  host_.expect({s::window("TNowyKlonHO", {s::visible("GroupByBox"), s::keys("gvGridDetailView", "{Enter}"),
                                          s::focused("cxGridMasterView"), s::click("CancelBtn")})});
  run("BtonNowyXX");
}

}  // namespace
