// Shows the sample report in the preview window and saves a picture of it, and writes its PDF and CSV: the
// program behind scripts/screenshot-report, for looking at the printout.
//   report_preview_demo [--png FILE] [--pdf FILE] [--csv FILE] [--find TEXT] [--zoom FACTOR]
//                       [--size WIDTHxHEIGHT] [--thumbnails 1] [--landscape 1]
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "SampleReport.h"
#include "report/Csv.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"
#include "sys/environment.h"

// Reads option and value pairs, lays the sample report out once and writes the PDF and CSV from
// that one document. A preview window is opened just when a picture is asked for; the document is
// moved into it, so both files are written before. A timer then saves the picture and ends the
// event loop. An exception caught on the way is printed to stderr and gives exit code 1.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string png, pdf, csv, find;
  double zoom = 0;
  int width = 1100, height = 950;
  bool thumbnails = false, landscape = false;
  // Options come in pairs, so a last option without a value is dropped: with argc 4 the loop reads
  // argv[1] and argv[2] and stops at k = 3.
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string opt = argv[k];
    if (opt == "--png") png = argv[k + 1];
    else if (opt == "--pdf") pdf = argv[k + 1];
    else if (opt == "--csv") csv = argv[k + 1];
    else if (opt == "--find") find = argv[k + 1];
    else if (opt == "--zoom") zoom = std::atof(argv[k + 1]);
    else if (opt == "--thumbnails") thumbnails = std::string(argv[k + 1]) == "1";
    else if (opt == "--landscape") landscape = std::string(argv[k + 1]) == "1";
    else if (opt == "--size") std::sscanf(argv[k + 1], "%dx%d", &width, &height);
  }
  sys::setLocale(sys::Locale{"%Y-%m-%d", ','});
  try {
    SampleReport sample;
    report::Document doc = report::layoutReport(sample.report);
    std::printf("%zu pages\n", doc.pages.size());
    if (!pdf.empty()) report::writePdf(doc, pdf);
    if (!csv.empty()) report::writeCsv(doc, csv);
    if (png.empty()) return 0;
    report::PreviewActions actions;
    actions.exportFileName = [](report::ExportKind) { return std::optional<std::string>(); };
    actions.layOut = [&sample](const report::PageSetup& page) -> std::unique_ptr<report::PageStore> {
      // The new page goes into a copy, so the sample keeps its own page setup.
      report::Report onPage = sample.report;
      onPage.page = page;
      return std::make_unique<report::DocumentPages>(report::layoutReport(onPage));
    };
    report::PreviewDialog preview(std::move(doc), actions);
    preview.resize(width, height);
    preview.show();
    if (landscape) preview.applyPageSetup(report::PageSetup::a4(report::Orientation::Landscape));
    if (thumbnails) preview.setThumbnailsVisible(true);
    if (zoom > 0) preview.setZoom(zoom);
    if (!find.empty()) preview.findNext(QString::fromStdString(find));
    // The picture is taken 300 ms after the event loop starts, when the window has had time to
    // paint. The references stay valid because exec() returns before these locals end.
    QTimer::singleShot(300, [&] {
      if (!preview.grab().save(QString::fromStdString(png))) std::fprintf(stderr, "cannot save %s\n", png.c_str());
      app.quit();
    });
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
