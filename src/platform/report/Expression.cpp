// Parser and evaluator of report expressions: a small recursive descent over
//   expr   := term (("+" | "-") term)*
//   term   := "-" term | "(" expr ")" | number | SUM "(" expr ")" | name | name "." field
//   field  := '"' any text '"' | name
#include "report/Expression.h"

#include <cctype>
#include <charconv>

#include "report/Report.h"
#include "text/polish.h"

namespace report {

namespace {

// One parse over one expression. pos_ is the shared cursor: each parse method starts at it and
// leaves it just behind what it has consumed. The text is only viewed and must outlive the parser,
// while the nodes keep their own copies of names.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  ExprPtr parseAll() {
    ExprPtr e = parseSum();
    skipBlanks();
    // parseSum() stops quietly at the first character it cannot use, so leftovers such as the "b"
    // of "a b" are caught only here.
    if (pos_ < s_.size()) fail("unexpected \"" + std::string(s_.substr(pos_)) + "\"");
    return e;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { throw ReportError("[" + std::string(s_) + "]", what); }

  void skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }

  // Blanks are skipped even when the character does not match; the cursor may therefore move on a
  // false result, but never past a token.
  bool accept(char c) {
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  static bool isNameChar(char c) {
    // std::isalnum is undefined for negative values, which a plain char may hold. Bytes from 0x80
    // up are accepted so that UTF-8 letters can stand in names.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '#' || u >= 0x80;
  }

  std::string name() {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  ExprPtr parseSum() {
    ExprPtr left = parseTerm();
    for (;;) {
      Expr::Kind k;
      if (accept('+')) k = Expr::Kind::Add;
      else if (accept('-')) k = Expr::Kind::Sub;
      else return left;
      auto e = std::make_shared<Expr>();
      e->kind = k;
      // The tree so far becomes the left operand, which makes the operators group from the left:
      // 10 - 4 + 3 is (10 - 4) + 3 = 9, not 3.
      e->a = left;
      e->b = parseTerm();
      left = e;
    }
  }

  ExprPtr parseTerm() {
    skipBlanks();
    if (pos_ >= s_.size()) fail("an expression is missing");
    auto e = std::make_shared<Expr>();
    const char c = s_[pos_];
    if (c == '-') {
      ++pos_;
      e->kind = Expr::Kind::Neg;
      // The sign takes one term only, so -a + b is (-a) + b.
      e->a = parseTerm();
      return e;
    }
    if (c == '(') {
      ++pos_;
      ExprPtr inner = parseSum();
      if (!accept(')')) fail("\")\" is missing");
      return inner;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      const std::size_t start = pos_;
      while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
      const std::string_view digits = s_.substr(start, pos_ - start);
      const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), e->number);
      // The scan above lets several dots through. For "1.2.3" from_chars stops after "1.2", and
      // the check of res.ptr turns the rest into an error.
      if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) fail("bad number " + std::string(digits));
      e->kind = Expr::Kind::Number;
      return e;
    }
    const std::string n = name();
    // An empty name means the character starts no term at all, such as ")" or the dot of ".5": a
    // number must begin with a digit.
    if (n.empty()) fail("unexpected \"" + std::string(s_.substr(pos_)) + "\"");
    if (accept('(')) {
      if (!text::equalNoCaseAscii(n, "SUM")) fail("unknown function " + n);
      e->kind = Expr::Kind::Sum;
      e->a = parseSum();
      if (!accept(')')) fail("\")\" is missing");
      return e;
    }
    if (accept('.')) {
      e->kind = Expr::Kind::Field;
      e->name = n;
      skipBlanks();
      if (pos_ < s_.size() && s_[pos_] == '"') {
        // The quoted name runs to the next double quote and has no escape, so it may hold blanks,
        // dots and brackets but no quote.
        const std::size_t close = s_.find('"', pos_ + 1);
        if (close == std::string_view::npos) fail("closing quote of the field name is missing");
        e->field = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
      } else {
        e->field = name();
      }
      if (e->field.empty()) fail("field name is missing after " + n + ".");
      return e;
    }
    // Compared only after "(" and "." have been ruled out, so these words are special only when
    // they stand alone.
    if (text::equalNoCaseAscii(n, "Page#")) e->kind = Expr::Kind::PageNo;
    else if (text::equalNoCaseAscii(n, "TotalPages#")) e->kind = Expr::Kind::TotalPages;
    else if (text::equalNoCaseAscii(n, "Line#")) e->kind = Expr::Kind::LineNo;
    else {
      e->kind = Expr::Kind::Variable;
      e->name = n;
    }
    return e;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// Position of the "]" closing the bracket opened just before `from`, skipping double-quoted field names.
std::size_t closingBracket(std::string_view text, std::size_t from) {
  // Quotes toggle, so the "]" inside [T."A]B"] does not close the bracket. A quote left open hides
  // every later "]", and the caller then gets npos.
  bool quoted = false;
  for (std::size_t k = from; k < text.size(); ++k) {
    if (text[k] == '"') quoted = !quoted;
    else if (text[k] == ']' && !quoted) return k;
  }
  return std::string_view::npos;
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

bool TextTemplate::hasExpressions() const {
  for (const Piece& p : pieces)
    if (p.expr) return true;
  return false;
}

ExprPtr parseExpression(std::string_view expression) { return Parser(expression).parseAll(); }

TextTemplate parseTemplate(std::string_view text) {
  TextTemplate t;
  std::string literal;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('[', pos);
    if (open == std::string_view::npos) {
      literal.append(text.substr(pos));
      break;
    }
    const std::size_t close = closingBracket(text, open + 1);
    // Everything from pos on becomes literal, later brackets included.
    if (close == std::string_view::npos) {
      literal.append(text.substr(pos));
      break;
    }
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    literal.append(text.substr(pos, open - pos));
    // Brackets around nothing but blanks stay in the text as they are, and join the literal around
    // them.
    if (blank(inner)) {
      literal.append(text.substr(open, close - open + 1));
    } else {
      if (!literal.empty()) t.pieces.push_back({std::move(literal), nullptr});
      // A moved-from string has an unspecified value, so it is cleared before it collects the next
      // literal.
      literal.clear();
      t.pieces.push_back({std::string(), parseExpression(inner)});
    }
    pos = close + 1;
  }
  if (!literal.empty()) t.pieces.push_back({std::move(literal), nullptr});
  return t;
}

// Walks the tree afresh at each call and keeps nothing, so one parsed template serves every row
// and page; what changes lies in ctx.
Value evaluate(const Expr& e, const EvalContext& ctx) {
  switch (e.kind) {
    case Expr::Kind::Number: return Value(e.number);
    case Expr::Kind::Variable: return ctx.variable(e.name);
    case Expr::Kind::Field: return ctx.field(e.name, e.field);
    case Expr::Kind::PageNo: return Value(ctx.pageNo());
    case Expr::Kind::TotalPages: return Value(ctx.totalPages());
    case Expr::Kind::LineNo: return Value(ctx.lineNo());
    // The node itself is handed over and its argument is not evaluated here: the layout engine
    // finds the running total by the node's address, so the tree evaluated must be the very one it
    // compiled, not a copy.
    case Expr::Kind::Sum: return ctx.sum(e);
    case Expr::Kind::Neg: return Value(-evaluate(*e.a, ctx).number());
    case Expr::Kind::Add: {
      const Value a = evaluate(*e.a, ctx), b = evaluate(*e.b, ctx);
      // Two texts "12" and "3" give "123"; as soon as one side is no text, both are taken as
      // numbers.
      if (a.isText() && b.isText()) return Value(a.text() + b.text());
      return Value(a.number() + b.number());
    }
    case Expr::Kind::Sub: return Value(evaluate(*e.a, ctx).number() - evaluate(*e.b, ctx).number());
  }
  return Value();
}

}  // namespace report
