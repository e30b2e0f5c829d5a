// Landscape pages: an A4 page turned sideways is laid out on its 297 mm width and breaks at its 210 mm height,
// its PDF and its printout are A4 landscape pages (read back with pdfinfo and pdftotext), and the preview shows
// the page wider than high and fits it into the window as such.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QScrollArea>

#include "FixedMetrics.h"
#include "PdfText.h"
#include "TempFolder.h"
#include "report/Layout.h"
#include "report/MemorySource.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"

namespace {

using report::Orientation;
using report::PageSetup;

// A landscape report: a page header with a text at each end of the 277 mm body, and 40 rows of 10 mm.
struct SidewaysReport {
  report::Report r;
  report::MemorySource rows{{"N"}};
  SidewaysReport() {
    r.name = "Poziomo";
    r.page = PageSetup::a4(Orientation::Landscape);
    r.pageHeader = report::Band(10);
    r.pageHeader.text(0, 0, 60, 10, "Lewy brzeg");
    r.pageHeader.text(217, 0, 60, 10, "Profil firmy").right();
    r.pageFooter = report::Band(10);
    r.pageFooter.text(0, 0, 277, 10, "Strona [Page#] z [TotalPages#]").center();
    for (int k = 1; k <= 40; ++k) rows.addRow({k});
    r.bind("rows", rows);
    r.data("rows").addRow(10).text(0, 0, 277, 10, "Wiersz [rows.\"N\"]");
  }
};

TEST(Landscape, PageSetupTurnsA4Sideways) {
  const PageSetup upright = PageSetup::a4(Orientation::Portrait);
  const PageSetup sideways = PageSetup::a4(Orientation::Landscape);
  EXPECT_EQ(upright.orientation(), Orientation::Portrait);
  EXPECT_EQ(sideways.orientation(), Orientation::Landscape);
  EXPECT_DOUBLE_EQ(sideways.width, 297);
  EXPECT_DOUBLE_EQ(sideways.height, 210);
  EXPECT_DOUBLE_EQ(sideways.bodyWidth(), 277);
  EXPECT_EQ(report::PageSetup().orientation(), Orientation::Portrait);  // the default page stays upright
}

TEST(Landscape, LayoutUsesTheWideBodyAndBreaksAtTheLowPage) {
  SidewaysReport s;
  const FixedMetrics metrics;
  const report::Document doc = report::layoutReport(s.r, metrics);
  // 210 - 2 x 10 margins - 10 header - 10 footer leave 170 mm: 17 rows a page, 40 rows on three pages.
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(doc.page.orientation(), Orientation::Landscape);
  const auto& first = doc.pages[0].texts;
  EXPECT_DOUBLE_EQ(first[1].box.right(), 287);  // the right-hand text ends at the right margin of 297 mm
  int rowsOnFirst = 0;
  for (const auto& t : first)
    if (t.plain().rfind("Wiersz", 0) == 0) {
      ++rowsOnFirst;
      EXPECT_LE(t.box.bottom(), 190);  // above the footer
    }
  EXPECT_EQ(rowsOnFirst, 17);
}

TEST(Landscape, PdfAndPrintoutAreA4Landscape) {
  TempFolder tmp;
  SidewaysReport s;
  const report::Document doc = report::layoutReport(s.r);
  const std::string pdf = tmp.file("poziomo.pdf");
  report::writePdf(doc, pdf);
  const PdfPageInfo info = PdfInfo(pdf);
  EXPECT_EQ(info.pages, 3);
  EXPECT_NEAR(info.width, 841.89, 0.5);
  EXPECT_NEAR(info.height, 595.28, 0.5);
  EXPECT_EQ(info.name, "A4");
  // Both ends of the header on one line of the wide page; "fi" is found as typed (no ligature).
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(LineWith(pages[0], "Lewy brzeg").find("Profil firmy"), std::string::npos);
  EXPECT_NE(pages[2].find("Strona 3 z 3"), std::string::npos);

  // A printer printing to a PDF file stands in for a real one; it is set to A4 landscape whatever it held.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(tmp.file("wydruk.pdf")));
  printer.setPageOrientation(QPageLayout::Portrait);
  report::printDocument(doc, printer, 1, 1);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  const PdfPageInfo printed = PdfInfo(tmp.file("wydruk.pdf"));
  EXPECT_EQ(printed.pages, 1);
  EXPECT_NEAR(printed.width, 841.89, 0.5);
  EXPECT_NEAR(printed.height, 595.28, 0.5);
}

TEST(Landscape, PrinterSetUpForTheDialogFollowsThePage) {
  QPrinter printer(QPrinter::HighResolution);
  report::setUpPrinter(printer, PageSetup::a4(Orientation::Landscape));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
  report::setUpPrinter(printer, PageSetup::a4(Orientation::Portrait));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(Landscape, PreviewShowsTheWidePageAndFitsIt) {
  SidewaysReport s;
  report::PreviewDialog preview(report::layoutReport(s.r), report::PreviewActions{});
  preview.resize(1000, 760);
  preview.show();
  auto* area = preview.findChild<QScrollArea*>("PageArea");
  ASSERT_NE(area, nullptr);
  preview.setZoom(1.0);
  const QWidget* page = area->widget();
  EXPECT_GT(page->width(), page->height());
  // Fitting the whole page is bound by the width of the landscape page, not its height.
  preview.fitPage();
  const double wide = preview.zoom();
  EXPECT_LE(page->width(), area->viewport()->width());
  EXPECT_LE(page->height(), area->viewport()->height());
  report::Report upright = s.r;
  upright.page = PageSetup::a4(Orientation::Portrait);
  report::PreviewDialog tall(report::layoutReport(upright), report::PreviewActions{});
  tall.resize(1000, 760);
  tall.show();
  tall.fitPage();
  EXPECT_GT(wide, tall.zoom());
}

}  // namespace
