// The preview of a printout as the program's windows show it: the report is laid out and shown in the preview
// window (report/PreviewDialog.h: pages, zoom, find, printing, export to PDF and CSV, page setup and tools),
// modally through the UI host, so that scripts play it like any window ("ReportPreview", its page setup
// "PageSetupDialog"). The file of an export is chosen in the save dialog, starting in the Dokumenty folder of the
// data root; a failed export or print is a warning box.
//
// The page chosen in the page setup is kept per report (by the report's name) in the program's settings file,
// "UstawieniaStrony/" + the name, and the report's next preview is laid out on it; without a kept page a report
// is laid out on the page its template gives.
#pragma once

#include <string>

#include "report/Report.h"

class QWidget;

// What a preview offers beside print, zoom, find, page navigation and the exports.
struct PreviewFeatures {
  bool pageSetup = true;  // "Ustawienia strony"
  bool tools = true;      // "Narzędzia": thumbnails, the hand, whole page and page width
  double zoom = 0;        // the zoom it opens at (1.0 = 100 %); 0: the page's width
};

// Lays the report out with its bindings and shows the preview over `owner` until the user closes it. A fault of
// the template or its bindings raises report::ReportError before anything is shown.
void PreviewReport(const report::Report& report, QWidget* owner, PreviewFeatures features = {});
// The same, the preview opening at `zoom` (1.0 = 100 %) instead of the page's width: a printout in the layout of
// a paper form, read at its real size.
void PreviewReport(const report::Report& report, QWidget* owner, double zoom);

// The same for a report that may run to many thousands of pages (a whole year's rows): the pages are laid out
// one by one into a temporary file (report::PageSpool) and the preview, its find, print and exports read them
// back one at a time, so memory does not grow with the report. Throws report::ReportError as above, and when
// the temporary file cannot be written.
void PreviewLargeReport(const report::Report& report, QWidget* owner);

// The name of the setting that keeps the page of a report's previews ("UstawieniaStrony/" + the report's name,
// "/" and "\" in it made "_").
std::string PageSetupSettingName(const report::Report& report);
