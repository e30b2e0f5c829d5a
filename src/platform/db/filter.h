// Filter expressions of tables and cached datasets, in the language the windows write them:
//
//   [DATAD] >= '2019-03-01' and [DATAD] <= '2019-03-31'      [DOWOD] = '10-03*'      K1NIP = '1234567890'
//   ([KSIEGN] = '1')      [Stanwn] <> '0' or [Stanma] <> '0'      [KONTO1] <> '' OR [KONTO2] <> ''
//   NOT [CHECKROZL]      [NRTRANS] IS NULL      [OPIS] LIKE '%czynsz%'
//
// Field names are bracketed or bare and matched without regard to case; literals are quoted texts ('' for a
// quote), numbers, True and False. Operators: = <> < <= > >=, IS [NOT] NULL, [NOT] LIKE (% any text, _ one
// character), AND, OR, NOT and parentheses. A literal is read as the type of the field it is compared with, so
// '0' against a float field is the number 0 and '1' against an integer field is 1. "=" and "<>" with a text
// literal ending in "*" test whether the field begins (or does not begin) with the text before the "*".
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

// A text as a filter literal: in single quotes, a quote inside doubled ("O'Neil" -> 'O''Neil'), so that a
// value typed by the user or read from the books cannot change the meaning of the filter it is put into.
std::string quoteLiteral(std::string_view text);

// SQL-style LIKE: "%" matches any text, "_" one character.
bool likeMatch(std::string_view value, std::string_view pattern, bool caseInsensitive);

}  // namespace db
