// The sample report through the real report font: its PDF read back with pdftotext, its CSV against the
// committed file, and the preview window (pages, find, zoom, export through the caller's file name).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <map>

#include "PdfText.h"
#include "SampleReport.h"
#include "TempFolder.h"
#include "report/Csv.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"
#include "sys/files.h"
#include "text/encoding.h"
#include "text/numfmt.h"

namespace {

// Lays the sample report out afresh in each test and checks what comes out of it: PDF text,
// printed pages, CSV bytes and the preview window. The fixture fixes the date and gives a
// temporary folder, so the outputs can be compared with exact texts. Expected sums are added up
// here straight from the sample's rows and formatted like the printed amounts, with spaces between
// thousands and a decimal comma. The preview tests drive the dialog through its buttons, found by
// object name, and through its methods, and record what its callbacks were given.
std::string amount(double x) { return text::formatFloat("# ### ##0.00", x, ','); }

// Sums of the sample's amounts by account and over all rows, computed apart from the report.
struct Totals {
  std::map<std::string, std::pair<double, double>> byAccount;  // transactions' WN and MA
  double wn = 0, ma = 0;                                       // transactions and settlements
};

// Walks both row sets with their own cursors and leaves them at the end, hence the non-const
// reference. Settlements go into the overall sums but not into byAccount, as the group lines are
// checked against transactions alone.
Totals totals(SampleReport& s) {
  Totals t;
  for (s.transactions.first(); !s.transactions.eof(); s.transactions.next()) {
    // The first row of an account creates its entry with both sums at zero; later rows add to the
    // same entry.
    auto& acc = t.byAccount[s.transactions.value("KONTO").text()];
    acc.first += s.transactions.value("KWOTAWN").number();
    acc.second += s.transactions.value("KWOTAMA").number();
    t.wn += s.transactions.value("KWOTAWN").number();
    t.ma += s.transactions.value("KWOTAMA").number();
  }
  for (s.settlements.first(); !s.settlements.eof(); s.settlements.next()) {
    t.wn += s.settlements.value("KWOTAWN").number();
    t.ma += s.settlements.value("KWOTAMA").number();
  }
  return t;
}

// Members are built in the order declared, so the date is already fixed when the sample is made,
// and it is released last.
class SampleReportTest : public ::testing::Test {
 protected:
  FixedEnvironment env{2019, 6, 30};
  TempFolder tmp;
  SampleReport sample;
};

TEST_F(SampleReportTest, PdfShowsValuesPolishLettersGroupSumsAndPageNumbers) {
  const report::Document doc = report::layoutReport(sample.report);
  ASSERT_GE(doc.pages.size(), 3u);
  const std::string pdf = tmp.file("Zestawienie.pdf");
  sys::writeFileBytes(pdf, "an older file");  // replaced without a question
  report::writePdf(doc, pdf);
  EXPECT_EQ(sys::readFileBytes(pdf).substr(0, 5), "%PDF-");

  const std::vector<std::string> pages = PdfPages(pdf);
  // Must hold before the loop: the page total in each expected footer is taken from the PDF's own
  // page count.
  ASSERT_EQ(pages.size(), doc.pages.size());
  const std::string total = std::to_string(pages.size());
  std::string all;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    // The index starts at 0 and the printed number at 1, so with three pages the first must read
    // "Strona 1 z 3".
    EXPECT_NE(pages[p].find("Strona " + std::to_string(p + 1) + " z " + total), std::string::npos);
    EXPECT_NE(pages[p].find("Druk : 2019-06-30 QJP - Księgowość 19.11"), std::string::npos);
    EXPECT_NE(pages[p].find("Biuro Rachunkowe „Księga” Sp. z o.o."), std::string::npos);
    // Both column titles must be on one line of each page, which shows that the table's heading is
    // repeated after a page break.
    EXPECT_NE(LineWith(pages[p], "Termin płat.").find("Winien"), std::string::npos);
    all += pages[p];
  }
  for (const char* polish : {"ul. Żeromskiego 15/3, 90-001 Łódź", "Zakład Ślusarski Józef Gęś",
                             "Spółdzielnia Mleczarska „Żuraw”", "Usługi Transportowe Świątek i Syn",
                             "Hurtownia Źródło Sp.j.", "Przelew - zapłata częściowa", "Transport krajowy Gdańsk"})
    EXPECT_NE(all.find(polish), std::string::npos) << polish;
  // A transaction line and a settlement line with their amounts in their places.
  const std::string row10 = LineWith(all, "10-04-00010-SPR");
  EXPECT_NE(row10.find("2019-04-01"), std::string::npos) << row10;
  EXPECT_NE(row10.find("Usługa naprawy urządzeń"), std::string::npos) << row10;
  EXPECT_NE(row10.find("11 121,44"), std::string::npos) << row10;
  EXPECT_NE(LineWith(all, "30-02-00004-BNK").find("928,50"), std::string::npos);

  const Totals t = totals(sample);
  // A fixed number of accounts, so that the loop below cannot pass by having nothing to check.
  ASSERT_EQ(t.byAccount.size(), 5u);
  for (const auto& [account, sums] : t.byAccount) {
    const std::string line = LineWith(all, "Razem konto " + account + " :");
    // The space after the amount asks for something to follow it, so the WN sum is not matched by
    // an amount that ends the line.
    EXPECT_NE(line.find(amount(sums.first) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(amount(sums.second)), std::string::npos) << line;
  }
  const std::string summary = LineWith(all, "Razem wszystkie transakcje WN-MA :");
  EXPECT_NE(summary.find(amount(t.wn)), std::string::npos) << summary;
  EXPECT_NE(summary.find(amount(t.ma)), std::string::npos) << summary;
  EXPECT_NE(LineWith(all, "Saldo WN-MA :").find(amount(t.wn - t.ma)), std::string::npos);
  // The summary is on the last page only, after the last account.
  EXPECT_NE(pages.back().find("Razem wszystkie transakcje"), std::string::npos);
  // Compares positions in the text. A missing account line would give npos, the largest value, and
  // fail here too.
  EXPECT_LT(pages.back().find("Razem konto 203-03-100"), pages.back().find("Razem wszystkie transakcje"));
}

TEST_F(SampleReportTest, PdfThatCannotBeWrittenIsAnErrorNamingTheFile) {
  const report::Document doc = report::layoutReport(sample.report);
  // The folder "brak" is not created, so the file cannot be opened for writing.
  const std::string pdf = tmp.file("brak/Zestawienie.pdf");
  try {
    report::writePdf(doc, pdf);
    FAIL() << "no error";
  } catch (const report::ReportError& e) {
    EXPECT_EQ(e.where(), pdf);
  }
}

TEST_F(SampleReportTest, PrinterGetsThePagesOfItsRange) {
  // A printer that prints to a PDF file stands in for a real one.
  const report::Document doc = report::layoutReport(sample.report);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(tmp.file("wydruk.pdf")));
  // The range counts from 1 and includes both ends: 2 to 3 gives two pages. They keep their
  // numbers and the total of the whole document, so the first page in the file reads "Strona 2".
  report::printDocument(doc, printer, 2, 3);
  const std::vector<std::string> pages = PdfPages(tmp.file("wydruk.pdf"));
  ASSERT_EQ(pages.size(), 2u);
  const std::string total = std::to_string(doc.pages.size());
  EXPECT_NE(pages[0].find("Strona 2 z " + total), std::string::npos);
  EXPECT_NE(pages[1].find("Strona 3 z " + total), std::string::npos);
}

TEST_F(SampleReportTest, CsvMatchesTheCommittedFile) {
  const report::Document doc = report::layoutReport(sample.report);
  const std::string csv = tmp.file("Zestawienie.csv");
  report::writeCsv(doc, csv);
  const std::string expected = sys::readFileBytes(std::string(QJP_REPORT_TEST_DIR) + "/sample_report.csv");
  // Compared byte for byte, so the encoding, separators and line ends count as well as the values.
  EXPECT_EQ(sys::readFileBytes(csv), expected);
}

TEST_F(SampleReportTest, PreviewPagesFindsAndExportsThroughTheCallersFileName) {
  std::optional<std::string> nextFile;
  std::vector<report::ExportKind> asked;
  std::vector<std::string> errors;
  report::PreviewActions actions;
  // Captures nextFile by reference, so each assignment below changes the next answer. While it
  // holds no value the answer means that the user cancelled.
  actions.exportFileName = [&](report::ExportKind kind) {
    asked.push_back(kind);
    return nextFile;
  };
  actions.showError = [&](const std::string& message) { errors.push_back(message); };
  report::PreviewDialog preview(report::layoutReport(sample.report), actions);
  preview.show();
  const int pages = static_cast<int>(preview.document().pages.size());
  EXPECT_EQ(preview.findChild<QLabel*>("PageCountLabel")->text(), QString("z %1").arg(pages));

  // Navigation, clamped at both ends.
  auto* spin = preview.findChild<QSpinBox*>("PageSpin");
  // pageIndex() counts from 0 and the spin box from 1, so one step forward gives 1 and 2. The box
  // also works the other way: setting it to 1 shows page 0.
  preview.findChild<QToolButton*>("NextPageBtn")->click();
  EXPECT_EQ(preview.pageIndex(), 1);
  EXPECT_EQ(spin->value(), 2);
  preview.findChild<QToolButton*>("LastPageBtn")->click();
  preview.findChild<QToolButton*>("NextPageBtn")->click();
  EXPECT_EQ(preview.pageIndex(), pages - 1);
  spin->setValue(1);
  EXPECT_EQ(preview.pageIndex(), 0);
  preview.findChild<QToolButton*>("PrevPageBtn")->click();
  EXPECT_EQ(preview.pageIndex(), 0);

  // Find goes to the page of the object and on to the next one.
  ASSERT_TRUE(preview.findNext("żuraw"));
  EXPECT_EQ(preview.pageIndex(), 1);
  // A copy, because later searches move lastHit(). It holds a page index and the index of a text
  // on that page; the text found has a capital letter where the search had a small one, so case is
  // ignored for Polish letters too.
  const auto first = *preview.lastHit();
  EXPECT_NE(preview.document().pages[first.page].texts[first.text].plain().find("Żuraw"), std::string::npos);
  // The same text is searched twice, and the second search must succeed as well by going on from
  // the first hit.
  ASSERT_TRUE(preview.findNext("Przelew - dopłata"));
  ASSERT_TRUE(preview.findNext("Przelew - dopłata"));
  EXPECT_NE(*preview.lastHit(), first);
  EXPECT_FALSE(preview.findNext("Gdynia"));

  preview.setZoom(1.5);
  EXPECT_DOUBLE_EQ(preview.zoom(), 1.5);

  // Export: cancelled, written, failed.
  EXPECT_FALSE(preview.exportTo(report::ExportKind::Pdf));
  nextFile = tmp.file("podglad.pdf");
  EXPECT_TRUE(preview.exportTo(report::ExportKind::Pdf));
  EXPECT_EQ(sys::readFileBytes(*nextFile).substr(0, 5), "%PDF-");
  nextFile = tmp.file("podglad.csv");
  EXPECT_TRUE(preview.exportTo(report::ExportKind::Csv));
  // The file holds the same text as csvText(), converted to code page 1250.
  EXPECT_EQ(sys::readFileBytes(*nextFile), text::toCp1250(report::csvText(preview.document())));
  EXPECT_TRUE(errors.empty());
  nextFile = tmp.file("brak/podglad.csv");
  EXPECT_FALSE(preview.exportTo(report::ExportKind::Csv));
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 looks at the start alone, so this is a prefix test; whatever the message
  // says after the file name is left open.
  EXPECT_EQ(errors[0].rfind("Nie można zapisać pliku : " + *nextFile, 0), 0u) << errors[0];
  // One entry for each exportTo() call: PDF cancelled and written, CSV written and failed. A
  // cancelled export has asked for its name too.
  EXPECT_EQ(asked, (std::vector<report::ExportKind>{report::ExportKind::Pdf, report::ExportKind::Pdf,
                                                    report::ExportKind::Csv, report::ExportKind::Csv}));
}

// The page setup: A4 sideways with 20 mm margins lays the report out again at once; the PDF the preview then
// writes has sideways A4 pages whose text begins 20 mm from the edges; the caller is told the page. Without a
// layout, or with the tools left out, the buttons are not there.
TEST_F(SampleReportTest, PageSetupLaysTheReportOutAgainAndThePdfHasTheNewPage) {
  report::PreviewActions actions;
  const std::string pdf = tmp.file("Poziomo.pdf");
  actions.exportFileName = [&](report::ExportKind) { return std::optional<std::string>(pdf); };
  std::vector<report::PageSetup> told;
  actions.layOut = [&](const report::PageSetup& page) -> std::unique_ptr<report::PageStore> {
    // A copy again: sample.report must stay upright, since the second dialog at the end of this
    // test is laid out from it.
    report::Report onPage = sample.report;
    onPage.page = page;
    return std::make_unique<report::DocumentPages>(report::layoutReport(onPage));
  };
  actions.pageSetupChosen = [&](const report::PageSetup& page) { told.push_back(page); };
  report::PreviewDialog preview(report::layoutReport(sample.report), actions);
  preview.show();
  ASSERT_TRUE(preview.findChild<QToolButton*>("PageSetupBtn")->isVisible());
  EXPECT_TRUE(preview.findChild<QToolButton*>("ToolsBtn")->isVisible());
  const std::size_t uprightPages = preview.pages().pageCount();
  // Moves off the first page, so that the check of pageIndex() below can tell that the page shown
  // is kept through the new layout.
  preview.showPage(1);

  report::PageSetup landscape = report::PageSetup::a4(report::Orientation::Landscape);
  landscape.left = landscape.top = landscape.right = landscape.bottom = 20;
  // Runs layOut with the new page, takes over the pages it returns and then reports the setup
  // through pageSetupChosen.
  ASSERT_TRUE(preview.applyPageSetup(landscape));
  EXPECT_DOUBLE_EQ(preview.pages().pageSetup().width, 297);
  EXPECT_DOUBLE_EQ(preview.pages().pageSetup().left, 20);
  EXPECT_NE(preview.pages().pageCount(), uprightPages);  // fewer rows fit a sideways page
  EXPECT_EQ(preview.findChild<QLabel*>("PageCountLabel")->text(), QString("z %1").arg(preview.pages().pageCount()));
  EXPECT_EQ(preview.pageIndex(), 1);
  ASSERT_EQ(told.size(), 1u);
  // Width and height come first, then the four margins, all in millimetres.
  EXPECT_EQ(report::pageSetupText(told[0]), "297 210 20 20 20 20");

  ASSERT_TRUE(preview.exportTo(report::ExportKind::Pdf));
  const PdfPageInfo info = PdfInfo(pdf);
  EXPECT_EQ(info.name, "A4");
  // PDF sizes are in points, 72 to an inch of 25.4 mm: 297 / 25.4 * 72 = 841.89 and 210 / 25.4 *
  // 72 = 595.28.
  EXPECT_NEAR(info.width, 841.89, 1.0);  // pdfinfo rounds A4 to whole points
  EXPECT_NEAR(info.height, 595.28, 1.0);
  EXPECT_EQ(info.pages, static_cast<int>(preview.pages().pageCount()));
  const PdfTextBox words = PdfTextBounds(pdf);
  ASSERT_GT(words.words, 0);
  // The lower bounds keep the text out of the margins. The upper ones allow for the gap between a
  // margin and the first letters, 2 mm at the left and 4 mm at the top.
  EXPECT_GE(PointsToMm(words.left), 20.0);
  EXPECT_LT(PointsToMm(words.left), 22.0);
  EXPECT_GE(PointsToMm(words.top), 20.0);
  EXPECT_LT(PointsToMm(words.top), 24.0);

  report::PreviewActions none;
  none.tools = false;
  report::PreviewDialog plain(report::layoutReport(sample.report), none);
  plain.show();
  EXPECT_FALSE(plain.findChild<QToolButton*>("PageSetupBtn")->isVisible());
  EXPECT_FALSE(plain.findChild<QToolButton*>("ToolsBtn")->isVisible());
  EXPECT_FALSE(plain.pageSetup());
}

// The tools: thumbnails of every page beside the page (a click on one shows that page, the page shown is the one
// marked), and the hand that drags the page within its area.
TEST_F(SampleReportTest, ThumbnailsShowThePagesAndTheHandDragsThePage) {
  report::PreviewDialog preview(report::layoutReport(sample.report), report::PreviewActions{});
  // A fixed window size, so that the page at 200 % is larger than its area and the scroll bars
  // have room for the drag below.
  preview.resize(1000, 700);
  preview.show();
  auto* thumbnails = preview.findChild<QListView*>("Thumbnails");
  ASSERT_NE(thumbnails, nullptr);
  EXPECT_FALSE(preview.thumbnailsVisible());
  preview.findChild<QAction*>("ThumbnailsAction")->trigger();
  ASSERT_TRUE(preview.thumbnailsVisible());
  EXPECT_TRUE(thumbnails->isVisible());
  QAbstractItemModel& pages = *thumbnails->model();
  ASSERT_EQ(pages.rowCount(), static_cast<int>(preview.pages().pageCount()));
  // Rows count from 0 and the captions from 1, so row 2 is page 3.
  EXPECT_EQ(pages.index(2, 0).data().toString(), "3");
  const QPixmap picture = pages.index(2, 0).data(Qt::DecorationRole).value<QPixmap>();
  ASSERT_FALSE(picture.isNull());
  // The sides of A4 give 297 / 210 = 1.414; the tolerance covers sides rounded to whole pixels.
  EXPECT_NEAR(static_cast<double>(picture.height()) / picture.width(), 297.0 / 210.0, 0.02);
  // Not all white: the page's text is on it.
  const QImage image = picture.toImage();
  bool ink = false;
  // Leaves out two pixels at each edge, so that a thin frame round the picture would not count as
  // text. A pixel darker than mid grey is ink, and the first one found ends both loops.
  for (int y = 2; y < image.height() - 2 && !ink; ++y)
    for (int x = 2; x < image.width() - 2 && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(ink);
  // visualRect() is in the viewport's coordinates, and the viewport is the widget that receives a
  // list's mouse events.
  QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {}, thumbnails->visualRect(pages.index(2, 0)).center());
  EXPECT_EQ(preview.pageIndex(), 2);
  preview.showPage(1);
  // The other direction: a page shown by the program moves the mark in the list.
  EXPECT_EQ(thumbnails->currentIndex().row(), 1);

  // The hand: the page at 200 % dragged up and to the left shows more of its lower right part.
  preview.setZoom(2.0);
  preview.findChild<QAction*>("HandToolAction")->trigger();
  ASSERT_TRUE(preview.handTool());
  auto* area = preview.findChild<QScrollArea*>("PageArea");
  QWidget* page = area->widget();
  EXPECT_EQ(page->cursor().shape(), Qt::OpenHandCursor);
  // The drag is checked against these starting values, so it does not matter where the zoom left
  // the scroll bars.
  const int x0 = area->horizontalScrollBar()->value(), y0 = area->verticalScrollBar()->value();
  // The mouse moves over the screen; the page moves under it as it is dragged.
  const QPoint origin = page->mapToGlobal(QPoint(0, 0));
  // Points are given relative to where the page stood before the drag, and the local position is
  // worked out anew for each event. After the move to (250, 220) the page has shifted by (-50,
  // -80), so the point (200, 180) is sent as local (250, 260).
  const auto send = [page, origin](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const QPoint global = origin + at;
    QMouseEvent e(type, page->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(page, &e);
  };
  send(QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
  EXPECT_EQ(page->cursor().shape(), Qt::ClosedHandCursor);
  send(QEvent::MouseMove, QPoint(250, 220), Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(200, 180), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPoint(200, 180), Qt::NoButton);
  // From (300, 300) to (200, 180) the mouse goes 100 left and 120 up, and the scroll bars grow by
  // as much. The two moves must add up to this without counting the first one twice.
  EXPECT_EQ(area->horizontalScrollBar()->value(), x0 + 100);
  EXPECT_EQ(area->verticalScrollBar()->value(), y0 + 120);
  // Without the hand, a drag moves nothing.
  preview.findChild<QAction*>("HandToolAction")->trigger();
  EXPECT_FALSE(preview.handTool());
  send(QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(200, 200), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPoint(200, 200), Qt::NoButton);
  EXPECT_EQ(area->horizontalScrollBar()->value(), x0 + 100);

  // The views of the tools' menu.
  preview.findChild<QAction*>("WholePageAction")->trigger();
  // The first two entries of the zoom box are views and not factors: 0 is the whole page and 1 the
  // page width.
  EXPECT_EQ(preview.findChild<QComboBox*>("ZoomCombo")->currentIndex(), 0);
  preview.findChild<QAction*>("RealSizeAction")->trigger();
  EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
  preview.findChild<QAction*>("PageWidthAction")->trigger();
  EXPECT_EQ(preview.findChild<QComboBox*>("ZoomCombo")->currentIndex(), 1);
}

TEST_F(SampleReportTest, PreviewWithoutAFileNameSourceHasNoExportButtons) {
  report::PreviewDialog preview(report::layoutReport(sample.report), report::PreviewActions{});
  preview.show();
  EXPECT_FALSE(preview.findChild<QToolButton*>("ExportPdfBtn")->isVisible());
  EXPECT_FALSE(preview.findChild<QToolButton*>("ExportCsvBtn")->isVisible());
  EXPECT_TRUE(preview.findChild<QToolButton*>("PrintBtn")->isVisible());
  // With no callback to ask for a name, the export reports false, the same result as for a
  // cancelled one.
  EXPECT_FALSE(preview.exportTo(report::ExportKind::Pdf));
}

}  // namespace
