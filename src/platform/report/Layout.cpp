// Two-pass layout of a report into pages.
//
// The engine first compiles the template: it parses every text object's expressions, binds the sources they
// name, notes the fields each source must give (so that a row can be kept after the cursor has moved on: a group
// footer prints the values of its group's last row) and gives every SUM an accumulator with its scope. A pass
// then walks the body, realises each band (expands and fits its texts, measures its height), breaks pages and
// places the band; the page header opens and the page footer closes every page.
#include "report/Layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "report/Expression.h"
#include "sys/environment.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace report {

namespace {

constexpr double Epsilon = 1e-6;
constexpr double MinShrink = 0.5;  // a number is printed at no less than half its size before it is cut

// ---------------------------------------------------------------------------------------------------------
// Text fitting: expanded text -> paragraphs of styled runs -> lines that fit the box.

struct Segment {
  std::string text;
  bool markup = true;  // template text and variables may hold <b> tags; field values are printed as they are
};

using Paragraph = std::vector<TextRun>;

void appendRun(Paragraph& p, std::string_view s, bool bold) {
  if (s.empty()) return;
  if (!p.empty() && p.back().bold == bold) p.back().text.append(s);
  else p.push_back(TextRun{std::string(s), bold});
}

// Splits the segments into paragraphs at line breaks and into runs at <b> and </b>.
std::vector<Paragraph> toParagraphs(const std::vector<Segment>& segments, bool baseBold) {
  std::vector<Paragraph> paras(1);
  bool bold = baseBold;
  for (const Segment& seg : segments) {
    const std::string& s = seg.text;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= s.size(); ++k) {
      if (k == s.size()) {
        appendRun(paras.back(), std::string_view(s).substr(start, k - start), bold);
        break;
      }
      if (s[k] == '\r' || s[k] == '\n') {
        appendRun(paras.back(), std::string_view(s).substr(start, k - start), bold);
        if (s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n') ++k;
        paras.emplace_back();
        start = k + 1;
        continue;
      }
      if (seg.markup && s[k] == '<') {
        const std::string_view rest = std::string_view(s).substr(k);
        std::size_t tagLen = 0;
        bool newBold = bold;
        if (rest.size() >= 3 && text::equalNoCaseAscii(rest.substr(0, 3), "<b>")) {
          tagLen = 3;
          newBold = true;
        } else if (rest.size() >= 4 && text::equalNoCaseAscii(rest.substr(0, 4), "</b>")) {
          tagLen = 4;
          newBold = false;
        }
        if (tagLen) {
          appendRun(paras.back(), std::string_view(s).substr(start, k - start), bold);
          bold = newBold;
          k += tagLen - 1;
          start = k + 1;
        }
      }
    }
  }
  return paras;
}

// A paragraph as single characters with their style, for breaking it into lines.
struct StyledText {
  std::u32string chars;
  std::vector<bool> bold;

  explicit StyledText(const Paragraph& p) {
    for (const TextRun& r : p) {
      const std::u32string c = text::toUtf32(r.text);
      chars += c;
      bold.insert(bold.end(), c.size(), r.bold);
    }
  }

  TextLine line(std::size_t from, std::size_t to) const {
    TextLine l;
    std::size_t k = from;
    while (k < to) {
      std::size_t e = k;
      while (e < to && bold[e] == bold[k]) ++e;
      l.runs.push_back(TextRun{text::toUtf8(std::u32string_view(chars).substr(k, e - k)), bold[k]});
      k = e;
    }
    return l;
  }
};

double lineWidth(const TextLine& l, double size, const TextMetrics& m) {
  double w = 0;
  for (const TextRun& r : l.runs) w += m.width(r.text, size, r.bold);
  return w;
}

double paragraphWidth(const Paragraph& p, double size, const TextMetrics& m) {
  double w = 0;
  for (const TextRun& r : p) w += m.width(r.text, size, r.bold);
  return w;
}

// The longest start of the paragraph that fits the width (at least nothing).
TextLine cutToFit(const Paragraph& p, double avail, double size, const TextMetrics& m) {
  const StyledText st(p);
  std::size_t lo = 0, hi = st.chars.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (lineWidth(st.line(0, mid), size, m) <= avail + Epsilon) lo = mid;
    else hi = mid - 1;
  }
  return st.line(0, lo);
}

// Breaks a paragraph into lines of at most `avail` millimetres, at blanks; a word longer than a line is broken
// between characters.
std::vector<TextLine> wrapParagraph(const Paragraph& p, double avail, double size, const TextMetrics& m) {
  const StyledText st(p);
  const std::size_t n = st.chars.size();
  std::vector<TextLine> lines;
  if (n == 0) {
    lines.emplace_back();
    return lines;
  }
  auto fits = [&](std::size_t from, std::size_t to) {
    return lineWidth(st.line(from, to), size, m) <= avail + Epsilon;
  };
  std::size_t start = 0;
  while (start < n) {
    std::size_t best = start;
    std::size_t k = start;
    while (k < n) {
      std::size_t j = k;
      while (j < n && st.chars[j] == U' ') ++j;
      while (j < n && st.chars[j] != U' ') ++j;
      if (!fits(start, j)) break;
      best = j;
      k = j;
    }
    if (best == start) {  // the first word alone is too long: as many characters as fit, at least one
      best = start + 1;
      while (best < n && fits(start, best + 1)) ++best;
    }
    std::size_t end = best;
    while (end > start && st.chars[end - 1] == U' ') --end;
    lines.push_back(st.line(start, end));
    start = best;
    while (start < n && st.chars[start] == U' ') ++start;
  }
  return lines;
}

// The object's text fitted into its box; the box grows downwards for a stretching object.
PlacedText fitText(const TextObject& t, const std::vector<Segment>& segments, bool numeric, const TextMetrics& m) {
  PlacedText p;
  p.box = Rect{t.x, t.y, t.w, t.h};
  p.align = t.align;
  p.valign = t.valign;
  p.frame = t.frame;
  p.fill = t.fill;
  p.fontSize = t.fontSize;
  const double avail = std::max(0.0, t.w - 2 * TextPadding);
  const std::vector<Paragraph> paras = toParagraphs(segments, t.bold);
  if (t.wordWrap) {
    for (const Paragraph& para : paras)
      for (TextLine& l : wrapParagraph(para, avail, p.fontSize, m)) p.lines.push_back(std::move(l));
  } else {
    double widest = 0;
    for (const Paragraph& para : paras) widest = std::max(widest, paragraphWidth(para, p.fontSize, m));
    if (numeric && widest > avail + Epsilon && widest > 0)
      p.fontSize = t.fontSize * std::max(MinShrink, avail / widest);
    for (const Paragraph& para : paras) {
      if (paragraphWidth(para, p.fontSize, m) <= avail + Epsilon) {
        TextLine l;
        l.runs = para;
        p.lines.push_back(std::move(l));
      } else if (numeric) {
        // A cut number would be a wrong number: the box is filled with "#" instead.
        const double hash = m.width("#", p.fontSize, false);
        const auto n = hash > 0 ? static_cast<std::size_t>(std::floor((avail + Epsilon) / hash)) : 0;
        TextLine l;
        l.runs.push_back(TextRun{std::string(n, '#'), false});
        p.lines.push_back(std::move(l));
      } else {
        p.lines.push_back(cutToFit(para, avail, p.fontSize, m));
      }
    }
  }
  p.lineHeight = m.lineHeight(p.fontSize);
  if (t.wordWrap && t.stretch) {
    p.box.h = std::max(t.h, p.lineHeight * static_cast<double>(p.lines.size()));
  } else {
    const auto fitLines = static_cast<std::size_t>(std::max(1.0, std::floor((t.h + Epsilon) / p.lineHeight)));
    if (p.lines.size() > fitLines) p.lines.resize(fitLines);
  }
  // A text that is nothing but blanks prints nothing.
  bool empty = true;
  for (const TextLine& l : p.lines)
    if (!l.plain().empty()) empty = false;
  if (empty) p.lines.clear();
  return p;
}

std::string fullText(const std::vector<Segment>& segments) {
  std::vector<Paragraph> paras = toParagraphs(segments, false);
  std::string s;
  for (std::size_t k = 0; k < paras.size(); ++k) {
    if (k) s += ' ';
    for (const TextRun& r : paras[k]) s += r.text;
  }
  return s;
}

// ---------------------------------------------------------------------------------------------------------
// The engine.

// Where a band stands, which decides whether it may hold a SUM and what the SUM covers.
enum class Scope { Page, Header, Row, Footer, Static };

struct SourceState {
  std::string name;
  DataSource* src = nullptr;
  std::vector<std::string> fields;  // the fields the report reads
  std::vector<Value> row;           // their values in the row being printed (nulls when there is none)
  bool iterated = false;            // a data band walks it
  bool detail = false;              // a detail band restricts it
};

struct Aggregate {
  const Expr* arg = nullptr;
  std::size_t source = 0;
  double sum = 0;
};

// A band realised for the current values: texts fitted, height known; positions relative to the band.
struct Realized {
  double height = 0;
  std::vector<PlacedText> texts;
  std::vector<std::string> full;  // the whole text of each object (for the CSV), in the order of texts
  std::vector<PlacedLine> lines;
};

class Engine : public EvalContext {
 public:
  Engine(const Report& r, const TextMetrics& m) : r_(r), m_(m), decimalSep_(sys::locale().decimalSep) {}

  // The first pass only counts the pages; the next ones hand their pages to the sink, until a pass ends with the
  // number of pages it was laid out with (at most three).
  std::size_t run(PageSink& sink) {
    compile();
    std::size_t n = pass(0, nullptr);
    for (int k = 0; k < 3; ++k) {
      const std::size_t m = pass(static_cast<int>(n), &sink);
      if (m == n) break;
      n = m;
    }
    return n;
  }

  // EvalContext
  Value variable(std::string_view name) const override {
    if (const ValueHandler& h = r_.valueHandler())
      if (std::optional<Value> v = h(name)) return *v;
    if (std::optional<Value> v = r_.variable(name)) return *v;
    return Value();
  }

  Value field(std::string_view source, std::string_view name) const override {
    const SourceState& s = sources_[findSource(source)];
    for (std::size_t k = 0; k < s.fields.size(); ++k)
      if (text::equalNoCase(s.fields[k], name)) return s.row[k];
    assert(false && "field not compiled");
    return Value();
  }

  Value sum(const Expr& node) const override { return Value(aggs_[aggIndex_.at(&node)].sum); }
  int pageNo() const override { return pageNo_; }
  int totalPages() const override { return totalPages_; }
  int lineNo() const override { return lines_.empty() ? 0 : lines_.back(); }

 private:
  // ----- compiling

  std::size_t findSource(std::string_view name) const {
    for (std::size_t k = 0; k < sources_.size(); ++k)
      if (text::equalNoCase(sources_[k].name, name)) return k;
    return sources_.size();
  }

  std::size_t useSource(std::string_view name, const std::string& where) {
    std::size_t k = findSource(name);
    if (k < sources_.size()) return k;
    DataSource* src = r_.source(name);
    if (!src) throw ReportError(where, "no data source \"" + std::string(name) + "\" is bound to the report");
    sources_.push_back(SourceState{std::string(name), src, {}, {}, false, false});
    return sources_.size() - 1;
  }

  void useField(std::size_t source, std::string_view name, const std::string& where) {
    SourceState& s = sources_[source];
    for (const std::string& f : s.fields)
      if (text::equalNoCase(f, name)) return;
    if (!s.src->hasField(name))
      throw ReportError(where, "data source \"" + s.name + "\" has no field \"" + std::string(name) + "\"");
    s.fields.emplace_back(name);
  }

  void compileBand(const Band& b, Scope scope) {
    for (const TextObject& t : b.texts) {
      if (t.wordWrap && t.stretch) stretches_.insert(&b);
      TextTemplate tmpl = parseTemplate(t.text);
      for (const TextTemplate::Piece& piece : tmpl.pieces) {
        if (!piece.expr) continue;
        forEachNode(*piece.expr, [&](const Expr& e) {
          if (e.kind == Expr::Kind::Field) useField(useSource(e.name, t.text), e.field, t.text);
          if (e.kind == Expr::Kind::Sum) compileSum(e, b, scope, t.text);
        });
      }
      templates_.emplace(&t, std::move(tmpl));
    }
  }

  void compileSum(const Expr& e, const Band& b, Scope scope, const std::string& where) {
    if (scope != Scope::Footer && scope != Scope::Static)
      throw ReportError(where, "SUM may stand only in a footer or in a static band such as the summary");
    std::optional<std::size_t> source;
    forEachNode(*e.a, [&](const Expr& n) {
      if (n.kind == Expr::Kind::Sum) throw ReportError(where, "SUM inside SUM");
      if (n.kind != Expr::Kind::Field) return;
      const std::size_t s = useSource(n.name, where);
      if (source && *source != s) throw ReportError(where, "SUM over fields of two data sources");
      source = s;
    });
    if (!source) throw ReportError(where, "SUM needs a field of a data band's source");
    aggIndex_.emplace(&e, aggs_.size());
    aggs_.push_back(Aggregate{e.a.get(), *source, 0});
    bandAggs_[&b].push_back(aggs_.size() - 1);
    sumWhere_.push_back(where);
  }

  void compileData(const DataBand& d, std::optional<std::size_t> master) {
    const std::size_t s = useSource(d.source, "data band \"" + d.source + "\"");
    sources_[s].iterated = true;
    if (master) {
      sources_[s].detail = true;
      useField(*master, d.masterKey, "detail band \"" + d.source + "\"");
      if (!sources_[s].src->hasField(d.detailKey))
        throw ReportError("detail band \"" + d.source + "\"",
                          "data source \"" + d.source + "\" has no field \"" + d.detailKey + "\"");
    }
    compileBand(d.header, Scope::Header);
    compileBand(d.row, Scope::Row);
    compileBand(d.footer, Scope::Footer);
    for (const Group& g : d.groups) {
      useField(s, g.field, "group of \"" + d.source + "\"");
      compileBand(g.header, Scope::Header);
      compileBand(g.footer, Scope::Footer);
    }
    for (const DataBand& detail : d.details) compileData(detail, s);
  }

  void compile() {
    compileBand(r_.pageHeader, Scope::Page);
    compileBand(r_.pageFooter, Scope::Page);
    for (const BodyItem& item : r_.body) {
      if (const Band* b = std::get_if<Band>(&item)) compileBand(*b, Scope::Static);
      else compileData(std::get<DataBand>(item), std::nullopt);
    }
    for (std::size_t k = 0; k < aggs_.size(); ++k)
      if (!sources_[aggs_[k].source].iterated)
        throw ReportError(sumWhere_[k],
                          "SUM over \"" + sources_[aggs_[k].source].name + "\", which no data band prints");
    for (Aggregate& a : aggs_) aggsBySource_[a.source].push_back(&a);
  }

  // ----- reading rows

  void capture(SourceState& s) {
    s.row.assign(s.fields.size(), Value());
    if (s.src->eof()) return;
    for (std::size_t k = 0; k < s.fields.size(); ++k) s.row[k] = s.src->value(s.fields[k]);
  }

  Value rowValue(const SourceState& s, std::string_view name) const {
    for (std::size_t k = 0; k < s.fields.size(); ++k)
      if (text::equalNoCase(s.fields[k], name)) return s.row[k];
    return Value();
  }

  // ----- realising bands

  std::vector<Segment> expand(const TextObject& t, bool& numeric) const {
    std::vector<Segment> segs;
    numeric = false;
    for (const TextTemplate::Piece& piece : templates_.at(&t).pieces) {
      if (!piece.expr) {
        segs.push_back(Segment{piece.literal, true});
        continue;
      }
      const Value v = evaluate(*piece.expr, *this);
      numeric = numeric || v.isNumber();
      std::string s = (v.isNumber() && !t.format.empty()) ? text::formatFloat(t.format, v.number(), decimalSep_)
                                                          : v.display(decimalSep_);
      segs.push_back(Segment{std::move(s), piece.expr->kind != Expr::Kind::Field});
    }
    return segs;
  }

  Realized realize(const Band& b) const {
    Realized out;
    out.height = b.height;
    if (!sink_ && !stretches_.count(&b)) {
      // Counting the pages: without a stretching text a band's height does not depend on its values.
      for (const TextObject& t : b.texts) out.height = std::max(out.height, t.y + t.h);
      return out;
    }
    for (const TextObject& t : b.texts) {
      bool numeric = false;
      const std::vector<Segment> segs = expand(t, numeric);
      PlacedText p = fitText(t, segs, numeric, m_);
      out.height = std::max(out.height, p.box.bottom());
      out.full.push_back(fullText(segs));
      out.texts.push_back(std::move(p));
    }
    for (const LineObject& l : b.lines) out.lines.push_back(PlacedLine{l.x1, l.y1, l.x2, l.y2, l.width});
    return out;
  }

  void put(const Realized& band, double y) {
    if (!sink_) return;
    Page& page = page_;
    const double x = r_.page.left;
    for (PlacedText t : band.texts) {
      t.box.x += x;
      t.box.y += y;
      page.texts.push_back(std::move(t));
    }
    for (PlacedLine l : band.lines) {
      l.x1 += x;
      l.x2 += x;
      l.y1 += y;
      l.y2 += y;
      page.lines.push_back(l);
    }
  }

  double bodyBottom() const { return r_.page.height - r_.page.bottom - r_.pageFooter.height; }

  // Places a body band, on a new page when it does not fit (together with `keep` millimetres of what must
  // follow it on the same page). Returns the band as placed and its top.
  std::pair<Realized, double> place(const Band& b, double keep = 0) {
    Realized band = realize(b);
    if (bodyOnPage_ && y_ + band.height + keep > bodyBottom() + Epsilon) {
      newPage();
      band = realize(b);
    }
    const double top = y_;
    put(band, top);
    y_ += band.height;
    bodyOnPage_ = true;
    return {std::move(band), top};
  }

  void newPage() {
    if (pageOpen_) finishPage();
    page_ = Page{};
    ++pageNo_;
    pageOpen_ = true;
    y_ = r_.page.top;
    if (r_.pageHeader.present()) {
      const Realized h = realize(r_.pageHeader);
      put(h, y_);
      y_ += h.height;
    }
    bodyOnPage_ = false;
    for (const DataBand* d : repeat_) {
      const Realized h = realize(d->header);
      put(h, y_);
      y_ += h.height;
    }
  }

  void finishPage() {
    if (r_.pageFooter.present()) {
      const Realized f = realize(r_.pageFooter);
      put(f, r_.page.height - r_.page.bottom - std::max(f.height, r_.pageFooter.height));
    }
    pageOpen_ = false;
    ++pages_;
    if (sink_) sink_->addPage(std::move(page_));
  }

  void resetSums(const Band& b) {
    const auto it = bandAggs_.find(&b);
    if (it == bandAggs_.end()) return;
    for (std::size_t k : it->second) aggs_[k].sum = 0;
  }

  void placeRow(const DataBand& d, std::size_t s) {
    // Sums over this source's rows.
    const auto it = aggsBySource_.find(s);
    if (it != aggsBySource_.end())
      for (Aggregate* a : it->second) a->sum += evaluate(*a->arg, *this).number();
    if (!d.row.present()) return;
    // A plain pair, not a structured binding: clang 14 and 15 cannot capture a binding in the lambda below.
    const auto placed = place(d.row);
    if (!sink_) return;  // counting the pages
    const auto& band = placed.first;
    const double top = placed.second;
    if (d.shadeEverySecondRow && lines_.back() % 2 == 0) {
      double left = 0, right = r_.page.bodyWidth();
      if (!band.texts.empty()) {
        left = band.texts.front().box.x;
        right = band.texts.front().box.right();
        for (const PlacedText& t : band.texts) {
          left = std::min(left, t.box.x);
          right = std::max(right, t.box.right());
        }
      }
      page_.fills.push_back(PlacedFill{Rect{r_.page.left + left, top, right - left, band.height}, LightShade});
    }
    // The CSV line: the row's texts from left to right (top to bottom where they share a column).
    std::vector<std::size_t> order(band.texts.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const Rect &ra = band.texts[a].box, &rb = band.texts[b].box;
      return ra.x != rb.x ? ra.x < rb.x : ra.y < rb.y;
    });
    std::vector<std::string> csv;
    for (std::size_t k : order) csv.push_back(band.full[k]);
    sink_->addCsvRow(std::move(csv));
  }

  // Keeps a header with the row band that follows it.
  double rowHeight(const DataBand& d) const { return d.row.height; }

  void openGroups(const DataBand& d, std::size_t from) {
    for (std::size_t g = from; g < d.groups.size(); ++g) {
      resetSums(d.groups[g].footer);
      if (d.groups[g].header.present()) place(d.groups[g].header, rowHeight(d));
    }
  }

  void closeGroups(const DataBand& d, std::size_t downTo) {
    for (std::size_t g = d.groups.size(); g > downTo; --g)
      if (d.groups[g - 1].footer.present()) place(d.groups[g - 1].footer);
  }

  std::vector<Value> groupKeys(const DataBand& d, const SourceState& s) const {
    std::vector<Value> keys;
    for (const Group& g : d.groups) keys.push_back(rowValue(s, g.field));
    return keys;
  }

  void runData(const DataBand& d) {
    const std::size_t si = findSource(d.source);
    SourceState& s = sources_[si];
    resetSums(d.footer);
    s.src->first();
    capture(s);
    if (s.src->eof()) return;
    lines_.push_back(0);
    if (d.header.present()) place(d.header, rowHeight(d));
    if (d.repeatHeader && d.header.present()) repeat_.push_back(&d);
    std::vector<Value> keys = groupKeys(d, s);
    openGroups(d, 0);
    std::vector<Value> last;
    for (;;) {
      ++lines_.back();
      if (d.pagePerRow && lines_.back() > 1) newPage();
      placeRow(d, si);
      for (const DataBand& detail : d.details) {
        SourceState& ds = sources_[findSource(detail.source)];
        ds.src->restrict(detail.detailKey, rowValue(s, detail.masterKey));
        runData(detail);
      }
      last = s.row;
      s.src->next();
      capture(s);
      if (s.src->eof()) break;
      const std::vector<Value> next = groupKeys(d, s);
      std::size_t changed = 0;
      while (changed < keys.size() && keys[changed] == next[changed]) ++changed;
      if (changed < keys.size()) {
        std::vector<Value> current = std::move(s.row);
        s.row = last;  // a group footer prints its group's last row
        closeGroups(d, changed);
        s.row = std::move(current);
        openGroups(d, changed);
        keys = next;
      }
    }
    s.row = last;
    closeGroups(d, 0);
    if (d.footer.present()) place(d.footer);
    if (!repeat_.empty() && repeat_.back() == &d) repeat_.pop_back();
    lines_.pop_back();
  }

  // One pass over the report, its pages handed to `sink` (none: the pages are only counted). Returns the
  // number of pages.
  std::size_t pass(int totalPages, PageSink* sink) {
    sink_ = sink;
    if (sink_) sink_->begin(r_.name, r_.page);
    pages_ = 0;
    totalPages_ = totalPages;
    pageNo_ = 0;
    pageOpen_ = false;
    bodyOnPage_ = false;
    lines_.clear();
    repeat_.clear();
    for (Aggregate& a : aggs_) a.sum = 0;
    for (SourceState& s : sources_) {
      if (s.detail) s.src->clearRestriction();
      s.src->first();
      capture(s);
    }
    newPage();
    for (const BodyItem& item : r_.body) {
      if (const Band* b = std::get_if<Band>(&item)) {
        if (!b->present()) continue;
        if (b->newPageBefore && bodyOnPage_) newPage();
        place(*b);
      } else {
        runData(std::get<DataBand>(item));
      }
    }
    finishPage();
    for (SourceState& s : sources_)
      if (s.detail) s.src->clearRestriction();
    return pages_;
  }

  const Report& r_;
  const TextMetrics& m_;
  const char decimalSep_;

  std::unordered_map<const TextObject*, TextTemplate> templates_;
  std::vector<SourceState> sources_;
  std::vector<Aggregate> aggs_;
  std::vector<std::string> sumWhere_;
  std::unordered_map<const Expr*, std::size_t> aggIndex_;
  std::unordered_map<const Band*, std::vector<std::size_t>> bandAggs_;
  std::unordered_map<std::size_t, std::vector<Aggregate*>> aggsBySource_;

  std::unordered_set<const Band*> stretches_;  // bands with a text that stretches them

  PageSink* sink_ = nullptr;
  Page page_;  // the page being laid out
  std::size_t pages_ = 0;
  int totalPages_ = 0;
  int pageNo_ = 0;
  bool pageOpen_ = false;
  bool bodyOnPage_ = false;
  double y_ = 0;
  std::vector<int> lines_;
  std::vector<const DataBand*> repeat_;
};

}  // namespace

Document layoutReport(const Report& report, const TextMetrics& metrics) {
  DocumentSink sink;
  Engine(report, metrics).run(sink);
  return std::move(sink.doc);
}

std::size_t layoutReport(const Report& report, const TextMetrics& metrics, PageSink& sink) {
  return Engine(report, metrics).run(sink);
}

}  // namespace report
