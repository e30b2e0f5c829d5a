// The preview of the program's printouts: the page setup played as the user plays it (A4 sideways, 20 mm margins),
// the PDF exported then read back with pdfinfo and pdftotext, and the page kept for the report's next preview in
// the settings file; a report of another name keeps its own template's page.
#include <gtest/gtest.h>

#include "PdfText.h"
#include "ReportPreview.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "qjTyp.h"
#include "report/MemorySource.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

// A list of 120 numbered rows under a title, on the template's A4 upright page.
struct RowsReport {
  report::MemorySource rows{{"NR", "OPIS"}};
  report::Report report{"Zestawienie próbne", report::Orientation::Portrait};

  RowsReport() {
    for (int i = 1; i <= 120; ++i) rows.addRow({report::Value(static_cast<double>(i)), report::Value("Pozycja")});
    report.title(8).text(0, 0, 100, 6, "Zestawienie próbne");
    report::DataBand& band = report.data("Wiersze");
    band.addRow(6).text(0, 0, 20, 6, "[Wiersze.\"NR\"]");
    band.row.text(20, 0, 60, 6, "[Wiersze.\"OPIS\"]");
    report.bind("Wiersze", rows);
  }
};

class ReportPreviewTest : public testing::Test, public uitest::WithApplication {
 protected:
  ReportPreviewTest() {
    ResetProgramState();
    qj.DataRoot = folder_.path() + "/FK/";
  }
  ~ReportPreviewTest() override { ResetProgramState(); }

  // Previews the report once with `steps` played before its PDF goes to `pdf` and the preview closes.
  void preview(const report::Report& r, s::Items steps, const std::string& pdf) {
    steps.push_back(s::click("ExportPdfBtn"));
    steps.push_back(s::saveFile(pdf));
    steps.push_back(s::click("CloseBtn"));
    host_.expect({s::window("ReportPreview", std::move(steps))});
    PreviewReport(r, nullptr);
    EXPECT_EQ(host_.finish(), "");
  }

  TempFolder folder_;
  ui::ScriptHost host_;
  ui::HostScope scope_{host_};
};

TEST_F(ReportPreviewTest, PageSetupGoesIntoThePdfAndIsKeptForTheReportsNextPreview) {
  RowsReport rows;
  const std::string first = folder_.file("pierwszy.pdf"), next = folder_.file("nastepny.pdf");
  EXPECT_EQ(PageSetupSettingName(rows.report), "UstawieniaStrony/Zestawienie próbne");

  preview(rows.report,
          {s::click("PageSetupBtn"),
           s::window("PageSetupDialog",
                     {s::check("PaperCombo", "A4  (210 x 297 mm)"), s::set("LandscapeBtn", "1"),
                      s::set("LeftMarginEdit", "20"), s::set("TopMarginEdit", "20"), s::set("RightMarginEdit", "20"),
                      s::set("BottomMarginEdit", "20"), s::click("OKBtn")})},
          first);
  for (const std::string& pdf : {first, next}) {
    if (pdf == next) preview(rows.report, {}, next);  // the next preview of the same report, nothing chosen
    SCOPED_TRACE(pdf);
    const PdfPageInfo info = PdfInfo(pdf);
    EXPECT_EQ(info.name, "A4");
    EXPECT_NEAR(info.width, 841.89, 1.0);  // pdfinfo rounds A4 to whole points
    EXPECT_NEAR(info.height, 595.28, 1.0);
    const PdfTextBox words = PdfTextBounds(pdf);
    ASSERT_GT(words.words, 0);
    EXPECT_GE(PointsToMm(words.left), 20.0);
    EXPECT_LT(PointsToMm(words.left), 22.0);
    EXPECT_GE(PointsToMm(words.top), 20.0);
    EXPECT_LT(PointsToMm(words.top), 24.0);
    // No row below the bottom margin.
    EXPECT_LE(PointsToMm(words.bottom), 210.0 - 20.0);
  }
  EXPECT_EQ(host_.setting("UstawieniaStrony/Zestawienie próbne", ""), "297 210 20 20 20 20");

  // Another report keeps the page of its template.
  RowsReport other;
  other.report.name = "Inne zestawienie";
  const std::string own = folder_.file("inny.pdf");
  preview(other.report, {}, own);
  const PdfPageInfo info = PdfInfo(own);
  EXPECT_NEAR(info.width, 595.28, 1.0);
  EXPECT_LT(PointsToMm(PdfTextBounds(own).left), 12.0);
}

TEST_F(ReportPreviewTest, CancelledPageSetupChangesNothingAndTheTransferOrderHasNoTools) {
  RowsReport rows;
  const std::string pdf = folder_.file("bez_zmian.pdf");
  preview(rows.report,
          {s::visible("ToolsBtn"), s::click("PageSetupBtn"),
           s::window("PageSetupDialog", {s::set("LandscapeBtn", "1"), s::click("CancelBtn")})},
          pdf);
  EXPECT_NEAR(PdfInfo(pdf).width, 595.28, 1.0);
  EXPECT_EQ(host_.setting("UstawieniaStrony/Zestawienie próbne", ""), "");

  host_.expect({s::window("ReportPreview", {s::visible("PageSetupBtn"), s::hidden("ToolsBtn"), s::click("CloseBtn")})});
  PreviewFeatures noTools;
  noTools.tools = false;
  PreviewReport(rows.report, nullptr, noTools);
  EXPECT_EQ(host_.finish(), "");
}

}  // namespace
