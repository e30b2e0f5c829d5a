// The preview of a printout through the UI host.
#include "ReportPreview.h"

#include "Messages.h"
#include "qjTyp.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"
#include "ui/host.h"

namespace {

report::PreviewActions Actions(const report::Report& report) {
  report::PreviewActions actions;
  actions.exportFileName = [&report](report::ExportKind kind) -> std::optional<std::string> {
    const bool pdf = kind == report::ExportKind::Pdf;
    ui::FileRequest request;
    request.title = pdf ? "Eksport do pliku PDF" : "Eksport do pliku CSV";
    request.filter = pdf ? "Plik PDF|*.pdf" : "Plik CSV|*.csv";
    request.folder = qj.DataRoot + "Dokumenty";
    request.defaultExtension = pdf ? "pdf" : "csv";
    request.fileName = report.name.empty() ? std::string() : report.name + (pdf ? ".pdf" : ".csv");
    request.mustExist = false;
    return ui::host().saveFileName(request);
  };
  actions.showError = [](const std::string& message) { ShowWarning("Uwaga !", message); };
  return actions;
}

}  // namespace

void PreviewReport(const report::Report& report, QWidget* owner) {
  report::PreviewDialog preview(report::layoutReport(report), Actions(report), owner);
  ui::host().showModal(preview);
}

void PreviewReport(const report::Report& report, QWidget* owner, double zoom) {
  report::PreviewDialog preview(report::layoutReport(report), Actions(report), owner);
  preview.setZoom(zoom);
  ui::host().showModal(preview);
}

void PreviewLargeReport(const report::Report& report, QWidget* owner) {
  auto spool = std::make_unique<report::PageSpool>();
  report::layoutReport(report, *spool);
  report::PreviewDialog preview(std::move(spool), Actions(report), owner);
  ui::host().showModal(preview);
}
