// The preview of a printout as the program's windows show it: the report is laid out and shown in the preview
// window (report/PreviewDialog.h: pages, zoom, find, printing, export to PDF and CSV), modally through the UI
// host, so that scripts play it like any window ("ReportPreview"). The file of an export is chosen in the save
// dialog, starting in the Dokumenty folder of the data root; a failed export or print is a warning box.
#pragma once

#include "report/Report.h"

class QWidget;

// Lays the report out with its bindings and shows the preview over `owner` until the user closes it. A fault of
// the template or its bindings raises report::ReportError before anything is shown.
void PreviewReport(const report::Report& report, QWidget* owner);
// The same, the preview opening at `zoom` (1.0 = 100 %) instead of the page's width: a printout in the layout of
// a paper form, read at its real size.
void PreviewReport(const report::Report& report, QWidget* owner, double zoom);

// The same for a report that may run to many thousands of pages (a whole year's rows): the pages are laid out
// one by one into a temporary file (report::PageSpool) and the preview, its find, print and exports read them
// back one at a time, so memory does not grow with the report. Throws report::ReportError as above, and when
// the temporary file cannot be written.
void PreviewLargeReport(const report::Report& report, QWidget* owner);
