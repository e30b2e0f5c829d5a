// Painting of laid-out report pages with QPainter: on the preview's page widget, to a printer and to a PDF
// file. Letters are set one by one, without ligatures or kerning, as the layout measured them. All report text
// is set in DejaVu Sans, loaded from the system's font files into the application's font
// database, so that the Polish letters print and a PDF embeds the font. Needs a QGuiApplication.
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <string_view>
#include <unordered_map>

#include "report/Document.h"
#include "report/Layout.h"
#include "report/PageStore.h"

class QPainter;
class QPrinter;
class QFont;

namespace report {

// The family name of the report font (loaded on first use; the platform's sans-serif when the font files are
// missing).
QString reportFontFamily();

// The report font at a size in points and a scale: `unitsPerMm` painter units per millimetre.
QFont reportFont(double sizePt, bool bold, double unitsPerMm);

// Measures text in the report font (TextMetrics for layoutReport). A text's width is the sum of its characters'
// advances, each measured once: kerning, which only narrows pairs of letters, is left out, so a text never
// prints wider than measured.
class QtTextMetrics : public TextMetrics {
 public:
  QtTextMetrics();
  double width(std::string_view utf8, double sizePt, bool bold) const override;
  double lineHeight(double sizePt) const override;

 private:
  double advance(char32_t c, bool bold) const;  // in em

  QFontMetricsF regular_, bold_;  // of the font at a large pixel size; widths scale with the size
  mutable std::unordered_map<char32_t, double> advances_[2];
  mutable double ascii_[2][128];  // advances of the ASCII characters, measured on first use (< 0: not yet)
};

// Lays the report out with the report font (layoutReport with QtTextMetrics).
Document layoutReport(const Report& report);
// Lays the report out with the report font, page by page into the sink (layoutReport with a sink).
std::size_t layoutReport(const Report& report, PageSink& sink);

// Paints one page with its top-left corner at the painter's origin, `unitsPerMm` painter units per millimetre.
void paintPage(QPainter& painter, const Page& page, double unitsPerMm);

// Writes the document as a PDF file, its pages of the document's size and orientation, replacing a file of that name without asking (written through a
// temporary file in the same folder). Throws ReportError (where = the path) when it cannot be written.
void writePdf(const Document& doc, std::string_view path);
// The same for pages read one at a time from a store (only one page in memory at a time).
void writePdf(const PageStore& pages, std::string_view path);

// Sets the printer's paper and orientation to the page of the report (A4 upright or sideways; another size as
// it is), before its dialog is shown and again before printing.
void setUpPrinter(QPrinter& printer, const PageSetup& page);

// Prints pages from..to (1-based, inclusive; 0 and 0 for all) on a printer that is set up already.
// Throws ReportError when the printer cannot be started.
void printDocument(const Document& doc, QPrinter& printer, int fromPage = 0, int toPage = 0);
void printDocument(const PageStore& pages, QPrinter& printer, int fromPage = 0, int toPage = 0);

}  // namespace report
