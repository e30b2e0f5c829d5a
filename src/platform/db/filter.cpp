// Filter expressions: a tokenizer, a recursive-descent parser into a small tree, and its evaluation.
#include "filter.h"

#include <cctype>

#include "error.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace db {

namespace {

enum class Tok { End, Field, Text, Number, Op, LParen, RParen, Word };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // field name, literal text, operator, or upper-cased word
};

enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };

// How two operands are compared, decided when the filter is read.
enum class Mode { Text, Number, Boolean };

struct Operand {
  int field = -1;  // -1: a constant
  Value constant;
};

}  // namespace

struct Filter::Node {
  enum class Kind { And, Or, Not, Compare, Prefix, Like, IsNull, Truth } kind;
  std::unique_ptr<Node> left, right;
  Operand a, b;
  Cmp cmp = Cmp::Eq;
  Mode mode = Mode::Text;
  bool negate = false;       // Prefix: "<>"; Like: NOT LIKE; IsNull: IS NOT NULL
  bool caseInsensitive = false;
  std::string prefix;        // Prefix: the text before "*"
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
    if (tok_.kind != Tok::End) fail("nieoczekiwany tekst '" + tok_.text + "'");
    return n;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    std::string msg = "Błąd w wyrażeniu filtru \"" + std::string(src_) + "\": " + what;
    if (!file_.empty()) msg += " (zbiór " + std::string(file_) + ")";
    throw Error(Error::Kind::Syntax, std::string(file_), msg + ".");
  }

  void advance() {
    while (pos_ < src_.size() && std::isspace(static_cast<unsigned char>(src_[pos_]))) ++pos_;
    tok_ = Token{};
    if (pos_ >= src_.size()) return;
    const char c = src_[pos_];
    if (c == '[') {
      const auto end = src_.find(']', pos_);
      if (end == std::string_view::npos) fail("brak ']'");
      tok_ = {Tok::Field, std::string(src_.substr(pos_ + 1, end - pos_ - 1))};
      pos_ = end + 1;
    } else if (c == '\'') {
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
      tok_ = {Tok::Text, std::move(s)};
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '-' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])) &&
                prevAllowsSign_)) {
      std::size_t end = pos_ + 1;
      while (end < src_.size() && (std::isdigit(static_cast<unsigned char>(src_[end])) || src_[end] == '.')) ++end;
      tok_ = {Tok::Number, std::string(src_.substr(pos_, end - pos_))};
      pos_ = end;
    } else if (c == '(') {
      tok_ = {Tok::LParen, "("};
      ++pos_;
    } else if (c == ')') {
      tok_ = {Tok::RParen, ")"};
      ++pos_;
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      std::string op(1, c);
      if (pos_ + 1 < src_.size() && (src_[pos_ + 1] == '=' || (c == '<' && src_[pos_ + 1] == '>'))) op += src_[pos_ + 1];
      if (op == "!") fail("nieznany operator '!'");
      pos_ += op.size();
      tok_ = {Tok::Op, op == "!=" ? "<>" : op};
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      std::size_t end = pos_;
      while (end < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[end])) || src_[end] == '_' ||
                                   static_cast<unsigned char>(src_[end]) >= 0x80))
        ++end;
      const std::string word(src_.substr(pos_, end - pos_));
      pos_ = end;
      const std::string up = text::upperAscii(word);
      if (up == "AND" || up == "OR" || up == "NOT" || up == "IS" || up == "NULL" || up == "LIKE" || up == "TRUE" ||
          up == "FALSE")
        tok_ = {Tok::Word, up};
      else
        tok_ = {Tok::Field, word};
    } else {
      fail(std::string("nieoczekiwany znak '") + c + "'");
    }
    prevAllowsSign_ = tok_.kind == Tok::Op || tok_.kind == Tok::LParen || tok_.kind == Tok::Word;
  }

  bool isWord(const char* w) const { return tok_.kind == Tok::Word && tok_.text == w; }

  std::unique_ptr<Node> parseOr() {
    auto left = parseAnd();
    while (isWord("OR")) {
      advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Or;
      n->left = std::move(left);
      n->right = parseAnd();
      left = std::move(n);
    }
    return left;
  }

  std::unique_ptr<Node> parseAnd() {
    auto left = parseNot();
    while (isWord("AND")) {
      advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::And;
      n->left = std::move(left);
      n->right = parseNot();
      left = std::move(n);
    }
    return left;
  }

  std::unique_ptr<Node> parseNot() {
    if (isWord("NOT")) {
      advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Not;
      n->left = parseNot();
      return n;
    }
    return parsePrimary();
  }

  std::unique_ptr<Node> parsePrimary() {
    if (tok_.kind == Tok::LParen) {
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
      Operand b = parseOperand();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Like;
      n->a = std::move(a);
      n->b = std::move(b);
      n->negate = notLike;
      n->caseInsensitive = ci_;
      return n;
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

  Operand parseOperand() {
    Operand o;
    switch (tok_.kind) {
      case Tok::Field: {
        const int f = findField(fields_, tok_.text);
        if (f < 0) {
          std::string msg = "Pole '" + tok_.text + "' nie istnieje";
          if (!file_.empty()) msg += " w zbiorze " + std::string(file_);
          throw Error(Error::Kind::FieldNotFound, std::string(file_), msg + ".");
        }
        o.field = f;
        break;
      }
      case Tok::Text: o.constant = Value(tok_.text); break;
      case Tok::Number: {
        auto x = text::parseNumber(tok_.text, '.');
        if (!x) fail("niepoprawna liczba " + tok_.text);
        if (tok_.text.find('.') == std::string::npos)
          o.constant = Value(static_cast<long long>(*x));
        else
          o.constant = Value(*x);
        break;
      }
      case Tok::Word:
        if (tok_.text == "TRUE") o.constant = Value(true);
        else if (tok_.text == "FALSE") o.constant = Value(false);
        else if (tok_.text == "NULL") o.constant = Value();
        else fail("nieoczekiwane słowo " + tok_.text);
        break;
      default: fail(tok_.kind == Tok::End ? std::string("niepełne wyrażenie") : "nieoczekiwany tekst '" + tok_.text + "'");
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
      fail("wartość '" + c.asString() + "' nie pasuje do pola " + f.name);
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
      if (n->mode == Mode::Text && lit.constant.kind() == Value::Kind::Text && (n->cmp == Cmp::Eq || n->cmp == Cmp::Ne) &&
          a.field >= 0) {
        const std::string s = lit.constant.asString();
        if (!s.empty() && s.back() == '*') {
          n->kind = Node::Kind::Prefix;
          n->a = std::move(a);
          n->prefix = s.substr(0, s.size() - 1);
          n->negate = n->cmp == Cmp::Ne;
          return n;
        }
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

bool evaluate(const Node& n, const FieldSource& r) {
  switch (n.kind) {
    case Node::Kind::And: return evaluate(*n.left, r) && evaluate(*n.right, r);
    case Node::Kind::Or: return evaluate(*n.left, r) || evaluate(*n.right, r);
    case Node::Kind::Not: return !evaluate(*n.left, r);
    case Node::Kind::IsNull: return r.value(n.a.field).isNull() != n.negate;
    case Node::Kind::Truth: return operandValue(n.a, r).asBoolean();
    case Node::Kind::Prefix: {
      const Value v = r.value(n.a.field);
      const std::string_view s = v.kind() == Value::Kind::Text ? v.textView() : std::string_view{};
      const bool starts = n.caseInsensitive ? text::startsWithNoCase(s, n.prefix) : s.substr(0, n.prefix.size()) == n.prefix;
      return starts != n.negate;
    }
    case Node::Kind::Like: {
      Value fa, fb;  // a field's value; a literal is read where it stands
      const Value& a = operand(n.a, r, fa);
      const Value& b = operand(n.b, r, fb);
      const std::string sa = a.asString(), sb = b.asString();
      return likeMatch(sa, sb, n.caseInsensitive) != n.negate;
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
          const std::string_view sa = a.kind() == Value::Kind::Text ? a.textView() : std::string_view(ta = a.asString());
          const std::string_view sb = b.kind() == Value::Kind::Text ? b.textView() : std::string_view(tb = b.asString());
          c = n.caseInsensitive ? text::compareNoCase(sa, sb) : sa.compare(sb);
          break;
        }
      }
      return compareWith(n.cmp, c);
    }
  }
  return false;
}

bool likeFrom(const std::u32string& v, std::size_t i, const std::u32string& p, std::size_t j) {
  while (j < p.size()) {
    if (p[j] == U'%') {
      while (j < p.size() && p[j] == U'%') ++j;
      if (j == p.size()) return true;
      for (std::size_t k = i; k <= v.size(); ++k)
        if (likeFrom(v, k, p, j)) return true;
      return false;
    }
    if (i >= v.size()) return false;
    if (p[j] != U'_' && p[j] != v[i]) return false;
    ++i;
    ++j;
  }
  return i == v.size();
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

std::string quoteLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

bool likeMatch(std::string_view value, std::string_view pattern, bool caseInsensitive) {
  std::u32string v = text::toUtf32(value), p = text::toUtf32(pattern);
  if (caseInsensitive) {
    for (auto& c : v) c = text::upperChar(c);
    for (auto& c : p) c = text::upperChar(c);
  }
  return likeFrom(v, 0, p, 0);
}

}  // namespace db
