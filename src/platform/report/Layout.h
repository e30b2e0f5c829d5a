// Layout of a report into pages, in two passes: the first finds the number of pages, the second lays the report
// out again knowing it, so that "Strona [Page#] z [TotalPages#]" is right on every page (a further pass runs
// only if the second one came out with another count).
//
// Layout decides band heights (stretching texts), page breaks (a band that does not fit starts a new page; a
// header is kept with the row after it), text wrapping and clipping (a number too wide for its box is printed
// smaller, other text is cut at the end), and the texts of the CSV export. It measures text through
// TextMetrics, so that it runs without a display: the Qt implementation measures the report font, tests may
// use a fixed-width one.
#pragma once

#include <string_view>

#include "report/Document.h"
#include "report/PageStore.h"
#include "report/Report.h"

namespace report {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in millimetres of the text in the report font at the size (points), bold or not.
  virtual double width(std::string_view utf8, double sizePt, bool bold) const = 0;
  // Distance between the baselines of two lines, millimetres.
  virtual double lineHeight(double sizePt) const = 0;
};

// Lays the report out with its bound sources and value handler. Throws ReportError for a fault of the template
// or its bindings (a bad expression, an unbound source, an unknown field, a SUM outside a footer or summary).
Document layoutReport(const Report& report, const TextMetrics& metrics);

// Lays the report out as above, handing each page to the sink as soon as it is finished and keeping none, so that
// memory does not grow with the report (the pages are first counted in a pass that sets no text). Returns the
// number of pages. Throws as above, and what the sink throws.
std::size_t layoutReport(const Report& report, const TextMetrics& metrics, PageSink& sink);

}  // namespace report
