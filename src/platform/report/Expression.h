// The template text of a report's text objects: literal text with expressions in square brackets.
//
//   [NrWDR]                 a variable: the value handler's answer, else the report's own value, else empty
//   [cdsNoty."KWOTA"]       a field of the current row of a bound source (also [cdsNoty.KWOTA])
//   [Page#] [TotalPages#]   the page number and the number of pages
//   [Line#]                 the number of the current row of the innermost data band being printed, from 1
//   [SUM(cdsNoty."KWOTA")]  the sum of a field over the rows of the band's scope: a group footer sums the
//                           group's rows, a data band's footer the band's rows, a static band every row printed
//   [SUM(T."WN") - SUM(T."MA")]   numbers may be added and subtracted; parentheses group
//
// Names are compared without regard to case. A "[" without a closing "]" is literal text. A malformed
// expression is a fault of the template and throws ReportError when the report is prepared.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/Value.h"

namespace report {

struct Expr {
  enum class Kind { Number, Variable, Field, PageNo, TotalPages, LineNo, Sum, Add, Sub, Neg };
  Kind kind = Kind::Number;
  double number = 0;
  std::string name;   // variable name, or source name of a field
  std::string field;  // field name
  std::shared_ptr<const Expr> a, b;
};
using ExprPtr = std::shared_ptr<const Expr>;

// A template split into literal pieces and expressions, in order.
struct TextTemplate {
  struct Piece {
    std::string literal;  // used when expr is null
    ExprPtr expr;
  };
  std::vector<Piece> pieces;
  bool hasExpressions() const;
};

// Splits a template text into pieces. Throws ReportError (where = the text) for a malformed expression.
TextTemplate parseTemplate(std::string_view text);

// Parses one expression (the part between brackets). Throws ReportError for a malformed expression.
ExprPtr parseExpression(std::string_view expression);

// What an expression reads while it is evaluated.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual Value variable(std::string_view name) const = 0;
  virtual Value field(std::string_view source, std::string_view field) const = 0;
  virtual Value sum(const Expr& sumNode) const = 0;
  virtual int pageNo() const = 0;
  virtual int totalPages() const = 0;
  virtual int lineNo() const = 0;
};

// The value of an expression. "+" of two texts joins them; otherwise "+" and "-" work on numbers (null and
// texts that are not numbers count as 0).
Value evaluate(const Expr& e, const EvalContext& ctx);

// Calls f for every node of the expression, the node itself first.
template <class F>
void forEachNode(const Expr& e, F&& f) {
  f(e);
  if (e.a) forEachNode(*e.a, f);
  if (e.b) forEachNode(*e.b, f);
}

}  // namespace report
