// The preview of a printout through the UI host.
#include "ReportPreview.h"

#include "Messages.h"
#include "qjTyp.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"
#include "ui/host.h"

namespace {

// The report on the page kept for it, else on its template's own.
report::Report OnKeptPage(const report::Report& report) {
  // Works on a copy, so the caller's report keeps the page of its template.
  report::Report onPage = report;
  // With nothing saved the setting reads as an empty text; whenever `pageSetupOf` gives no value,
  // the template's page stays.
  if (const auto kept = report::pageSetupOf(ui::host().setting(PageSetupSettingName(report), ""))) onPage.page = *kept;
  return onPage;
}

// The callbacks hold a reference to `report`, so it must outlive the dialog; both callers show the
// dialog modally before they return. `large` must match the way the first layout was stored.
report::PreviewActions Actions(const report::Report& report, const PreviewFeatures& features, bool large) {
  report::PreviewActions actions;
  actions.exportFileName = [&report](report::ExportKind kind) -> std::optional<std::string> {
    const bool pdf = kind == report::ExportKind::Pdf;
    ui::FileRequest request;
    request.title = pdf ? "Eksport do pliku PDF" : "Eksport do pliku CSV";
    request.filter = pdf ? "Plik PDF|*.pdf" : "Plik CSV|*.csv";
    request.folder = qj.DataRoot + "Dokumenty";
    request.defaultExtension = pdf ? "pdf" : "csv";
    // A report named "Dziennik" is offered as "Dziennik.pdf" or "Dziennik.csv"; one without a name
    // leaves the field empty.
    request.fileName = report.name.empty() ? std::string() : report.name + (pdf ? ".pdf" : ".csv");
    request.mustExist = false;
    return ui::host().saveFileName(request);
  };
  actions.showError = [](const std::string& message) { ShowWarning("Uwaga !", message); };
  // Without this feature the three callbacks stay unset, but a page kept earlier is still used by
  // `OnKeptPage`.
  if (features.pageSetup) {
    actions.layOut = [&report, large](const report::PageSetup& page) -> std::unique_ptr<report::PageStore> {
      // Each new layout starts from the original report, so only the page just chosen counts, not
      // earlier choices.
      report::Report onPage = report;
      onPage.page = page;
      if (!large) return std::make_unique<report::DocumentPages>(report::layoutReport(onPage));
      // A large report goes to a spool again after a page change, as otherwise all its pages would
      // land in memory.
      auto spool = std::make_unique<report::PageSpool>();
      report::layoutReport(onPage, *spool);
      return spool;
    };
    // Written under the same setting name that `OnKeptPage` reads at the next preview.
    actions.pageSetupChosen = [&report](const report::PageSetup& page) {
      ui::host().setSetting(PageSetupSettingName(report), report::pageSetupText(page));
    };
    actions.showDialog = [](QDialog& dialog) { return ui::host().showModal(dialog); };
  }
  actions.tools = features.tools;
  return actions;
}

}  // namespace

std::string PageSetupSettingName(const report::Report& report) {
  std::string name = report.name;
  // Only the separator of the prefix remains: "Rejestr 1/2" becomes "UstawieniaStrony/Rejestr
  // 1_2".
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return "UstawieniaStrony/" + name;
}

void PreviewReport(const report::Report& report, QWidget* owner, PreviewFeatures features) {
  // The layout is finished before the dialog exists, so a `ReportError` leaves no window behind.
  report::PreviewDialog preview(report::layoutReport(OnKeptPage(report)), Actions(report, features, false), owner);
  // Zero keeps the opening zoom of the dialog itself.
  if (features.zoom > 0) preview.setZoom(features.zoom);
  ui::host().showModal(preview);
}

void PreviewReport(const report::Report& report, QWidget* owner, double zoom) {
  PreviewFeatures features;
  features.zoom = zoom;
  PreviewReport(report, owner, features);
}

void PreviewLargeReport(const report::Report& report, QWidget* owner) {
  auto spool = std::make_unique<report::PageSpool>();
  // All pages must be in the spool before it is moved into the dialog, which owns it from then on.
  report::layoutReport(OnKeptPage(report), *spool);
  report::PreviewDialog preview(std::move(spool), Actions(report, PreviewFeatures{}, true), owner);
  ui::host().showModal(preview);
}
