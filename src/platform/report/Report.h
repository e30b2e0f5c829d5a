// The report model: a page layout of bands with text objects and rules, written in C++ by a small builder (one
// function per printout), and the bindings of one run (data sources by name, the value handler).
//
// A report is an A4 page (10 mm margins), upright or turned sideways (landscape), with a page header and a page footer on every page, and a body: a
// sequence of static bands (a title, a summary, the blocks of a fixed form) and data bands. A data band prints
// its row band once for each row of its source, between an optional header and footer; it may group its rows by
// a field (a header and a footer per group) and carry detail bands whose sources are restricted to the current
// row's key. Every position and size is in millimetres, x from the left margin, y from the top of the band.
//
// Text objects hold template text: literal text with expressions in square brackets (see Expression.h) and the
// inline tags <b> and </b> for bold parts. Numbers print through the object's display mask ("# ### ##0.00").
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "report/DataSource.h"
#include "report/Value.h"

namespace report {

// A fault of a report template or its bindings (a bad expression, an unknown source or field), or of writing a
// report's file. where() names the object or file, what() says what is wrong.
class ReportError : public std::runtime_error {
 public:
  ReportError(std::string where, const std::string& what);
  const std::string& where() const { return where_; }
  const std::string& reason() const { return reason_; }  // what() without the where

 private:
  std::string where_;
  std::string reason_;
};

// Answers a report variable by name (compared without regard to case by the handler); std::nullopt when the
// handler does not know the name, which then takes the report's own value or prints empty.
using ValueHandler = std::function<std::optional<Value>(std::string_view name)>;

enum class Align { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Lines drawn on the sides of a text object's box; width in millimetres.
struct Frame {
  bool left = false, top = false, right = false, bottom = false;
  double width = 0.2;
  bool any() const { return left || top || right || bottom; }
};

inline constexpr std::uint32_t LightShade = 0xE8E8E8;

struct TextObject {
  double x = 0, y = 0, w = 0, h = 0;
  std::string text;
  Align align = Align::Left;
  VAlign valign = VAlign::Center;
  double fontSize = 8.0;  // points
  bool bold = false;
  bool wordWrap = false;  // break long text into lines at blanks; otherwise one line per paragraph
  bool stretch = false;   // with wordWrap: the band grows so that every line shows
  Frame frame;
  std::optional<std::uint32_t> fill;  // background colour 0xRRGGBB
  std::string format;                 // display mask of numbers

  // Builder helpers, for chaining after Band::text.
  TextObject& right() {
    align = Align::Right;
    return *this;
  }
  TextObject& center() {
    align = Align::Center;
    return *this;
  }
  TextObject& top() {
    valign = VAlign::Top;
    return *this;
  }
  TextObject& makeBold(bool on = true) {
    bold = on;
    return *this;
  }
  TextObject& size(double points) {
    fontSize = points;
    return *this;
  }
  TextObject& wrap(bool stretchBand = false) {
    wordWrap = true;
    stretch = stretchBand;
    valign = VAlign::Top;
    return *this;
  }
  TextObject& box(double lineWidth = 0.2) {
    frame = Frame{true, true, true, true, lineWidth};
    return *this;
  }
  TextObject& shade(std::uint32_t colour = LightShade) {
    fill = colour;
    return *this;
  }
  TextObject& mask(std::string displayMask) {
    format = std::move(displayMask);
    return *this;
  }
  // "# ### ##0.00", right-aligned: an amount column.
  TextObject& amount() { return mask("# ### ##0.00").right(); }
};

// A rule from (x1, y1) to (x2, y2); width in millimetres.
struct LineObject {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.2;
};

class Band {
 public:
  Band() = default;
  explicit Band(double h) : height(h) {}

  double height = 0;           // millimetres; a band of height 0 with no objects is absent
  bool newPageBefore = false;  // a static band that starts a fresh page (the pages of a fixed form)
  std::deque<TextObject> texts;
  std::vector<LineObject> lines;

  bool present() const { return height > 0 || !texts.empty() || !lines.empty(); }

  // Adds a text object at (x, y) of size w x h.
  TextObject& text(double x, double y, double w, double h, std::string content);
  // Adds a rule.
  Band& line(double x1, double y1, double x2, double y2, double width = 0.2);
};

// Rows grouped by the value of one field of the band's source: a header when the value starts, a footer when it
// ends. Sums in the footer cover the group's rows.
struct Group {
  std::string field;
  Band header;
  Band footer;
};

class DataBand {
 public:
  std::string source;                // name of the bound data source
  Band header;                       // before the first row (nothing when the source has no rows)
  bool repeatHeader = false;         // the header again at the top of each page the band continues on
  Band row;                          // once per row
  Band footer;                       // after the last row; sums in it cover the band's rows
  std::deque<Group> groups;          // outermost first
  std::list<DataBand> details;       // printed under each row, restricted to its key
  std::string masterKey;             // of a detail band: the master row's field ...
  std::string detailKey;             // ... whose value the detail rows' field must equal
  bool shadeEverySecondRow = false;  // rows 2, 4, 6 ... on a light background
  bool pagePerRow = false;           // every row after the first starts a new page

  // Builder.
  Band& addHeader(double h, bool repeatOnEveryPage = false);
  Band& addRow(double h);
  Band& addFooter(double h);
  Group& groupBy(std::string field);
  DataBand& addDetail(std::string detailSource, std::string masterKeyField, std::string detailKeyField);
};

enum class Orientation { Portrait, Landscape };

// The paper as the page is read: width and height in millimetres as the page lies (a landscape page is wider
// than high) and the margins on its four sides.
struct PageSetup {
  double width = 210, height = 297;  // A4 portrait
  double left = 10, top = 10, right = 10, bottom = 10;
  double bodyWidth() const { return width - left - right; }
  // Landscape when the page is wider than high.
  Orientation orientation() const { return width > height ? Orientation::Landscape : Orientation::Portrait; }
  // A4 in the given orientation with 10 mm margins.
  static PageSetup a4(Orientation orientation);
};

// A paper the page setup offers: its name and its size upright, millimetres.
struct Paper {
  const char* name;
  double width, height;
};
// The papers of the page setup: A4 first, then A3, A5, B5, Letter and Legal.
const std::vector<Paper>& papers();
// The paper of a page, whichever way it lies; nullptr for a size none of them has.
const Paper* paperOfPage(const PageSetup& page);
// The page on `paper` in `orientation` with the margins of `margins`.
PageSetup pageOn(const Paper& paper, Orientation orientation, const PageSetup& margins);
// The largest margin on a side of `length` millimetres: each margin leaves at least half the side minus 10 mm,
// so two opposite margins always leave a body of 20 mm.
double largestMargin(double length);

// A page setup as the text of a stored setting, "297 210 20 20 20 20" (width, height, left, top, right, bottom in
// millimetres, a decimal point), and back; std::nullopt for a text that is not one, or a page too small for its
// margins.
std::string pageSetupText(const PageSetup& page);
std::optional<PageSetup> pageSetupOf(std::string_view text);

using BodyItem = std::variant<Band, DataBand>;

class Report {
 public:
  Report() = default;
  // A report named `name` on A4 in `orientation` with 10 mm margins.
  Report(std::string name, Orientation orientation) : name(std::move(name)), page(PageSetup::a4(orientation)) {}

  std::string name;  // the document title of an exported PDF
  PageSetup page;
  Band pageHeader;
  Band pageFooter;
  std::deque<BodyItem> body;

  // Builder: the body is printed in the order the items are added.
  Band& title(double h) { return addBand(h); }
  Band& summary(double h) { return addBand(h); }
  Band& addBand(double h, bool newPageBefore = false);
  DataBand& data(std::string source);

  // The report's own value of a variable, printed when the value handler does not know the name.
  void setVariable(std::string name, Value v);
  std::optional<Value> variable(std::string_view name) const;

  // Bindings of a run. A bound source must outlive the layout of the report.
  void bind(std::string name, DataSource& src);
  DataSource* source(std::string_view name) const;
  void onGetValue(ValueHandler handler) { handler_ = std::move(handler); }
  const ValueHandler& valueHandler() const { return handler_; }

 private:
  std::vector<std::pair<std::string, Value>> variables_;
  std::vector<std::pair<std::string, DataSource*>> sources_;
  ValueHandler handler_;
};

// The page footer the program's printouts share, `width` millimetres wide: a rule, then `left` (the print date and
// the program, e.g. " Druk : [DataWydr]   [SystemPar]", spaced as each printout has it) and "Strona [Page#] z
// [TotalPages#]" at the right, in 7 points.
void StandardPageFooter(Report& r, double width, std::string left);

}  // namespace report
