// Filter expressions: a tokenizer, a recursive-descent parser into a small tree, and its evaluation. Chains of
// AND and OR become one node with a list of terms, so that neither the parser nor the evaluator nor the tree's
// destruction recurses along a chain; only parentheses and NOT nest, and their depth is limited.
#include "filter.h"

#include <cctype>
#include <charconv>

#include "error.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace db {

namespace {

// Parentheses and NOT nested deeper than this are refused: the parser and the evaluator recurse once a level.
constexpr int kMaxNesting = 200;
// How much of a filter an error message shows.
constexpr std::size_t kShownFilter = 100;

enum class Tok { End, Field, Text, Number, Op, LParen, RParen, Word };

struct Token {
  Tok kind = Tok::End;
  std::string text;         // field name, literal text, operator, or upper-cased word
  bool prefixStar = false;  // Text: ends in one unpaired "*" (a prefix test with "=" and "<>")
  std::string prefix;       // Text with prefixStar: the text before that "*"
  std::size_t pos = 0;      // where the token starts (byte offset)
};

enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };

// How two operands are compared, decided when the filter is read.
enum class Mode { Text, Number, Boolean };

struct Operand {
  int field = -1;  // -1: a constant
  Value constant;
  bool prefixStar = false;  // a text constant that ends in an unpaired "*"
  std::string prefix;
};

// A LIKE pattern read once: literal characters, "_" (one character) and "%" (any text).
struct PatternItem {
  enum class Kind : std::uint8_t { Char, One, Any } kind;
  char32_t c = 0;
};
using Pattern = std::vector<PatternItem>;

// The pattern's items; an escape character makes the next character literal. `badEscape` (when given) is set
// when an escape character stands last or before a character that needs no escaping.
Pattern compilePattern(std::u32string_view p, char32_t escape, bool* badEscape = nullptr) {
  Pattern out;
  out.reserve(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char32_t c = p[i];
    if (escape != 0 && c == escape) {
      if (i + 1 < p.size()) {
        const char32_t next = p[++i];
        if (badEscape && next != U'%' && next != U'_' && next != escape) *badEscape = true;
        out.push_back({PatternItem::Kind::Char, next});
      } else {
        if (badEscape) *badEscape = true;
        out.push_back({PatternItem::Kind::Char, c});
      }
    } else if (c == U'%') {
      if (out.empty() || out.back().kind != PatternItem::Kind::Any) out.push_back({PatternItem::Kind::Any, 0});
    } else if (c == U'_') {
      out.push_back({PatternItem::Kind::One, 0});
    } else {
      out.push_back({PatternItem::Kind::Char, c});
    }
  }
  return out;
}

std::u32string folded(std::string_view s, bool caseInsensitive) {
  std::u32string out = text::toUtf32(s);
  if (caseInsensitive)
    for (auto& c : out) c = text::upperChar(c);
  return out;
}

// Greedy matching that goes back only to the last "%": at most value length times pattern length steps.
bool matchPattern(std::u32string_view v, const Pattern& p) {
  std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  while (i < v.size()) {
    if (j < p.size() &&
        (p[j].kind == PatternItem::Kind::One || (p[j].kind == PatternItem::Kind::Char && p[j].c == v[i]))) {
      ++i;
      ++j;
    } else if (j < p.size() && p[j].kind == PatternItem::Kind::Any) {
      star = j++;
      mark = i;
    } else if (star != std::string::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j].kind == PatternItem::Kind::Any) ++j;
  return j == p.size();
}

}  // namespace

struct Filter::Node {
  enum class Kind { And, Or, Not, Compare, Prefix, Like, IsNull, Truth } kind;
  std::vector<std::unique_ptr<Node>> terms;  // And, Or: the terms; Not: one
  Operand a, b;
  Cmp cmp = Cmp::Eq;
  Mode mode = Mode::Text;
  bool negate = false;  // Prefix: "<>"; Like: NOT LIKE; IsNull: IS NOT NULL
  bool caseInsensitive = false;
  std::string prefix;   // Prefix: the text before "*"
  char32_t escape = 0;  // Like: the ESCAPE character, 0 for none
  bool constantPattern = false;
  Pattern pattern;  // Like with a constant pattern: read once
};

namespace {

using Node = Filter::Node;

class Parser {
 public:
  Parser(std::string_view src, const std::vector<FieldDef>& fields, bool ci, std::string_view file)
      : src_(src), fields_(fields), ci_(ci), file_(file) {
    advance();
  }

  std::unique_ptr<Node> parse() {
    auto n = parseOr();
    if (tok_.kind != Tok::End) fail("nieoczekiwany tekst '" + shownToken() + "'");
    return n;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    std::string shown = text::left(src_, kShownFilter);
    if (shown.size() < src_.size()) shown += "...";
    std::string msg = "Błąd w wyrażeniu filtru \"" + shown + "\": " + what + " (pozycja " +
                      std::to_string(text::length(src_.substr(0, tok_.pos)) + 1) + ")";
    if (!file_.empty()) msg += " (zbiór " + std::string(file_) + ")";
    throw Error(Error::Kind::Syntax, std::string(file_), msg + ".");
  }

  std::string shownToken() const {
    std::string t = text::left(tok_.text, 30);
    if (t.size() < tok_.text.size()) t += "...";
    return t;
  }

  // One level deeper into parentheses or NOT; refused past the limit.
  struct Deeper {
    explicit Deeper(Parser& p) : p_(p) {
      if (++p_.depth_ > kMaxNesting)
        p_.fail("nawiasy lub NOT zagnieżdżone głębiej niż " + std::to_string(kMaxNesting) + " poziomów");
    }
    ~Deeper() { --p_.depth_; }
    Parser& p_;
  };

  // A text in apostrophes at pos_ ('' inside stands for one apostrophe).
  void readText() {
    std::string s;
    ++pos_;
    for (;;) {
      if (pos_ >= src_.size()) fail("brak zamykającego apostrofu");
      if (src_[pos_] == '\'') {
        if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '\'') {
          s += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      s += src_[pos_++];
    }
    // A trailing run of "*": pairs stand for one "*" each; one left over marks a prefix test.
    std::size_t stars = 0;
    while (stars < s.size() && s[s.size() - 1 - stars] == '*') ++stars;
    const std::string base = s.substr(0, s.size() - stars);
    tok_.kind = Tok::Text;
    tok_.prefixStar = stars % 2 == 1;
    tok_.prefix = base + std::string(stars / 2, '*');
    tok_.text = base + std::string((stars + 1) / 2, '*');
  }

  void advance() {
    while (pos_ < src_.size() && std::isspace(static_cast<unsigned char>(src_[pos_]))) ++pos_;
    tok_ = Token{};
    tok_.pos = pos_;
    if (pos_ >= src_.size()) return;
    const char c = src_[pos_];
    if (c == '[') {
      const auto end = src_.find(']', pos_);
      if (end == std::string_view::npos) fail("brak ']'");
      tok_.kind = Tok::Field;
      tok_.text = std::string(src_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
    } else if (c == '\'') {
      readText();
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '-' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])) &&
                prevAllowsSign_)) {
      std::size_t end = pos_ + 1;
      while (end < src_.size() && (std::isdigit(static_cast<unsigned char>(src_[end])) || src_[end] == '.')) ++end;
      tok_.kind = Tok::Number;
      tok_.text = std::string(src_.substr(pos_, end - pos_));
      pos_ = end;
    } else if (c == '(') {
      tok_.kind = Tok::LParen;
      tok_.text = "(";
      ++pos_;
    } else if (c == ')') {
      tok_.kind = Tok::RParen;
      tok_.text = ")";
      ++pos_;
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      std::string op(1, c);
      if (pos_ + 1 < src_.size() && (src_[pos_ + 1] == '=' || (c == '<' && src_[pos_ + 1] == '>')))
        op += src_[pos_ + 1];
      if (op == "!") fail("nieznany operator '!'");
      pos_ += op.size();
      tok_.kind = Tok::Op;
      tok_.text = op == "!=" ? "<>" : op;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      std::size_t end = pos_;
      while (end < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[end])) || src_[end] == '_' ||
                                   static_cast<unsigned char>(src_[end]) >= 0x80))
        ++end;
      const std::string word(src_.substr(pos_, end - pos_));
      pos_ = end;
      const std::string up = text::upperAscii(word);
      if (up == "AND" || up == "OR" || up == "NOT" || up == "IS" || up == "NULL" || up == "LIKE" || up == "TRUE" ||
          up == "FALSE" || up == "ESCAPE") {
        tok_.kind = Tok::Word;
        tok_.text = up;
      } else {
        tok_.kind = Tok::Field;
        tok_.text = word;
      }
    } else {
      fail("nieoczekiwany znak '" + text::left(src_.substr(pos_), 1) + "'");
    }
    prevAllowsSign_ = tok_.kind == Tok::Op || tok_.kind == Tok::LParen || tok_.kind == Tok::Word;
  }

  bool isWord(const char* w) const { return tok_.kind == Tok::Word && tok_.text == w; }

  // A chain "t1 OR t2 OR ..." (or AND) as one node holding its terms in order.
  template <class Term>
  std::unique_ptr<Node> parseChain(const char* word, Node::Kind kind, Term term) {
    auto first = term();
    if (!isWord(word)) return first;
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->terms.push_back(std::move(first));
    while (isWord(word)) {
      advance();
      n->terms.push_back(term());
    }
    return n;
  }

  std::unique_ptr<Node> parseOr() {
    return parseChain("OR", Node::Kind::Or, [this] { return parseAnd(); });
  }

  std::unique_ptr<Node> parseAnd() {
    return parseChain("AND", Node::Kind::And, [this] { return parseNot(); });
  }

  std::unique_ptr<Node> parseNot() {
    if (isWord("NOT")) {
      Deeper level(*this);
      advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Not;
      n->terms.push_back(parseNot());
      return n;
    }
    return parsePrimary();
  }

  std::unique_ptr<Node> parsePrimary() {
    if (tok_.kind == Tok::LParen) {
      Deeper level(*this);
      advance();
      auto n = parseOr();
      if (tok_.kind != Tok::RParen) fail("brak ')'");
      advance();
      return n;
    }
    Operand a = parseOperand();
    if (isWord("IS")) {
      advance();
      bool negate = false;
      if (isWord("NOT")) {
        negate = true;
        advance();
      }
      if (!isWord("NULL")) fail("po IS oczekiwano NULL");
      advance();
      if (a.field < 0) fail("IS NULL wymaga pola");
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::IsNull;
      n->a = std::move(a);
      n->negate = negate;
      return n;
    }
    bool notLike = false;
    if (isWord("NOT")) {
      advance();
      if (!isWord("LIKE")) fail("po NOT oczekiwano LIKE");
      notLike = true;
    }
    if (isWord("LIKE")) {
      advance();
      return makeLike(std::move(a), parseOperand(), notLike);
    }
    if (tok_.kind != Tok::Op) {
      // A lone operand is a condition by itself: a Boolean field or literal.
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Truth;
      n->a = std::move(a);
      return n;
    }
    const std::string op = tok_.text;
    advance();
    Operand b = parseOperand();
    return makeCompare(op, std::move(a), std::move(b));
  }

  std::unique_ptr<Node> makeLike(Operand a, Operand b, bool notLike) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Kind::Like;
    n->negate = notLike;
    n->caseInsensitive = ci_;
    if (isWord("ESCAPE")) {
      advance();
      const std::u32string e = tok_.kind == Tok::Text ? text::toUtf32(tok_.text) : std::u32string();
      if (e.size() != 1) fail("po ESCAPE oczekiwano jednego znaku w apostrofach");
      n->escape = e[0];
      advance();
    }
    if (b.field < 0) {
      bool badEscape = false;
      n->constantPattern = true;
      n->pattern = compilePattern(folded(b.constant.asString(), ci_),
                                  n->caseInsensitive ? text::upperChar(n->escape) : n->escape, &badEscape);
      if (badEscape) fail("znak ucieczki przed znakiem innym niż %, _ lub on sam");
    }
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
  }

  Operand parseOperand() {
    Operand o;
    switch (tok_.kind) {
      case Tok::Field: {
        const int f = findField(fields_, tok_.text);
        if (f < 0) {
          std::string msg = "Pole '" + shownToken() + "' nie istnieje";
          if (!file_.empty()) msg += " w zbiorze " + std::string(file_);
          throw Error(Error::Kind::FieldNotFound, std::string(file_), msg + ".");
        }
        o.field = f;
        break;
      }
      case Tok::Text:
        o.constant = Value(tok_.text);
        o.prefixStar = tok_.prefixStar;
        o.prefix = tok_.prefix;
        break;
      case Tok::Number: {
        const std::string& t = tok_.text;
        long long whole = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), whole);
        if (t.find('.') == std::string::npos && ec == std::errc() && end == t.data() + t.size()) {
          o.constant = Value(whole);
        } else {
          // A fraction, or a whole number beyond the 64-bit range: a floating-point number.
          auto x = text::parseNumber(t, '.');
          if (!x) fail("niepoprawna liczba " + shownToken());
          o.constant = Value(*x);
        }
        break;
      }
      case Tok::Word:
        if (tok_.text == "TRUE") o.constant = Value(true);
        else if (tok_.text == "FALSE") o.constant = Value(false);
        else if (tok_.text == "NULL") o.constant = Value();
        else fail("nieoczekiwane słowo " + tok_.text);
        break;
      default:
        fail(tok_.kind == Tok::End ? std::string("niepełne wyrażenie") : "nieoczekiwany tekst '" + shownToken() + "'");
    }
    advance();
    return o;
  }

  static Mode modeOf(FieldType t) {
    if (isTextType(t)) return Mode::Text;
    if (t == FieldType::Boolean) return Mode::Boolean;
    return Mode::Number;
  }

  static Mode modeOfConstant(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Integer:
      case Value::Kind::Float:
      case Value::Kind::Date: return Mode::Number;
      case Value::Kind::Boolean: return Mode::Boolean;
      default: return Mode::Text;
    }
  }

  // A constant compared with field `f`: read as the field's type.
  Value convert(const Value& c, const FieldDef& f) {
    if (c.isNull()) return c;
    if (isTextType(f.type)) return Value(c.asString());
    try {
      FieldDef wide = f;
      if (isIntegerType(wide.type)) wide.type = FieldType::Float;  // '1.5' against an integer compares as 1.5
      Value v = fieldValue(wide, c, file_);
      if (v.isNull()) return Value(0.0);  // '' against a number: the empty value
      if (f.type == FieldType::Date) return Value(static_cast<double>(v.asInteger()));
      return v;
    } catch (const Error&) {
      fail("wartość '" + text::left(c.asString(), 30) + "' nie pasuje do pola " + f.name);
    }
  }

  std::unique_ptr<Node> makeCompare(const std::string& op, Operand a, Operand b) {
    auto n = std::make_unique<Node>();
    n->caseInsensitive = ci_;
    if (op == "=") n->cmp = Cmp::Eq;
    else if (op == "<>") n->cmp = Cmp::Ne;
    else if (op == "<") n->cmp = Cmp::Lt;
    else if (op == "<=") n->cmp = Cmp::Le;
    else if (op == ">") n->cmp = Cmp::Gt;
    else if (op == ">=") n->cmp = Cmp::Ge;
    else fail("nieznany operator " + op);
    // Decide the mode from the field side(s).
    if (a.field >= 0 && b.field >= 0) {
      const Mode ma = modeOf(fields_[static_cast<std::size_t>(a.field)].type);
      const Mode mb = modeOf(fields_[static_cast<std::size_t>(b.field)].type);
      n->mode = ma == mb ? ma : Mode::Text;
    } else if (a.field >= 0 || b.field >= 0) {
      Operand& field = a.field >= 0 ? a : b;
      Operand& lit = a.field >= 0 ? b : a;
      const FieldDef& f = fields_[static_cast<std::size_t>(field.field)];
      n->mode = modeOf(f.type);
      if (n->mode == Mode::Text && lit.prefixStar && (n->cmp == Cmp::Eq || n->cmp == Cmp::Ne) && a.field >= 0) {
        n->kind = Node::Kind::Prefix;
        n->prefix = lit.prefix;
        n->a = std::move(a);
        n->negate = n->cmp == Cmp::Ne;
        return n;
      }
      lit.constant = convert(lit.constant, f);
    } else {
      const Mode ma = modeOfConstant(a.constant), mb = modeOfConstant(b.constant);
      n->mode = ma == mb ? ma : Mode::Text;
    }
    n->kind = Node::Kind::Compare;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
  }

  std::string_view src_;
  const std::vector<FieldDef>& fields_;
  bool ci_;
  std::string_view file_;
  std::size_t pos_ = 0;
  Token tok_;
  bool prevAllowsSign_ = true;
  int depth_ = 0;
};

Value operandValue(const Operand& o, const FieldSource& r) { return o.field >= 0 ? r.value(o.field) : o.constant; }

// The operand's value: a field's read into `field`, a literal's without a copy (it is compared once per record).
const Value& operand(const Operand& o, const FieldSource& r, Value& field) {
  if (o.field < 0) return o.constant;
  field = r.value(o.field);
  return field;
}

bool compareWith(Cmp cmp, int c) {
  switch (cmp) {
    case Cmp::Eq: return c == 0;
    case Cmp::Ne: return c != 0;
    case Cmp::Lt: return c < 0;
    case Cmp::Le: return c <= 0;
    case Cmp::Gt: return c > 0;
    case Cmp::Ge: return c >= 0;
  }
  return false;
}

// Recurses only into NOT and parenthesised terms, whose depth the parser limited.
bool evaluate(const Node& n, const FieldSource& r) {
  switch (n.kind) {
    case Node::Kind::And:
      for (const auto& t : n.terms)
        if (!evaluate(*t, r)) return false;
      return true;
    case Node::Kind::Or:
      for (const auto& t : n.terms)
        if (evaluate(*t, r)) return true;
      return false;
    case Node::Kind::Not: return !evaluate(*n.terms.front(), r);
    case Node::Kind::IsNull: return r.value(n.a.field).isNull() != n.negate;
    case Node::Kind::Truth: return operandValue(n.a, r).asBoolean();
    case Node::Kind::Prefix: {
      const Value v = r.value(n.a.field);
      const std::string_view s = v.kind() == Value::Kind::Text ? v.textView() : std::string_view{};
      const bool starts =
          n.caseInsensitive ? text::startsWithNoCase(s, n.prefix) : s.substr(0, n.prefix.size()) == n.prefix;
      return starts != n.negate;
    }
    case Node::Kind::Like: {
      const std::u32string value = folded(operandValue(n.a, r).asString(), n.caseInsensitive);
      if (n.constantPattern) return matchPattern(value, n.pattern) != n.negate;
      const char32_t escape = n.caseInsensitive ? text::upperChar(n.escape) : n.escape;
      const Pattern p = compilePattern(folded(operandValue(n.b, r).asString(), n.caseInsensitive), escape);
      return matchPattern(value, p) != n.negate;
    }
    case Node::Kind::Compare: {
      Value fa, fb;
      const Value& a = operand(n.a, r, fa);
      const Value& b = operand(n.b, r, fb);
      int c = 0;
      switch (n.mode) {
        case Mode::Number: {
          const double x = a.asFloat(), y = b.asFloat();
          c = x < y ? -1 : (x > y ? 1 : 0);
          break;
        }
        case Mode::Boolean: c = static_cast<int>(a.asBoolean()) - static_cast<int>(b.asBoolean()); break;
        case Mode::Text: {
          std::string ta, tb;
          const std::string_view sa =
              a.kind() == Value::Kind::Text ? a.textView() : std::string_view(ta = a.asString());
          const std::string_view sb =
              b.kind() == Value::Kind::Text ? b.textView() : std::string_view(tb = b.asString());
          c = n.caseInsensitive ? text::compareNoCase(sa, sb) : sa.compare(sb);
          break;
        }
      }
      return compareWith(n.cmp, c);
    }
  }
  return false;
}

// The text in single quotes with its quotes doubled, and `stars` more "*" before the closing quote.
std::string quoted(std::string_view text, std::size_t extraStars) {
  std::size_t stars = 0;
  while (stars < text.size() && text[text.size() - 1 - stars] == '*') ++stars;
  std::string out = "'";
  for (char c : text.substr(0, text.size() - stars)) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out.append(2 * stars + extraStars, '*');  // each "*" of the text doubled at the end
  out += '\'';
  return out;
}

}  // namespace

Filter Filter::compile(std::string_view expression, const std::vector<FieldDef>& fields, bool caseInsensitive,
                       std::string_view tableFile) {
  Filter f;
  std::string_view trimmed = expression;
  while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
  if (trimmed.empty()) return f;
  Parser p(expression, fields, caseInsensitive, tableFile);
  f.root_ = p.parse();
  return f;
}

bool Filter::matches(const FieldSource& record) const { return !root_ || evaluate(*root_, record); }

std::string quoteLiteral(std::string_view text) { return quoted(text, 0); }

std::string quotePrefix(std::string_view text) { return quoted(text, 1); }

std::string escapeLike(std::string_view text, char escape) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '%' || c == '_' || c == escape) out += escape;
    out += c;
  }
  return out;
}

std::string likeLiteral(std::string_view text, LikeMatch where) {
  std::string pattern = escapeLike(text, '\\');
  if (where == LikeMatch::Contains || where == LikeMatch::EndsWith) pattern.insert(0, "%");
  if (where == LikeMatch::Contains || where == LikeMatch::StartsWith) pattern += "%";
  return quoteLiteral(pattern) + " ESCAPE '\\'";
}

bool likeMatch(std::string_view value, std::string_view pattern, bool caseInsensitive, char32_t escape) {
  const char32_t e = caseInsensitive ? text::upperChar(escape) : escape;
  return matchPattern(folded(value, caseInsensitive), compilePattern(folded(pattern, caseInsensitive), e));
}

}  // namespace db
