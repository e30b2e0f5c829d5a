// Report model and builder.
#include "report/Report.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "text/numfmt.h"
#include "text/polish.h"

namespace report {

// Implements the report model: page sizes and their stored text, the builder that fills bands, and
// the named bindings of a run. Builder calls such as text, groupBy, addDetail and addBand append
// an element and return a reference to it for further settings; the deques and lists behind them
// keep those references valid while more is appended. Variables and sources sit in short lists
// searched without regard to case, where setting a name again replaces its entry.
ReportError::ReportError(std::string where, const std::string& what)
    : std::runtime_error(where.empty() ? what : where + ": " + what), where_(std::move(where)), reason_(what) {}

PageSetup PageSetup::a4(Orientation orientation) {
  PageSetup p;
  if (orientation == Orientation::Landscape) std::swap(p.width, p.height);
  return p;
}

// Sizes must be listed upright, the shorter side first, because paperOfPage compares them with
// sorted sides.
const std::vector<Paper>& papers() {
  static const std::vector<Paper> all{{"A4", 210, 297}, {"A3", 297, 420},         {"A5", 148, 210},
                                      {"B5", 176, 250}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};
  return all;
}

// The result points into the static list, so it stays valid for the program's run. The tolerance
// of 0.05 mm absorbs small rounding differences in a page's size.
const Paper* paperOfPage(const PageSetup& page) {
  const double w = std::min(page.width, page.height), h = std::max(page.width, page.height);
  for (const Paper& p : papers())
    if (std::fabs(p.width - w) < 0.05 && std::fabs(p.height - h) < 0.05) return &p;
  return nullptr;
}

// The margins stay on their named sides and are not checked against the new size; Letter in
// landscape gives 279.4 x 215.9.
PageSetup pageOn(const Paper& paper, Orientation orientation, const PageSetup& margins) {
  PageSetup p = margins;
  p.width = orientation == Orientation::Landscape ? paper.height : paper.width;
  p.height = orientation == Orientation::Landscape ? paper.width : paper.height;
  return p;
}

// A side of 210 mm allows 95, leaving 210 - 190 = 20; a side of 20 mm or less allows none.
double largestMargin(double length) { return std::max(0.0, length / 2 - 10); }

std::string pageSetupText(const PageSetup& page) {
  std::string s;
  // pageSetupOf reads the values by position, so both must keep this order.
  for (double x : {page.width, page.height, page.left, page.top, page.right, page.bottom})
    s += (s.empty() ? "" : " ") + text::plainNumber(x, '.');
  return s;
}

std::optional<PageSetup> pageSetupOf(std::string_view textOfPage) {
  std::vector<double> values;
  std::size_t at = 0;
  while (at < textOfPage.size()) {
    // After the last number find returns npos, which min turns into the end of the text. Repeated
    // blanks give empty pieces, skipped below.
    const std::size_t end = std::min(textOfPage.find(' ', at), textOfPage.size());
    if (end > at) {
      const auto x = text::parseNumber(textOfPage.substr(at, end - at), '.');
      if (!x || !std::isfinite(*x) || *x < 0) return std::nullopt;
      values.push_back(*x);
    }
    at = end + 1;
  }
  if (values.size() != 6) return std::nullopt;
  PageSetup p;
  p.width = values[0];
  p.height = values[1];
  p.left = values[2];
  p.top = values[3];
  p.right = values[4];
  p.bottom = values[5];
  if (p.width < 50 || p.height < 50 || p.width > 2000 || p.height > 2000) return std::nullopt;
  // For "297 210 20 20 20 20" the limits are 138.5 across and 95 down, so the margins of 20 pass.
  if (std::max(p.left, p.right) > largestMargin(p.width) || std::max(p.top, p.bottom) > largestMargin(p.height))
    return std::nullopt;
  return p;
}

TextObject& Band::text(double x, double y, double w, double h, std::string content) {
  TextObject& t = texts.emplace_back();
  t.x = x;
  t.y = y;
  t.w = w;
  t.h = h;
  t.text = std::move(content);
  return t;
}

Band& Band::line(double x1, double y1, double x2, double y2, double width) {
  lines.push_back(LineObject{x1, y1, x2, y2, width});
  return *this;
}

// Replaces the whole header, so calling it again discards the objects added before and leaves
// references to them dangling; addRow and addFooter do the same with theirs.
Band& DataBand::addHeader(double h, bool repeatOnEveryPage) {
  header = Band(h);
  repeatHeader = repeatOnEveryPage;
  return header;
}

Band& DataBand::addRow(double h) {
  row = Band(h);
  return row;
}

Band& DataBand::addFooter(double h) {
  footer = Band(h);
  return footer;
}

Group& DataBand::groupBy(std::string field) {
  Group& g = groups.emplace_back();
  g.field = std::move(field);
  return g;
}

DataBand& DataBand::addDetail(std::string detailSource, std::string masterKeyField, std::string detailKeyField) {
  DataBand& d = details.emplace_back();
  d.source = std::move(detailSource);
  d.masterKey = std::move(masterKeyField);
  d.detailKey = std::move(detailKeyField);
  return d;
}

Band& Report::addBand(double h, bool newPageBefore) {
  Band& b = std::get<Band>(body.emplace_back(Band(h)));
  b.newPageBefore = newPageBefore;
  return b;
}

DataBand& Report::data(std::string source) {
  DataBand& d = std::get<DataBand>(body.emplace_back(DataBand()));
  d.source = std::move(source);
  return d;
}

// The first spelling of a name is kept: setting "Total" and then "TOTAL" leaves one entry with the
// second value.
void Report::setVariable(std::string name, Value v) {
  for (auto& [n, value] : variables_)
    if (text::equalNoCase(n, name)) {
      value = std::move(v);
      return;
    }
  variables_.emplace_back(std::move(name), std::move(v));
}

std::optional<Value> Report::variable(std::string_view name) const {
  for (const auto& [n, value] : variables_)
    if (text::equalNoCase(n, name)) return value;
  return std::nullopt;
}

// Keeps only the source's address. Binding the name again points the same report at another
// source.
void Report::bind(std::string name, DataSource& src) {
  for (auto& [n, s] : sources_)
    if (text::equalNoCase(n, name)) {
      s = &src;
      return;
    }
  sources_.emplace_back(std::move(name), &src);
}

DataSource* Report::source(std::string_view name) const {
  for (const auto& [n, s] : sources_)
    if (text::equalNoCase(n, name)) return s;
  return nullptr;
}

// Adds to the footer without clearing it, so a second call would double its contents. The width
// must exceed 130: on upright A4 it is 190, which leaves 60 mm for the page number.
void StandardPageFooter(Report& r, double width, std::string left) {
  Band& f = r.pageFooter;
  f.height = 6;
  f.line(0, 0.5, width, 0.5, 0.2);
  f.text(0, 1, 130, 5, std::move(left)).size(7);
  f.text(130, 1, width - 130, 5, "Strona [Page#] z [TotalPages#]").size(7).right();
}

}  // namespace report
