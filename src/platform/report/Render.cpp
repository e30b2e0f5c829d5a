// Painting of report pages, PDF and printing.
//
// Painting works in hundredths of a millimetre (the painter is scaled to that unit), so that font sizes, which
// Qt takes in whole pixels, are exact to a fraction of a percent at any zoom and on any device.
#include "report/Render.h"

#include <QFont>
#include <algorithm>
#include <iterator>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <cmath>

#include "text/encoding.h"

namespace report {

namespace {

// Draws laid-out pages with QPainter and sends them to a PDF file or a printer. writePdf and
// printDocument both take pages one at a time from a PageStore and hand them to paintPage, which
// scales the painter and draws fills, texts and rules; the Document overloads only wrap the
// document in DocumentPages. QtTextMetrics, which measures for the layout, and paintText build
// their fonts through the same fontAtPixels, so family, weight and shaping rules match between
// measuring and painting. A change to the font settings therefore affects line breaking as well as
// drawing.
constexpr double Units = 100.0;  // painter units per millimetre while painting
constexpr double PtToMm = 25.4 / 72.0;
constexpr const char* FontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int MeasureSize = 1000;  // pixel size of the font the metrics measure with

QColor colour(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QFont fontAtPixels(int pixels, bool bold) {
  QFont f(reportFontFamily());
  // Qt accepts only pixel sizes above 0, and a tiny size can round to 0, so 1 is the floor.
  f.setPixelSize(std::max(1, pixels));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  // Letters are set one by one as measured: no ligatures ("fi" stays two letters that a PDF reader finds and
  // copies as typed) and no kerning.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// Draws the fill, then the text, then the frame, so that the background covers neither. Nothing is
// clipped to the box: lines that do not fit run past its edges.
void paintText(QPainter& p, const PlacedText& t) {
  const QRectF box(t.box.x * Units, t.box.y * Units, t.box.w * Units, t.box.h * Units);
  if (t.fill) p.fillRect(box, colour(*t.fill));
  if (!t.lines.empty()) {
    const QFont regular = reportFont(t.fontSize, false, Units);
    const QFont bold = reportFont(t.fontSize, true, Units);
    const QFontMetricsF mr(regular), mb(bold);
    const double lineH = t.lineHeight * Units;
    const double total = lineH * static_cast<double>(t.lines.size());
    double top = box.top();
    // With more lines than fit, the centred block sticks out equally above and below: two 3 mm
    // lines in a 5 mm box give (500 - 600) / 2 = -50 units, half a millimetre above the box.
    if (t.valign == VAlign::Center) top = box.top() + (box.height() - total) / 2;
    else if (t.valign == VAlign::Bottom) top = box.bottom() - total;
    // The baseline sits where the line's ascent ends, the line's extra spacing shared above and below.
    const double ascent = mr.ascent() + (lineH - mr.ascent() - mr.descent()) / 2;
    const double left = box.left() + TextPadding * Units, right = box.right() - TextPadding * Units;
    p.setPen(Qt::black);
    for (std::size_t k = 0; k < t.lines.size(); ++k) {
      const TextLine& line = t.lines[k];
      double width = 0;
      // The whole line's width is needed before its first run is drawn. It must be summed with the
      // same metrics that advance x below, or right-aligned columns would miss their edge.
      for (const TextRun& r : line.runs) width += (r.bold ? mb : mr).horizontalAdvance(QString::fromStdString(r.text));
      double x = left;
      if (t.align == Align::Right) x = right - width;
      else if (t.align == Align::Center) x = left + (right - left - width) / 2;
      // Bold runs share the regular font's baseline, so mixed lines stay level. With a line of 300
      // units, ascent 200 and descent 50, the baseline lies 200 + 25 = 225 below the line's top.
      const double baseline = top + lineH * static_cast<double>(k) + ascent;
      for (const TextRun& r : line.runs) {
        const QString s = QString::fromStdString(r.text);
        p.setFont(r.bold ? bold : regular);
        p.drawText(QPointF(x, baseline), s);
        x += (r.bold ? mb : mr).horizontalAdvance(s);
      }
    }
  }
  if (t.frame.any()) {
    QPen pen(Qt::black, t.frame.width * Units);
    // Square caps lengthen each side by half the pen's width, which closes the corners where two
    // sides meet.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (t.frame.top) p.drawLine(box.topLeft(), box.topRight());
    if (t.frame.bottom) p.drawLine(box.bottomLeft(), box.bottomRight());
    if (t.frame.left) p.drawLine(box.topLeft(), box.bottomLeft());
    if (t.frame.right) p.drawLine(box.topRight(), box.bottomRight());
  }
}

// The paper of a page as it stands upright, and whether it lies sideways: A4 is named as A4, so that a printer
// takes its own A4 paper, and a landscape page is that paper turned (not a page of another shape).
QPageSize paperOf(const PageSetup& page) {
  // Sorting the two sides gives the upright paper: a 297 x 210 page becomes 210 x 297 and matches
  // A4, while orientationOf carries the turn separately.
  const double w = std::min(page.width, page.height), h = std::max(page.width, page.height);
  if (std::fabs(w - 210) < 0.01 && std::fabs(h - 297) < 0.01) return QPageSize(QPageSize::A4);
  return QPageSize(QSizeF(w, h), QPageSize::Millimeter);
}

QPageLayout::Orientation orientationOf(const PageSetup& page) {
  return page.orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

QString reportFontFamily() {
  // The static initialiser runs once, on the first call. The bold file is registered too, so that
  // setBold can find a real bold face, but the family name comes from the regular file alone.
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QString(FontFolder) + "DejaVuSans.ttf");
    QFontDatabase::addApplicationFont(QString(FontFolder) + "DejaVuSans-Bold.ttf");
    if (id >= 0) {
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) return families.front();
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

// Rounds to whole pixels, so the scale sets the precision: 8 pt at 100 units per millimetre is
// 282.2, rounded to 282, while a small scale would round much more coarsely.
QFont reportFont(double sizePt, bool bold, double unitsPerMm) {
  return fontAtPixels(static_cast<int>(std::lround(sizePt * PtToMm * unitsPerMm)), bold);
}

QtTextMetrics::QtTextMetrics() : regular_(fontAtPixels(MeasureSize, false)), bold_(fontAtPixels(MeasureSize, true)) {
  // A negative entry means not measured yet, so a character whose advance is 0 still counts as
  // measured.
  for (auto& side : ascii_) std::fill(std::begin(side), std::end(side), -1.0);
}

// Although const, this fills the mutable caches, so threads sharing one object would need a lock.
double QtTextMetrics::advance(char32_t c, bool bold) const {
  auto& cache = advances_[bold ? 1 : 0];
  const auto it = cache.find(c);
  if (it != cache.end()) return it->second;
  const double em = (bold ? bold_ : regular_).horizontalAdvance(QString::fromUcs4(&c, 1)) / MeasureSize;
  cache.emplace(c, em);
  return em;
}

// Sums advances in em and converts at the end: 2 em at 9 pt is 2 * 9 * 25.4 / 72 = 6.35 mm. The
// table loop stops at the first non-ASCII byte, which in valid UTF-8 starts a character, so the
// remainder can be decoded on its own.
double QtTextMetrics::width(std::string_view utf8, double sizePt, bool bold) const {
  // Most report text is ASCII (amounts, dates, account symbols): its characters straight from a table.
  double em = 0;
  double* ascii = ascii_[bold ? 1 : 0];
  std::size_t k = 0;
  for (; k < utf8.size() && static_cast<unsigned char>(utf8[k]) < 0x80; ++k) {
    double& a = ascii[static_cast<unsigned char>(utf8[k])];
    if (a < 0) a = advance(static_cast<char32_t>(utf8[k]), bold);
    em += a;
  }
  if (k < utf8.size())
    for (char32_t c : text::toUtf32(utf8.substr(k))) em += advance(c, bold);
  return em * sizePt * PtToMm;
}

// Takes the regular font's spacing only, so bold parts do not change a line's height.
double QtTextMetrics::lineHeight(double sizePt) const { return regular_.lineSpacing() / MeasureSize * sizePt * PtToMm; }

Document layoutReport(const Report& report) {
  const QtTextMetrics metrics;
  return layoutReport(report, metrics);
}

std::size_t layoutReport(const Report& report, PageSink& sink) {
  const QtTextMetrics metrics;
  return layoutReport(report, metrics, sink);
}

// At 1200 dpi unitsPerMm is about 47.24, so the scale is 0.4724 and a position of 10 mm goes from
// 1000 units to about 472 dots. Saving and restoring keeps the scale, pen and font from leaking
// into the caller's painter.
void paintPage(QPainter& painter, const Page& page, double unitsPerMm) {
  painter.save();
  painter.scale(unitsPerMm / Units, unitsPerMm / Units);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const PlacedFill& f : page.fills)
    painter.fillRect(QRectF(f.box.x * Units, f.box.y * Units, f.box.w * Units, f.box.h * Units), colour(f.colour));
  for (const PlacedText& t : page.texts) paintText(painter, t);
  for (const PlacedLine& l : page.lines) {
    QPen pen(Qt::black, l.width * Units);
    // Flat caps end a rule exactly at its coordinates, unlike the frame sides in paintText.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(l.x1 * Units, l.y1 * Units), QPointF(l.x2 * Units, l.y2 * Units));
  }
  painter.restore();
}

void writePdf(const Document& doc, std::string_view path) { writePdf(DocumentPages(&doc), path); }

void writePdf(const PageStore& pages, std::string_view path) {
  const std::string where(path);
  QSaveFile file(QString::fromUtf8(where.c_str()));
  if (!file.open(QIODevice::WriteOnly)) throw ReportError(where, file.errorString().toStdString());
  {
    // The inner scope destroys the painter and the writer before commit(), because both write
    // through the file. An exception on the way leaves the file uncommitted, and QSaveFile then
    // drops its temporary copy.
    QPdfWriter writer(&file);
    writer.setPageLayout(
        QPageLayout(paperOf(pages.pageSetup()), orientationOf(pages.pageSetup()), QMarginsF(0, 0, 0, 0)));
    writer.setResolution(1200);
    writer.setTitle(QString::fromStdString(pages.title()));
    writer.setCreator(QStringLiteral("qjp"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      throw ReportError(where, "the PDF writer cannot start");
    }
    const double unitsPerMm = writer.resolution() / 25.4;
    Page scratch;
    for (std::size_t k = 0; k < pages.pageCount(); ++k) {
      // begin() has already opened the first page, so a new one is started only between pages.
      if (k) writer.newPage();
      paintPage(painter, pages.page(k, scratch), unitsPerMm);
    }
    painter.end();
  }
  // Earlier write errors, such as a full disk, also surface here, since QSaveFile remembers them
  // and refuses to commit.
  if (!file.commit()) throw ReportError(where, file.errorString().toStdString());
}

void setUpPrinter(QPrinter& printer, const PageSetup& page) {
  // Full-page mode puts the origin at the paper's corner instead of the printable area's, matching
  // the zero margins of the PDF.
  printer.setFullPage(true);
  printer.setPageSize(paperOf(page));
  printer.setPageOrientation(orientationOf(page));
}

void printDocument(const Document& doc, QPrinter& printer, int fromPage, int toPage) {
  printDocument(DocumentPages(&doc), printer, fromPage, toPage);
}

void printDocument(const PageStore& pages, QPrinter& printer, int fromPage, int toPage) {
  if (pages.pageCount() == 0) return;
  const int last = static_cast<int>(pages.pageCount());
  // With 5 pages, 0 and 0 give 1 to 5, 3 and 9 give 3 to 5, and 4 and 2 give page 4 alone.
  // Limiting `from` first keeps the bounds of the clamp below in order.
  const int from = fromPage > 0 ? std::min(fromPage, last) : 1;
  const int to = toPage > 0 ? std::clamp(toPage, from, last) : last;
  // Paper and document name must be set before begin() starts the print job.
  setUpPrinter(printer, pages.pageSetup());
  printer.setDocName(QString::fromStdString(pages.title()));
  QPainter painter;
  if (!painter.begin(&printer)) throw ReportError(printer.printerName().toStdString(), "the printer cannot be started");
  const double unitsPerMm = printer.resolution() / 25.4;
  for (int k = from; k <= to; ++k) {
    if (k > from) printer.newPage();
    Page scratch;
    paintPage(painter, pages.page(static_cast<std::size_t>(k - 1), scratch), unitsPerMm);
  }
  painter.end();
}

}  // namespace report
