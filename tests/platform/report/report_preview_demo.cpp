// Shows the sample report in the preview window and saves a picture of it, and writes its PDF and CSV: the
// program behind scripts/screenshot-report, for looking at the printout.
//   report_preview_demo [--png FILE] [--pdf FILE] [--csv FILE] [--find TEXT] [--zoom FACTOR]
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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string png, pdf, csv, find;
  double zoom = 0;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string opt = argv[k];
    if (opt == "--png") png = argv[k + 1];
    else if (opt == "--pdf") pdf = argv[k + 1];
    else if (opt == "--csv") csv = argv[k + 1];
    else if (opt == "--find") find = argv[k + 1];
    else if (opt == "--zoom") zoom = std::atof(argv[k + 1]);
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
    report::PreviewDialog preview(std::move(doc), actions);
    preview.resize(1100, 950);
    preview.show();
    if (zoom > 0) preview.setZoom(zoom);
    if (!find.empty()) preview.findNext(QString::fromStdString(find));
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
