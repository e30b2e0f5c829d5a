// Filter expressions of tables and cached datasets, in the language the windows write them:
//
//   [DATAD] >= '2019-03-01' and [DATAD] <= '2019-03-31'      [DOWOD] = '10-03*'      K1NIP = '1234567890'
//   ([KSIEGN] = '1')      [Stanwn] <> '0' or [Stanma] <> '0'      [KONTO1] <> '' OR [KONTO2] <> ''
//   NOT [CHECKROZL]      [NRTRANS] IS NULL      [OPIS] LIKE '%czynsz%'
//
// Field names are bracketed or bare and matched without regard to case; literals are quoted texts ('' for a
// quote), numbers, True and False. Operators: = <> < <= > >=, IS [NOT] NULL, [NOT] LIKE (% any text, _ one
// character; "LIKE 'pattern' ESCAPE 'c'" makes c%, c_ and cc stand for "%", "_" and c themselves), AND, OR,
// NOT and parentheses. A literal is read as the type of the field it is compared with, so '0' against a float
// field is the number 0 and '1' against an integer field is 1. "=" and "<>" with a text literal ending in one
// "*" test whether the field begins (or does not begin) with the text before the "*". A doubled "*" at the end
// of a literal stands for one "*" character ('5**' is the text "5*", '5***' the prefix "5*"), so that every
// text can be written as a literal (quoteLiteral). Integer literals beyond the 64-bit range are read as
// floating-point numbers.
//
// A filter is read and evaluated without recursion deeper than its nesting: parentheses and NOT may be nested
// at most 200 deep (a deeper filter is refused), while chains of AND and OR may be of any length. LIKE takes
// time proportional to the value's length times the pattern's, never more. Every filter that cannot be read
// gives Error(Syntax) naming the filter (its first 100 characters) and the position (from 1) where reading
// stopped.
// A null field compares as the empty value of its type (an empty text, 0, False), which is how an empty field
// is stored; only IS NULL tells it apart. Texts compare by their bytes (case-sensitive) unless the filter is
// compiled case-insensitive, which compares Polish letters without regard to case as well.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schema.h"
#include "value.h"

namespace db {

// The fields of one record, as a filter reads them.
class FieldSource {
 public:
  virtual ~FieldSource() = default;
  virtual Value value(int field) const = 0;
};

class Filter {
 public:
  // A filter that every record passes.
  Filter() = default;

  // Reads `expression` over `fields`. Error(Syntax) names `tableFile` and tells what could not be read; an
  // unknown field gives Error(FieldNotFound).
  static Filter compile(std::string_view expression, const std::vector<FieldDef>& fields, bool caseInsensitive,
                        std::string_view tableFile);

  bool empty() const { return root_ == nullptr; }
  bool matches(const FieldSource& record) const;

  struct Node;

 private:
  std::shared_ptr<const Node> root_;
};

// A text as a filter literal that stands for exactly that text: in single quotes, a quote inside doubled
// ("O'Neil" -> 'O''Neil'), a "*" at the end doubled ("5*" -> '5**'), so that a value typed by the user or read
// from the books cannot change the meaning of the filter it is put into ("[SYMBOL] = " + quoteLiteral("*")
// selects the symbol "*", not every row).
std::string quoteLiteral(std::string_view text);

// The literal of a prefix test: "[DOWOD] = " + quotePrefix("10-03") selects the numbers that begin with
// "10-03"; "<>" selects the others. The text itself is taken literally, as by quoteLiteral.
std::string quotePrefix(std::string_view text);

// The text with "%", "_" and `escape` each preceded by `escape`: a LIKE pattern, of a filter or of an SQL query
// with the same ESCAPE character, that matches exactly that text.
std::string escapeLike(std::string_view text, char escape = '\\');

// Where a typed text must stand in the values a LIKE filter selects.
enum class LikeMatch { Contains, StartsWith, EndsWith, Whole };

// The pattern and ESCAPE clause that select the values holding the typed text literally - "%", "_", "*", "'"
// and "\" in it stand for themselves: "[OPIS] LIKE " + likeLiteral("50%") is [OPIS] LIKE '%50\%%' ESCAPE '\'.
// The way every search box puts what the user typed into a filter.
std::string likeLiteral(std::string_view text, LikeMatch where = LikeMatch::Contains);

// SQL-style LIKE: "%" matches any text, "_" one character; a non-zero `escape` character makes the character
// after it stand for itself.
bool likeMatch(std::string_view value, std::string_view pattern, bool caseInsensitive, char32_t escape = 0);

}  // namespace db
