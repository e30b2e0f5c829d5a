// The journal's exports and analysis view in the running main window (the first run of the start company up to
// June 2019, then documents of March and June with their posting lines): the CSV file of the listed posted
// documents with one notice per unposted one, the workbook exports of each level read back by the independent
// reader, and the analysis view over the snapshot of the last close, switched on and off.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QCoreApplication>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "../platform/export/readback.h"
#include "AppCommands.h"
#include "JournalExport.h"
#include "MainWindowFixture.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellCommands.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "ui/gridexport.h"
#include "ui/scripthost.h"

namespace {

using namespace ui::script;

// One posting line: wn is stored in KONTO1 and ma in KONTO2, and an empty string leaves that side
// blank, as in a document that posts its two sides on separate lines.
struct Line {
  const char* wn;
  const char* ma;
  double kwota;
  const char* opis;
};

// A header with its lines. Several values fill two fields each when added: nrlp also gives
// NRLPDATA, datad gives DATAR and sumad gives D1NETTO22. A ksiegn of 0 marks the document as
// unposted, which the CSV export leaves out.
struct Doc {
  int nrlp;
  const char* dowod;
  const char* datad;
  int ksiegn;
  double sumad;
  const char* faktura;
  const char* tekst;
  std::vector<Line> lines;
};

// One document of March, three of June (the booking month) of which the second is not posted.
const std::vector<Doc> Documents = {
    {1, "10-03-00001-SPV", "2019-03-05", 1, 100.0, "FV 1/03", "MARZEC", {{"200", "", 100.0, "Marzec"}}},
    {2,
     "10-06-00002-SPV",
     "2019-06-03",
     1,
     1234.5,
     "1/2019",
     "SPRZEDAŻ A;B",
     {{"200-ALFA", "", 1234.5, "Należność"}, {"", "700", 1234.5, "Przychód; usługi"}}},
    {3, "20-06-00003-ZAV", "2019-06-04", 0, 615.0, "Z/34", "ZAKUP", {{"401", "", 615.0, "Materiały"}}},
    {4, "30-06-00004-BNK", "2019-06-05", 1, 50.0, "", "WYCIĄG BANKOWY", {{"130", "200-ALFA", 50.0, "Wpłata"}}},
};

// Starts the main window with the application's commands and puts the four documents into its live
// datasets before each test body runs, so the tests share one starting point: the June list, with
// the March document filtered out.
class JournalExportTest : public apptest::RunningMainWindowTest {
 protected:
  JournalExportTest() : RunningMainWindowTest({RegisterAppCommands}) {
    for (const Doc& d : Documents) add(d);
    // The rows are only pending changes until applied. The argument -1 sets no limit on the number
    // of errors.
    DM->cdsNotyRejT.applyUpdates(-1);
    DM->cdsNotyT.applyUpdates(-1);
    // Adding documents switched the header filter off, so the month has to be applied again before
    // a test counts or exports rows.
    window_->ApplyMonthFilter();
  }
  // The window is closed while the program's state still exists, and the base class cleans up
  // last. The locale is global and some tests replace it, so it is put back here for the tests
  // that follow.
  void TearDown() override {
    closeMainWindow();
    sys::resetLocale();
    RunningMainWindowTest::TearDown();
  }

  // Appends one header and its lines to the live datasets. It leaves the header filter off and the
  // changes unapplied, so a caller has to apply the updates of both datasets and then the month
  // filter.
  static void add(const Doc& d) {
    db::Dataset& headers = DM->cdsNotyRejT;
    headers.setFiltered(false);
    headers.append();
    headers.setField("NRLP", d.nrlp);
    headers.setField("NRLPDATA", d.nrlp);
    headers.setField("DOWOD", d.dowod);
    headers.setField("DATAD", d.datad);
    headers.setField("DATAR", d.datad);
    headers.setField("KSIEG", "+");
    headers.setField("KSIEGN", d.ksiegn);
    headers.setField("SUMAD", d.sumad);
    // The whole amount goes into one net field and no VAT is set, which is why the exports below
    // show net equal to gross and a VAT of 0.
    headers.setField("D1NETTO22", d.sumad);
    // The field gets a value only for numbers that begin with 1, here those of group 10.
    headers.setField("DSTRANSPOZ", d.dowod[0] == '1' ? "000" : "");
    headers.setField("DSYMBOLKL", "ALFA");
    headers.setField("DFAKTZ", d.faktura);
    headers.setField("TEKST", d.tekst);
    headers.post();
    int lp = 0;
    // Static, so that the line ids stay unique over all calls, including a document added later in
    // a test; the first one given out is 101. LP, in contrast, starts again at 1 for each
    // document.
    static int id = 100;
    for (const Line& l : d.lines) {
      DM->cdsNotyT.append();
      DM->cdsNotyT.setField("IDNOTY", ++id);
      DM->cdsNotyT.setField("DOWOD", d.dowod);
      DM->cdsNotyT.setField("LP", ++lp);
      DM->cdsNotyT.setField("DATA", d.datad);
      DM->cdsNotyT.setField("KONTO1", l.wn);
      DM->cdsNotyT.setField("KONTO2", l.ma);
      DM->cdsNotyT.setField("KWOTA", l.kwota);
      DM->cdsNotyT.setField("OPIS", l.opis);
      DM->cdsNotyT.post();
    }
  }

  TfrmMain& w() { return *window_; }
  std::string documents() const { return program_.path() + "/FK/Dokumenty"; }
  std::string csvPath() const { return documents() + "/RejNot-QJ-WZOR.csv"; }
  // A click on the check box "Analiza " as the user gives it.
  void clickAnalysis() {
    QTest::mouseClick(w().Journal().Analysis().cxCheckBox1, Qt::LeftButton);
    // Lets events queued by the click be handled, so that the tests can check the window straight
    // afterwards.
    QCoreApplication::processEvents();
  }
  // The company-year closed (its snapshots written) and opened again.
  void closeYear() { w().ReopenCompanyYear(); }
  // Counts what the journal grid lists, so the month filter has its effect on the number.
  int rows() { return w().Journal().GridMaster->recordCount(); }
};

// ---- the CSV file ---------------------------------------------------------------------------------------------

TEST_F(JournalExportTest, CsvOfTheMonthHoldsThePostedDocumentsWithTheirLinesAndTellsOfTheUnpostedOne) {
  // The decimal separator of the locale decides how the amounts are written to the file; the comma
  // gives 1234,5.
  sys::setLocale({"%Y-%m-%d", ','});
  // The script lists the dialogs in the order they must appear with the answers to give: first the
  // notice about the unposted document, then the file dialog, answered with the file just written.
  host_.expect({info("Uwaga !", UnpostedDocumentText("20-06-00003-ZAV")), openFile(csvPath())});
  w().RunCommand("PopEksportujdoExcelaCSV");
  // An empty result means that the dialogs came as scripted, with none missing and none extra.
  EXPECT_EQ(host_.finish(), "");
  ASSERT_EQ(host_.fileRequests().size(), 1u);
  const ui::FileRequest& r = host_.fileRequests()[0];
  EXPECT_EQ(r.defaultExtension, "csv");
  EXPECT_EQ(r.fileName, "RejNot-QJ-WZOR.csv");
  EXPECT_EQ(r.filter, "Nazwa pliku | *.csv*");
  EXPECT_EQ(r.folder, documents());
  EXPECT_EQ(host_.shown().back(), "shell-open \"" + csvPath() + "\"");
  // The walk sets the global document number as it goes, so it is left at the last document of the
  // list.
  EXPECT_EQ(qj.DocNumber, "30-06-00004-BNK");

  const std::vector<std::string> lines = sys::readLines(csvPath(), sys::Encoding::Cp1250);
  // The March document is absent because the list is filtered to June, and number 3 because it is
  // unposted. Semicolons inside texts are removed, "SPRZEDAŻ A;B" becoming "SPRZEDAŻ AB", since
  // each would otherwise start a new field. Line records leave the first six fields empty, and the
  // invoice field begins with a blank even when there is no invoice.
  const std::vector<std::string> expected = {
      std::string(JournalCsvHeading),
      "2;10-06-00002-SPV;2019-06-03;06;1234,5;SPRZEDAŻ AB;;;;;;ALFA; 1/2019;2019-06-03;1234,5;0;1234,5;",
      ";;;;;;1;200-ALFA;;1234,5;Należność;;;;;;;",
      ";;;;;;2;;700;1234,5;Przychód usługi;;;;;;;",
      "4;30-06-00004-BNK;2019-06-05;06;50;WYCIĄG BANKOWY;;;;;;ALFA; ;2019-06-05;50;0;50;",
      ";;;;;;1;130;200-ALFA;50;Wpłata;;;;;;;",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(JournalExportTest, CsvUnderADecimalPointAndAShellThatCannotOpenTheChosenFile) {
  sys::setLocale({"%Y-%m-%d", '.'});
  host_.setShellOpenResult(false);
  // The file picked in the dialog is only opened. The export itself goes to its fixed path
  // whatever is picked, as the last check of this test shows by reading it there.
  const std::string chosen = documents() + "/Inna-Nazwa.csv";
  sys::writeFileBytes(chosen, "x");
  host_.expect({info("Uwaga !", UnpostedDocumentText("20-06-00003-ZAV")), openFile(chosen),
                info("Uwaga !", OpenFailedText(chosen))});
  w().RunCommand("PopEksportujdoExcelaCSV");
  EXPECT_EQ(host_.finish(), "");
  // The name as chosen, not upper-cased.
  EXPECT_EQ(host_.shown()[host_.shown().size() - 2], "shell-open \"" + chosen + "\"");
  EXPECT_NE(sys::readFileBytes(csvPath()).find(";1234.5;"), std::string::npos);
}

TEST_F(JournalExportTest, NoCsvForAnEmptyListOrWhileTheDataAreCritical) {
  // No document number begins with 99, so the list is empty.
  DM->cdsNotyRejT.setFilter("[DOWOD] = '99*'");
  DM->cdsNotyRejT.setFiltered(true);
  w().RunCommand("PopEksportujdoExcelaCSV");
  EXPECT_FALSE(sys::fileExists(csvPath()));
  // The list is filled again, so that from here on only the critical flag can stop the export.
  w().ApplyMonthFilter();
  qj.CriticalDataFlag = true;
  w().RunCommand("PopEksportujdoExcelaCSV");
  w().RunCommand("PopExcel");
  // The flag is global and is cleared at once, so that closing the window at the end of the test
  // does not run under it.
  qj.CriticalDataFlag = false;
  EXPECT_FALSE(sys::fileExists(csvPath()));
  // Three commands are refused with two beeps in all, and the empty script shows that neither a
  // notice nor a file dialog came up.
  EXPECT_EQ(host_.beeps(), 2);
  EXPECT_EQ(host_.finish(), "");
}

// ---- the analysis view ----------------------------------------------------------------------------------------

TEST_F(JournalExportTest, WithoutTheHeadersSnapshotTheBoxStaysUncheckedAndTheJournalAsItWas) {
  // The view is filled from snapshot files, and without the one for the headers it cannot be
  // built. The file is removed after the start, so the click is the first to miss it.
  std::filesystem::remove(program_.path() + "/FK/WZOR/2019/cdsNotyRejT.xml");
  const int before = rows();
  host_.expect({info("Uwaga !",
                     "Brak zbioru : cdsNotyRejT.xml\rZamknij program i uruchom ponownie aby utworzyć "
                     "szukany plik.")});
  clickAnalysis();
  EXPECT_EQ(host_.finish(), "");
  // The click itself checks the box, so the refusal has to uncheck it again, and this must not
  // start the switching a second time.
  EXPECT_FALSE(w().Journal().Analysis().cxCheckBox1->isChecked());
  EXPECT_FALSE(w().Journal().Analysis().AnalysisOn());
  EXPECT_EQ(w().Journal().Analysis().cxCheckBox1->text().toStdString(), "Analiza ");
  EXPECT_FALSE(w().Journal().GridLevels->tabsVisible());
  EXPECT_TRUE(w().Ribbon->isVisible());
  EXPECT_TRUE(w().Journal().GridDetail->isVisible());
  EXPECT_FALSE(w().Journal().MonthTabRow->isVisible());
  EXPECT_EQ(rows(), before);
  // Neither analysis dataset may stay open after the refusal, not even the one whose own snapshot
  // still exists.
  EXPECT_FALSE(DM->cdsNotyRejAnaliza.isOpen());
  EXPECT_FALSE(DM->cdsNotyAnaliza.isOpen());
  // The click took the focus to the check box; it has to go back to the journal's grid.
  EXPECT_TRUE(w().Journal().GridMaster->view()->hasFocus());
}

TEST_F(JournalExportTest, TheAnalysisShowsTheLastCloseAndSwitchingOffReturnsToTheMonth) {
  // Closing writes the snapshots, so they hold the four documents of the fixture but not the one
  // added next.
  closeYear();
  // Added in this run: not in the snapshot until the next close.
  add({5, "10-06-00005-SPV", "2019-06-20", 1, 10.0, "FV 5", "NOWY", {{"200", "", 10.0, "Nowy"}}});
  DM->cdsNotyRejT.applyUpdates(-1);
  DM->cdsNotyT.applyUpdates(-1);
  w().ApplyMonthFilter();
  // Taken after the new document was added, so it includes it; the list must have the same size
  // when the analysis is switched off.
  const int monthRows = rows();
  clickAnalysis();
  ASSERT_TRUE(w().Journal().Analysis().AnalysisOn());
  EXPECT_TRUE(w().Journal().Analysis().cxCheckBox1->isChecked());
  EXPECT_EQ(w().Journal().Analysis().cxCheckBox1->text().toStdString(), "&Zamknij");
  EXPECT_TRUE(w().Journal().GridLevels->tabsVisible());
  EXPECT_EQ(w().Journal().GridLevels->activeGrid(), w().Journal().Analysis().GridAnaliza);
  EXPECT_FALSE(w().Ribbon->isVisible());
  EXPECT_FALSE(w().Journal().GridDetail->isVisible());
  EXPECT_FALSE(w().Journal().edtSzukaj->isVisible());
  EXPECT_FALSE(w().Journal().cxCombMcKsieg->isVisible());
  EXPECT_FALSE(w().Journal().MonthTabRow->isVisible());
  // The year's four documents and the opening balance, without the new one.
  EXPECT_EQ(DM->cdsNotyRejAnaliza.recordCount(), 5);
  EXPECT_FALSE(DM->cdsNotyRejAnaliza.locate("DOWOD", db::Value("10-06-00005-SPV")));
  // The sum is 1999.5, the four documents alone, so the opening balance counts as a row but adds
  // nothing to the net.
  EXPECT_EQ(w().Journal().Analysis().GridAnaliza->summaryValue("SUMNETTO"), 100.0 + 1234.5 + 615.0 + 50.0);
  // The captions show the rates 23 and 8, while the field names keep 22 and 07; a caption cannot
  // be derived from its field's name.
  EXPECT_EQ(w().Journal().Analysis().GridAnaliza->columnCaption("D1NETTO22").toStdString(), " Netto 23 %");
  EXPECT_EQ(w().Journal().Analysis().GridAnaliza->columnCaption("D1VAT07").toStdString(), " VAT 8 %");
  // The four documents have 1 + 2 + 1 + 1 = 5 lines; the sixth was there before the fixture added
  // its own.
  EXPECT_EQ(DM->cdsNotyAnaliza.recordCount(), 6);

  // The journal level shows the month-tab row over the whole year, the analysis level hides it.
  QTabBar* tabs = w().Journal().GridLevels->tabBar();
  // Tab 0 is the journal, 1 the analysis headers and 2 the posting lines. The real tab is clicked,
  // so the window's reaction to a change of level is tested too.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_TRUE(w().Journal().MonthTabRow->isVisible());
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  EXPECT_EQ(w().Journal().GridLevels->activeGrid(), w().Journal().Analysis().GridNoty);
  EXPECT_FALSE(w().Journal().MonthTabRow->isVisible());

  // "Usuń Filtr" of each level: usable only while that level's own filter is on, and clearing only that one.
  for (auto [grid, menu, entry] :
       {std::tuple{w().Journal().Analysis().GridAnaliza, w().Journal().Analysis().PopupMenu2, "Pop2UsunFiltr"},
        std::tuple{w().Journal().Analysis().GridNoty, w().Journal().Analysis().PopupMenu3, "Pop3UsunFiltr"}}) {
    QAction* action = menu->findChild<QAction*>(entry);
    // The entry is enabled or disabled when the menu is about to show. Sending the signal does
    // this without opening a menu that would wait for the user, and it has to be sent again after
    // the filter changes.
    emit menu->aboutToShow();
    EXPECT_FALSE(action->isEnabled()) << entry;
    grid->setViewFilter({"DOWOD"}, "10-06");
    // The journal gets a filter as well, so that a command clearing more than its own level would
    // be noticed.
    w().Journal().GridMaster->setViewFilter({"DOWOD"}, "10-06");
    emit menu->aboutToShow();
    EXPECT_TRUE(action->isEnabled()) << entry;
    w().RunCommand(entry);
    EXPECT_FALSE(grid->viewFilterActive()) << entry;
    EXPECT_TRUE(w().Journal().GridMaster->viewFilterActive()) << entry;
  }

  clickAnalysis();
  EXPECT_FALSE(w().Journal().Analysis().AnalysisOn());
  EXPECT_FALSE(w().Journal().GridMaster->viewFilterActive());  // the journal's own filter is cleared on the way back
  // The caption comes back without the trailing blank it had at the start, so comparing it with
  // the first caption would fail.
  EXPECT_EQ(w().Journal().Analysis().cxCheckBox1->text().toStdString(), "Analiza");
  EXPECT_FALSE(w().Journal().GridLevels->tabsVisible());
  EXPECT_EQ(w().Journal().GridLevels->activeGrid(), w().Journal().GridMaster);
  EXPECT_TRUE(w().Ribbon->isVisible());
  EXPECT_TRUE(w().Journal().GridDetail->isVisible());
  EXPECT_TRUE(w().Journal().edtSzukaj->isVisible());
  EXPECT_FALSE(w().Journal().MonthTabRow->isVisible());
  EXPECT_FALSE(DM->cdsNotyRejAnaliza.isOpen());
  EXPECT_EQ(rows(), monthRows);
  // The filter is that of the booking month again, not the whole year shown while the analysis was
  // on.
  EXPECT_EQ(DM->cdsNotyRejT.filter(), "[DATAD] = '2019-06*'");
  EXPECT_TRUE(w().Journal().GridMaster->view()->hasFocus());
  EXPECT_EQ(w().Journal().cxLabelFolder->text().toStdString(), " 2019  WZOR  FIRMA STARTOWA");
  EXPECT_EQ(host_.finish(), "");
}

// ---- the workbooks --------------------------------------------------------------------------------------------

// The row whose cell in `column` holds `text`, -1 when none does.
int rowOf(const ReadBack& b, int column, const std::string& text) {
  // Compares only cells of kind 's', which hold text, so an amount that looks the same is not
  // taken for a match.
  for (const auto& [at, cell] : b.cells)
    if (at.second == column && cell.kind == 's' && cell.text == text) return at.first;
  return -1;
}

const ReadCell& cellAt(const ReadBack& b, int row, int column) {
  // Returned for a position without a cell. It is static so that the reference stays valid after
  // the call, and a missing cell then fails the comparison instead of ending the test run.
  static const ReadCell none;
  const auto it = b.cells.find({row, column});
  return it == b.cells.end() ? none : it->second;
}

TEST_F(JournalExportTest, EachLevelIsWrittenInBothFormatsAndReadBackWithItsGroupsLinesAndSums) {
  closeYear();
  clickAnalysis();
  ASSERT_TRUE(w().Journal().Analysis().AnalysisOn());
  struct Case {
    int level;
    const char* command;
    const char* proposed;
  };
  // The level comes first because each command belongs to one level of the view. Both formats are
  // tried for levels 1 and 2. Levels 0 and 1 propose the same file name, so the name chosen below
  // is prefixed with the command to keep the files apart.
  const Case cases[] = {{1, "Pop2Excel", "Rejestry.xlsx"},
                        {1, "Pop2ExcelOld", "Rejestry.xls"},
                        {2, "PopNotyExcel", "Noty.xlsx"},
                        {2, "PopNotyExcelOld", "Noty.xls"},
                        {0, "PopExcel", "Rejestry.xlsx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Set before the command, and also needed for the comparison below, which takes its expected
    // sheet from the active grid.
    w().Journal().GridLevels->setActiveLevel(c.level);
    const std::string chosen = documents() + "/" + c.command + "-" + c.proposed;
    host_.expect({saveFile(chosen)});
    w().RunCommand(c.command);
    // Stops at a failed export, since there would be no file to read back.
    ASSERT_EQ(host_.finish(), "");
    const ui::FileRequest& r = host_.fileRequests().back();
    EXPECT_EQ(r.fileName, c.proposed);
    EXPECT_EQ(r.folder, documents());
    // The part behind the last dot: "Rejestry.xlsx" gives "xlsx", which must appear in both the
    // default extension and the filter.
    const std::string extension = std::string(c.proposed).substr(std::string(c.proposed).rfind('.') + 1);
    EXPECT_EQ(r.defaultExtension, extension);
    EXPECT_EQ(r.filter, "Nazwa pliku|*." + extension);
    EXPECT_EQ(host_.shown().back(), "shell-open \"" + chosen + "\"");
    const ReadBack b = readBack(chosen);
    // The file, read back independently, must match the sheet built from the grid. The checks that
    // follow name single cells, so that an error in the sheet itself is noticed too.
    expectSameSheet(ui::gridSheet(*w().Journal().GridLevels->activeGrid()), b);
    // The footer is the last row, and column 9 holds its net sum at level 1, the only level that
    // uses this cell.
    const ReadCell& lastNetto = cellAt(b, b.rows - 1, 9);
    if (c.level == 1) {
      EXPECT_EQ(cellAt(b, 0, 2).text, " Dowód");
      EXPECT_EQ(cellAt(b, 0, 13).text, " Netto 23 %");
      // Row 0 holds the captions, so a group row is at 1 or below; a missing one gives -1 and
      // fails as well.
      EXPECT_GE(rowOf(b, 0, "Mc Rej : 03"), 1);
      const int month = rowOf(b, 0, "Mc Rej : 06");
      ASSERT_GT(month, 0);
      EXPECT_TRUE(cellAt(b, month, 0).bold);
      // A header, the caption row of its lines, its two lines.
      const int header = rowOf(b, 2, "10-06-00002-SPV");
      // The document has to stand below the row of its month's group.
      ASSERT_GT(header, month);
      EXPECT_EQ(cellAt(b, header + 1, 2).text, " Wn");
      EXPECT_TRUE(cellAt(b, header + 1, 2).bold);
      EXPECT_EQ(cellAt(b, header + 2, 2).text, "200-ALFA");
      // The second line has its account on the other side, so 700 stands in column 3, and column 2
      // would be empty.
      EXPECT_EQ(cellAt(b, header + 3, 3).text, "700");
      EXPECT_EQ(cellAt(b, header + 3, 4).number, 1234.5);
      // The footer: the count and the sums.
      EXPECT_TRUE(lastNetto.bold);
      EXPECT_NEAR(lastNetto.number, 100.0 + 1234.5 + 615.0 + 50.0, 1e-9);
    } else if (c.level == 2) {
      EXPECT_EQ(cellAt(b, 0, 5).text, " Opis pozycji");
      EXPECT_GE(rowOf(b, 0, "Mc. Rej. : 06"), 1);
      // At this level the lines are grouped twice, by month and then by document, and each group
      // has its own row.
      EXPECT_GE(rowOf(b, 0, " Dowód : 10-06-00002-SPV"), 1);
      EXPECT_GE(rowOf(b, 5, "Przychód; usługi"), 1);
      EXPECT_TRUE(cellAt(b, b.rows - 1, 2).bold);
    } else {
      // The journal level lists the whole year while the analysis is on: the opening balance and four documents.
      EXPECT_EQ(cellAt(b, 0, 2).text, "Dowód");
      // One caption row, five documents and one footer make 7 rows; the lines of the documents are
      // not written at this level.
      EXPECT_EQ(b.rows, 1 + 5 + 1);
    }
  }
  clickAnalysis();
  EXPECT_EQ(host_.finish(), "");
}

TEST_F(JournalExportTest, AFailedWorkbookIsToldAndNothingIsOpened) {
  // The folder does not exist, so the workbook cannot be created.
  const std::string chosen = documents() + "/brak-folderu/Rejestry.xlsx";
  host_.expect({saveFile(chosen), info("Uwaga !", WorkbookFailedText(chosen))});
  w().RunCommand("PopExcel");
  EXPECT_EQ(host_.finish(), "");
  // A file that was not written must not be handed to the shell.
  for (const std::string& s : host_.shown()) EXPECT_EQ(s.find("shell-open"), std::string::npos) << s;
  // Cancelled: nothing at all.
  host_.expect({saveFile(std::nullopt)});
  w().RunCommand("PopExcel");
  EXPECT_EQ(host_.finish(), "");
}

}  // namespace
