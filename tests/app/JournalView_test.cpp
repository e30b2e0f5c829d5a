// The journal view of the main window: its rules as plain functions, and the running window on real widgets and
// table files (the first run of the start company up to June 2019, then seven documents of March and June).
#include "JournalView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>

#include "QJMain.h"
#include "QJ_DM.h"
#include "MainWindowFixture.h"
#include "QJ_Linki.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

using namespace ui::script;

// ---- the rules ------------------------------------------------------------------------------------------------

TEST(JournalRules, AnOperatorMayPostOnlyInTheMonthsNearTheYearsLastDocument) {
  // Last document in May: months 1 to 3 are refused for an operator, whatever the document's own month.
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(UnpostBlockedFor("01", 5, month), month <= 3) << month;
    EXPECT_FALSE(UnpostBlockedFor("00", 5, month)) << month;  // the administrator never
    EXPECT_FALSE(UnpostBlockedFor("01", 0, month)) << month;  // no last document: nothing refused
  }
}

TEST(JournalRules, PostingToggles) {
  struct Case {
    db::Value ksiegn;
    const char* ksieg;
    PostingToggle list;  // Space, the ribbon, the context menu
    PostingToggle cell;  // a click on "K"
  };
  const Case cases[] = {
      {db::Value(1), "+", {0, false}, {0, false}}, {db::Value(0), "+", {1, false}, {1, false}},
      {db::Value(), "+", {1, false}, {1, false}},  // a header never marked counts as not posted
      {db::Value(0), "-", {0, true}, {0, true}},   // incomplete: refused by both
      {db::Value(1), "-", {0, false}, {1, true}},  // a posted incomplete one: the list unposts it, the cell refuses
      {db::Value(0), "?", {0, true}, {1, false}},  // amounts differ: the list refuses, the cell posts
      {db::Value(1), "?", {0, false}, {0, false}},
  };
  for (const Case& c : cases) {
    const PostingToggle list = TogglePosted(c.ksiegn, c.ksieg);
    const PostingToggle cell = ToggleByCheckCell(c.ksiegn, c.ksieg);
    EXPECT_EQ(list.ksiegn, c.list.ksiegn) << c.ksiegn.asString() << c.ksieg;
    EXPECT_EQ(list.refused, c.list.refused) << c.ksiegn.asString() << c.ksieg;
    EXPECT_EQ(cell.ksiegn, c.cell.ksiegn) << c.ksiegn.asString() << c.ksieg;
    EXPECT_EQ(cell.refused, c.cell.refused) << c.ksiegn.asString() << c.ksieg;
  }
}

TEST(JournalRules, SearchTextIsTheTextLeftOfTheCaretWithoutBlanks) {
  EXPECT_EQ(SearchTextOf("12 34", 5), "1234");
  EXPECT_EQ(SearchTextOf("GAMMA", 2), "GA");
  EXPECT_EQ(SearchTextOf("ŻÓŁW X", 3), "ŻÓŁ");  // the caret counts characters
  EXPECT_EQ(SearchTextOf("  ", 2), "");
  EXPECT_EQ(SearchTextOf("ABC", 0), "");
}

TEST(JournalRules, FilterTexts) {
  EXPECT_EQ(MonthFilterText("2019", "03"), "[DATAD] = '2019-03*'");
  EXPECT_EQ(GroupFilterText("20"), "[DOWOD] = '20*'");
  EXPECT_EQ(MonthAndGroupFilterText("2019", "03", "20"), "[DATAD] = '2019-03*' and [DOWOD] = '20*'");
  ASSERT_EQ(DocumentGroupItems().size(), 20u);
  EXPECT_EQ(GroupOfItem(DocumentGroupItems()[8]), "20");
  EXPECT_EQ(GroupOfItem(DocumentGroupItems()[19]), "80");
}

TEST(JournalRules, RedTotalsAndStatusTexts) {
  EXPECT_FALSE(TotalInRed(db::Value()));
  EXPECT_TRUE(TotalInRed(db::Value(0.0)));
  EXPECT_TRUE(TotalInRed(db::Value(-12.5)));
  EXPECT_TRUE(TotalInRed(db::Value(0.004)));
  EXPECT_FALSE(TotalInRed(db::Value(0.005)));
  EXPECT_FALSE(TotalInRed(db::Value(100.0)));
  const auto panels = StatusLineTexts("FIRMA", "10-06-00003-SPV", "2019-06-03", db::Value(2460.0), "USŁUGA");
  EXPECT_EQ(panels[0], "Firma: FIRMA");
  EXPECT_EQ(panels[1], "Dow.: 10-06-00003-SPV");
  EXPECT_EQ(panels[2], "Data: 2019-06-03");
  EXPECT_EQ(panels[3], "Suma:     2 460,00");
  EXPECT_EQ(panels[4], "Opis: USŁUGA");
}

// ---- the running window ---------------------------------------------------------------------------------------

struct JournalViewDoc {
  int nrlp;
  const char* dowod;
  const char* datad;
  const char* ksieg;
  int ksiegn;
  double sumad;
  const char* kontrahent;
  const char* faktura;
  const char* tekst;
};

// Two documents of March, five of June (the booking month).
const JournalViewDoc JournalViewDocuments[] = {
    {1, "10-03-00001-SPV", "2019-03-05", "+", 1, 1230.00, "ALFA", "FV 1/03", "SPRZEDAŻ TOWARU"},
    {2, "20-03-00002-ZAV", "2019-03-10", "+", 0, 615.00, "BETA", "1234/2019", "ZAKUP PALIWA"},
    {3, "10-06-00003-SPV", "2019-06-03", "+", 1, 2460.00, "ALFA", "FV 2/06", "USŁUGA TRANSPORTOWA"},
    {4, "20-06-00004-ZAV", "2019-06-04", "-", 0, 0.00, "GAMMA", "Z/34", "ZAKUP MATERIAŁÓW"},
    {5, "30-06-00005-BNK", "2019-06-05", "?", 0, -10.00, "", "", "WYCIĄG BANKOWY"},
    {6, "40-06-00006-INE", "2019-06-06", "+", 1, 0.00, "", "", "RÓŻNICE KURSOWE"},
    {7, "60-06-00007-KSA", "2019-06-07", "?", 1, 50.00, "", "", "RAPORT KASOWY"},
};

class JournalViewTest : public apptest::RunningMainWindowTest {
 protected:
  JournalViewTest() {
    db::Dataset& h = headers();
    for (const JournalViewDoc& d : JournalViewDocuments)
      dbtest::appendRow(h, {{"NRLP", d.nrlp},
                            {"NRLPDATA", d.nrlp},
                            {"DOWOD", d.dowod},
                            {"DATAD", d.datad},
                            {"KSIEG", d.ksieg},
                            {"KSIEGN", d.ksiegn},
                            {"SUMAD", d.sumad},
                            {"DSYMBOLKL", d.kontrahent},
                            {"DFAKTZ", d.faktura},
                            {"TEKST", d.tekst}});
    h.applyUpdates(-1);
    window_->ApplyMonthFilter();
  }
  db::Dataset& headers() { return DM->cdsNotyRejT; }
  TfrmMain& w() { return *window_; }
  QTreeView* grid() { return w().Journal().GridMaster->view(); }
  int rows() { return w().Journal().GridMaster->recordCount(); }
  std::string yearTable() const { return program_.path() + "/FK/WZOR/2019/Rejestrqj.db"; }

  // The document becomes current and the journal grid takes the focus.
  void select(const char* dowod) {
    ASSERT_TRUE(headers().locate("DOWOD", db::Value(dowod))) << dowod;
    grid()->setFocus();
    QCoreApplication::processEvents();
  }
  std::string current(const char* field) { return headers().field(field).asString(); }
  // KSIEG and KSIEGN of a document as its table holds them.
  std::string stored(const char* dowod) {
    const auto r =
        dbtest::rows(yearTable(), std::string("SELECT KSIEG, KSIEGN FROM Rejestrqj WHERE DOWOD = '") + dowod + "'");
    return r.empty() ? "(none)" : r.front();
  }
  void clickTab(int index) {
    QCoreApplication::processEvents();
    QTest::mouseClick(w().Journal().TabControl2, Qt::LeftButton, {},
                      w().Journal().TabControl2->tabRect(index).center());
  }
  // The user opens the group list with the mouse and chooses the group of that item.
  void chooseGroup(int item) {
    QTest::mousePress(w().Journal().cxComboBox2, Qt::LeftButton);
    w().Journal().cxComboBox2->hidePopup();
    w().Journal().cxComboBox2->setCurrentIndex(item);
    QCoreApplication::processEvents();
  }
  void clickCheckCell(const char* dowod) {
    ASSERT_TRUE(headers().locate("DOWOD", db::Value(dowod))) << dowod;
    const QModelIndex cell = w().Journal().GridMaster->model()->indexOfRow(headers().currentRow(), 1);
    headers().first();  // the click, not the cursor, chooses the document
    QCoreApplication::processEvents();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
  }
};

const std::string CheckDocument(CheckDocumentText);
const std::string CheckCell(CheckCellText);
const std::string Blocked(UnpostBlockedText);

TEST_F(JournalViewTest, UnpostedRowsAndTotalsOfZeroOrBelowAreRed) {
  struct Case {
    const char* dowod;
    bool rowRed;
    bool totalRed;
  };
  const Case cases[] = {
      {"10-06-00003-SPV", false, false},                                    // posted, 2460.00
      {"20-06-00004-ZAV", true, true},                                      // not posted
      {"30-06-00005-BNK", true, true},   {"40-06-00006-INE", false, true},  // posted, total 0.00
      {"60-06-00007-KSA", false, false},
  };
  const ui::GridModel& model = *w().Journal().GridMaster->model();
  const int dowod = model.columnOf("DOWOD");
  const int total = model.columnOf("SUMAD");
  for (const Case& c : cases) {
    ASSERT_TRUE(headers().locate("DOWOD", db::Value(c.dowod)));
    const int row = headers().currentRow();
    EXPECT_EQ(model.cellStyle(row, dowod).text == ui::alertColour(), c.rowRed) << c.dowod;
    EXPECT_EQ(model.cellStyle(row, total).text == ui::alertColour(), c.totalRed) << c.dowod;
  }
}

TEST_F(JournalViewTest, TheMonthBoxChangesTheBookingMonth) {
  EXPECT_EQ(rows(), 5);
  w().Journal().cxCombMcKsieg->setCurrentIndex(2);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(qj.CurrentMonth, 3);
  EXPECT_EQ(qj.MonthText, "03");
  EXPECT_EQ(qj.MonthName, "MARZEC");
  EXPECT_EQ(current("DOWOD"), "20-03-00002-ZAV");  // the last document of the month
  EXPECT_EQ(w().windowTitle().toStdString(),
            "  brovik  QJ1 19.11      - Zapisy za : 2019 r.      m-c rozliczeniowy : MARZEC     dla: WZOR - FIRMA "
            "STARTOWA");

  // While the window reloads, the box does not act.
  qj.MainWindowReady = false;
  w().Journal().cxCombMcKsieg->setCurrentIndex(5);
  EXPECT_EQ(qj.CurrentMonth, 3);
  EXPECT_EQ(rows(), 2);
}

TEST_F(JournalViewTest, MonthTabsAndGroupsFilterTheWholeYearWithoutChangingTheBookingMonth) {
  w().Journal().edtSzukaj->setFocus();
  EXPECT_EQ(rows(), 8);  // with the opening balance of the year
  EXPECT_TRUE(w().Journal().MonthTabRow->isVisible());
  EXPECT_EQ(w().Journal().cxLabelFolder->text().toStdString(), " 2019  WZOR");

  clickTab(3);  // "03"
  EXPECT_EQ(rows(), 2);
  chooseGroup(8);  // "20-  ZAKUPY VAT "
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(current("DOWOD"), "20-03-00002-ZAV");
  EXPECT_EQ(headers().filter(), "[DATAD] = '2019-03*' and [DOWOD] = '20*'");

  clickTab(0);  // "*" drops both and puts the group list back
  EXPECT_EQ(rows(), 8);
  EXPECT_EQ(w().Journal().cxComboBox2->currentIndex(), 0);

  chooseGroup(2);  // "10-  SPRZEDAŻ VAT", the whole year
  EXPECT_EQ(rows(), 2);
  clickTab(6);  // a month tab drops the group
  EXPECT_EQ(rows(), 5);
  EXPECT_EQ(w().Journal().cxComboBox2->currentIndex(), 0);
  chooseGroup(2);
  EXPECT_EQ(rows(), 1);
  chooseGroup(0);  // all groups: the whole year, tab "*"
  EXPECT_EQ(rows(), 8);
  EXPECT_EQ(w().Journal().TabControl2->currentIndex(), 0);

  EXPECT_EQ(qj.CurrentMonth, 6);
  EXPECT_EQ(qj.MonthText, "06");
}

TEST_F(JournalViewTest, TheSearchBoxFiltersTheWholeYearAndLeavesItsFilterForUsunFiltr) {
  w().Journal().edtSzukaj->setFocus();
  uitest::typeText("12 34");  // blanks do not count: the invoice 1234/2019
  EXPECT_EQ(rows(), 1);
  for (int i = 0; i < 5; ++i) uitest::press(Qt::Key_Backspace);
  EXPECT_EQ(rows(), 8);

  uitest::typeText("gamma");  // upper case, on the contractor
  EXPECT_EQ(w().Journal().edtSzukaj->text().toStdString(), "GAMMA");
  EXPECT_EQ(rows(), 1);
  for (int i = 0; i < 3; ++i) uitest::press(Qt::Key_Left);  // only the text left of the caret: "GA"
  EXPECT_EQ(rows(), 2);

  // Enter with documents found moves to the grid; the box tells how to drop the filter, which stays.
  uitest::press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), grid());
  EXPECT_EQ(w().Journal().edtSzukaj->text().toStdString(), "USUŃ  FILTR");
  EXPECT_EQ(rows(), 2);
  EXPECT_TRUE(w().Journal().MonthTabRow->isVisible());
  EXPECT_TRUE(w().itemEnabled("PopUsunFiltr"));

  w().RunCommand("PopUsunFiltr");
  EXPECT_EQ(rows(), 5);
  EXPECT_FALSE(w().Journal().MonthTabRow->isVisible());
  EXPECT_EQ(w().Journal().edtSzukaj->text().toStdString(), "");
  EXPECT_FALSE(w().itemEnabled("PopUsunFiltr"));

  // Enter with nothing found starts the search over; leaving the box without a filter restores the month.
  w().Journal().edtSzukaj->setFocus();
  uitest::typeText("XYZ");
  EXPECT_EQ(rows(), 0);
  uitest::press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w().Journal().edtSzukaj);
  EXPECT_EQ(w().Journal().edtSzukaj->text().toStdString(), "");
  EXPECT_EQ(rows(), 8);
  grid()->setFocus();
  EXPECT_EQ(rows(), 5);
  EXPECT_FALSE(w().Journal().MonthTabRow->isVisible());
  EXPECT_EQ(w().Journal().cxLabelFolder->text().toStdString(), " 2019  WZOR  FIRMA STARTOWA");
}

TEST_F(JournalViewTest, SpaceTogglesThePostedMarkAndWritesItToTheTable) {
  struct Case {
    const char* dowod;
    std::optional<std::string> warning;
    std::string stored;  // KSIEG|KSIEGN in the table afterwards
  };
  const Case cases[] = {
      {"10-06-00003-SPV", std::nullopt, "+|0"},  {"10-06-00003-SPV", std::nullopt, "+|1"},
      {"20-06-00004-ZAV", CheckDocument, "-|0"}, {"30-06-00005-BNK", CheckDocument, "?|0"},
      {"40-06-00006-INE", std::nullopt, "+|0"},
  };
  for (const Case& c : cases) {
    select(c.dowod);
    if (c.warning) host_.expect({warning("UWAGA !", *c.warning)});
    uitest::press(Qt::Key_Space);
    EXPECT_EQ(host_.finish(), "") << c.dowod;
    EXPECT_EQ(stored(c.dowod), c.stored) << c.dowod;
    EXPECT_EQ(current("DOWOD"), c.dowod);
    EXPECT_EQ(headers().changeCount(), 0);
  }
  EXPECT_EQ(dbtest::integrity(yearTable()), "ok");
}

TEST_F(JournalViewTest, AToggleTheTableCannotTakeIsShownAndKeptForTheNextApply) {
  // Another program removes the sale from the year's table meanwhile.
  {
    db::Table other(program_.path() + "/FK/WZOR/2019", "Rejestrqj.db");
    other.open("");
    ASSERT_TRUE(other.locate("DOWOD", db::Value("10-06-00003-SPV")));
    other.remove();
  }
  select("10-06-00003-SPV");
  host_.expect({containing(warning("Uwaga !", "Zmiana nie została zapisana w zbiorze Rejestrqj.db."))});
  uitest::press(Qt::Key_Space);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(current("KSIEGN"), "0");
  EXPECT_EQ(headers().changeCount(), 1);
  // The end of the program tries again and reports the change kept in the snapshot.
  host_.expect({containing(
      warning("Uwaga !", "Zmiana jest zachowana w kopii " + program_.path() + "/FK/WZOR/2019/cdsNotyRejT.xml"))});
}

TEST_F(JournalViewTest, CtrlSpacePostsDocumentsWhoseAmountsDifferAndShiftSpaceGoesBack) {
  // Not posted, "?": the warning, then posted as "+", and on to the next document.
  select("30-06-00005-BNK");
  host_.expect({warning("UWAGA !", CheckDocument)});
  uitest::press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(stored("30-06-00005-BNK"), "+|1");
  EXPECT_EQ(current("DOWOD"), "40-06-00006-INE");

  // Posted, "?": unposted and posted again without a word; the last document stays current.
  select("60-06-00007-KSA");
  uitest::press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(stored("60-06-00007-KSA"), "+|1");
  EXPECT_EQ(current("DOWOD"), "60-06-00007-KSA");

  select("40-06-00006-INE");
  uitest::press(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(stored("40-06-00006-INE"), "+|0");
  EXPECT_EQ(current("DOWOD"), "30-06-00005-BNK");
}

TEST_F(JournalViewTest, AnOperatorCannotPostOrUnpostInAMonthLongBeforeTheLastDocument) {
  qj.OperatorSymbol = "01";
  qj.LastDocMonth = 9;
  w().SetAdminUnpostWindow();
  EXPECT_TRUE(w().UnpostBlocked());
  EXPECT_FALSE(w().itemEnabled("RibBtnAdministrator"));

  // Space, the check box and Ctrl+Space on a posted "?" document: one warning each, nothing changes.
  select("10-06-00003-SPV");
  host_.expect({warning("UWAGA !", Blocked)});
  uitest::press(Qt::Key_Space);
  EXPECT_EQ(host_.finish(), "");
  host_.expect({warning("UWAGA !", Blocked)});
  clickCheckCell("10-06-00003-SPV");
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(current("KSIEGN"), "1");
  select("60-06-00007-KSA");
  host_.expect({warning("UWAGA !", Blocked)});
  uitest::press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(stored("10-06-00003-SPV"), "+|1");
  EXPECT_EQ(stored("60-06-00007-KSA"), "?|1");
  EXPECT_EQ(headers().changeCount(), 0);

  // The rule follows the booking month: August (one month before the last document) is open, July is not,
  // and the ribbon's button warns on an empty list too.
  w().Journal().cxCombMcKsieg->setCurrentIndex(7);
  EXPECT_FALSE(w().UnpostBlocked());
  w().RunCommand("RibBtnOdksieguj");
  EXPECT_EQ(host_.finish(), "");
  w().Journal().cxCombMcKsieg->setCurrentIndex(6);
  EXPECT_TRUE(w().UnpostBlocked());
  host_.expect({warning("UWAGA !", Blocked)});
  w().RunCommand("RibBtnOdksieguj");
  EXPECT_EQ(host_.finish(), "");

  // The administrator is never refused.
  qj.OperatorSymbol = "00";
  w().SetAdminUnpostWindow();
  EXPECT_FALSE(w().UnpostBlocked());
}

TEST_F(JournalViewTest, TheCheckCellPostsWithoutTheAmountCheckAndKeepsTheChangeForTheNextApply) {
  clickCheckCell("30-06-00005-BNK");  // "?": posted without a warning
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(current("DOWOD"), "30-06-00005-BNK");
  EXPECT_EQ(current("KSIEGN"), "1");
  EXPECT_EQ(headers().state(), db::Dataset::State::Edit);
  EXPECT_EQ(stored("30-06-00005-BNK"), "?|0");

  host_.expect({warning("UWAGA !", CheckCell)});
  clickCheckCell("20-06-00004-ZAV");  // "-": refused
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(current("KSIEGN"), "0");

  // The next toggle of the list writes everything pending.
  select("10-06-00003-SPV");
  uitest::press(Qt::Key_Space);
  EXPECT_EQ(stored("30-06-00005-BNK"), "?|1");
  EXPECT_EQ(stored("10-06-00003-SPV"), "+|0");
}

TEST_F(JournalViewTest, TheStatusLineAndThePostingLinesFollowTheCurrentDocument) {
  db::Dataset& lines = DM->cdsNotyT;
  select("10-06-00003-SPV");
  for (int lp = 1; lp <= 2; ++lp) {
    lines.append();
    lines.setField("IDNOTY", lp);
    lines.setField("LP", lp);
    lines.setField("KONTO1", lp == 1 ? "200-ALFA" : "");
    lines.setField("KONTO2", lp == 1 ? "" : "700-01");
    lines.setField("KWOTA", 2460.0);
    lines.post();
  }
  EXPECT_EQ(w().Journal().GridDetail->recordCount(), 2);
  const char* const expected[] = {"Firma: FIRMA STARTOWA", "Dow.: 10-06-00003-SPV", "Data: 2019-06-03",
                                  "Suma:     2 460,00", "Opis: USŁUGA TRANSPORTOWA"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w().StatusBar1->panelText(i).toStdString(), expected[i]) << i;

  select("30-06-00005-BNK");
  EXPECT_EQ(w().Journal().GridDetail->recordCount(), 0);
  EXPECT_EQ(w().StatusBar1->panelText(3).toStdString(), "Suma:       -10,00");
}

TEST_F(JournalViewTest, KeysOfTheGrid) {
  // F1: the program's help through the desktop's shell, the "Księgowość" tab and the journal in front.
  w().Ribbon->setCurrentTab("RibkaTabPomoc");
  select("10-06-00003-SPV");
  uitest::press(Qt::Key_F1);
  EXPECT_EQ(host_.shown().back(), "shell-open " + ui::script::quoted(HelpAddress("wstep.html")));
  EXPECT_EQ(w().Ribbon->currentTab(), "RibkaTabKsiegowosc");
  EXPECT_EQ(w().focusWidget(), grid());

  // Del with Shift brings "Księgowość" forward and deletes nothing.
  w().Ribbon->setCurrentTab("RibkaTabOpcje");
  uitest::press(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(w().Ribbon->currentTab(), "RibkaTabKsiegowosc");
  EXPECT_EQ(rows(), 5);

  // While the company backstage is open the keys do nothing.
  w().SetBackstageOpen(true);
  uitest::press(Qt::Key_Space);
  EXPECT_EQ(stored("10-06-00003-SPV"), "+|1");
  w().SetBackstageOpen(false);

  // Ins opens the new-document menu.
  uitest::press(Qt::Key_Insert);
  QMenu* menu = w().Ribbon->button("RibBtnNowy")->menu();
  EXPECT_TRUE(menu->isVisible());
  menu->close();
}

TEST_F(JournalViewTest, F8OpensTheSettingsOverTheWholeYearAndReturnsToTheMonth) {
  w().Journal().edtSzukaj->setFocus();
  uitest::typeText("ALFA");
  grid()->setFocus();
  ASSERT_EQ(rows(), 2);  // a search filter of the whole year is on
  w().Ribbon->setCurrentTab("RibkaTabOpcje");
  select("10-06-00003-SPV");
  host_.expect({window("TOUstawaH", {run("the headers of the whole year, the grid not following them",
                                         [this](QDialog&) -> std::string {
                                           if (headers().filtered()) return "the headers are filtered";
                                           if (!headers().controlsDisabled()) return "the grid follows them";
                                           if (w().Journal().GridMaster->viewFilterActive())
                                             return "the search filter is on";
                                           return {};
                                         }),
                                     click("BtnZakoncz")})});
  uitest::press(Qt::Key_F8);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_TRUE(headers().filtered());
  EXPECT_EQ(headers().filter(), "[DATAD] = '2019-06*'");
  EXPECT_FALSE(headers().controlsDisabled());
  EXPECT_EQ(rows(), 5);
  EXPECT_FALSE(w().Journal().MonthTabRow->isVisible());
  EXPECT_EQ(w().Ribbon->currentTab(), "RibkaTabKsiegowosc");
  EXPECT_EQ(w().focusWidget(), grid());
}

TEST_F(JournalViewTest, EveryHelpAndLinkCommandHasItsItemAndOpensItsAddress) {
  // The commands of the main window (not those of the company backstage) by their ribbon items.
  for (const LinkCommand& c : LinkCommands()) {
    if (c.name == "CompanyGridsHelp" || c.name == "PopVat2Click") continue;
    const QString item = QString::fromUtf8(c.name.data(), static_cast<int>(c.name.size() - 5));
    ASSERT_TRUE(w().Ribbon->hasItem(item)) << c.name;
    if (!c.caption.empty() && c.name != "BtnPlikPomocyClick") {  // its caption is the navigation bar's
      EXPECT_EQ(w().Ribbon->itemCaption(item).toStdString(), std::string(c.caption)) << c.name;
    }
    if (!w().Ribbon->isItemEnabled(item)) continue;  // "Plik pomocy"
    w().Ribbon->setCurrentTab("RibkaTabPomoc");
    w().RunCommand(item);
    EXPECT_EQ(host_.shown().back(), "shell-open " + ui::script::quoted(c.address)) << c.name;
    EXPECT_EQ(w().Ribbon->currentTab(), "RibkaTabKsiegowosc") << c.name;
  }
  EXPECT_FALSE(w().itemVisible("BtnPlikPomocy"));
  EXPECT_FALSE(w().itemVisible("LinkWeryfikacjaJPK"));
  EXPECT_FALSE(w().itemVisible("LinkStatusKRS"));

  // The navigation bar's two items, clicked.
  EXPECT_EQ(w().itemCaption("NavBarPomoc").toStdString(), "Pomoc On-line < F1 >");
  w().NavBar->link("NavBarPomoc")->click();
  EXPECT_EQ(host_.shown().back(), "shell-open " + ui::script::quoted(HelpAddress("wstep.html")));
  w().NavBar->link("NavBarStronaGlowna")->click();
  EXPECT_EQ(host_.shown().back(), "shell-open " + ui::script::quoted(std::string(LinkHosts::MakerSite) + "/"));
  EXPECT_EQ(w().focusWidget(), grid());
}

}  // namespace
