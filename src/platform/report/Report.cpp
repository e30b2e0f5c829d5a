// Report model and builder.
#include "report/Report.h"

#include <utility>

#include "text/polish.h"

namespace report {

ReportError::ReportError(std::string where, const std::string& what)
    : std::runtime_error(where.empty() ? what : where + ": " + what), where_(std::move(where)), reason_(what) {}

PageSetup PageSetup::a4(Orientation orientation) {
  PageSetup p;
  if (orientation == Orientation::Landscape) std::swap(p.width, p.height);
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

void StandardPageFooter(Report& r, double width, std::string left) {
  Band& f = r.pageFooter;
  f.height = 6;
  f.line(0, 0.5, width, 0.5, 0.2);
  f.text(0, 1, 130, 5, std::move(left)).size(7);
  f.text(130, 1, width - 130, 5, "Strona [Page#] z [TotalPages#]").size(7).right();
}

}  // namespace report
