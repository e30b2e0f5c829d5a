// The value of one field: null, a whole number, a floating-point number, a Boolean, a text or a date. Null is a
// value of its own, distinct from zero and from an empty text; the conversions never throw and read a null as
// the empty value of the asked type (an empty float counts as 0, an empty text is ""). Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "schema.h"
#include "text/dates.h"

namespace db {

class Value {
 public:
  enum class Kind : std::uint8_t { Null, Integer, Float, Boolean, Text, Date };

  Value() = default;
  Value(int v) : v_(static_cast<long long>(v)) {}
  Value(long v) : v_(static_cast<long long>(v)) {}
  Value(long long v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(bool v) : v_(v) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(const text::Date& d) : v_(DateSerial{text::toSerial(d)}) {}

  // A date given as its day count (day 0 = 1899-12-30).
  static Value fromDateSerial(long long serial) {
    Value v;
    v.v_ = DateSerial{serial};
    return v;
  }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  // Null: "". Integer: decimal digits. Float: up to 15 significant digits with "." ("1234.5"). Boolean:
  // "True"/"False". Date: "YYYY-MM-DD". The text does not depend on the locale; displayed texts come from the
  // dataset's display formats.
  std::string asString() const;
  // Null and an unreadable text: 0. Text: read as a number ("," or "."). Boolean: 1 or 0. Date: its day count.
  double asFloat() const;
  // As asFloat, rounded half away from zero.
  long long asInteger() const;
  // Null: false. Numbers: not zero. Text: "True", "T", "1", "Yes", "Y" (any case) are true.
  bool asBoolean() const;
  // Date: the day; Text "YYYY-MM-DD": that day; anything else: the zero day 1899-12-30.
  text::Date asDate() const;
  // The text of a Text value without copying it; empty for other kinds.
  std::string_view textView() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    return {};
  }

  // Same kind and value; Integer, Float and Date compare as numbers. Null equals only null.
  friend bool operator==(const Value& a, const Value& b);

 private:
  struct DateSerial {
    long long days;
    friend bool operator==(const DateSerial&, const DateSerial&) = default;
  };
  std::variant<std::monostate, long long, double, bool, std::string, DateSerial> v_;
};

// The value as a field of definition `f` keeps it: converted to the field's type, a text cut to the field's
// width (counted in characters), an empty text turned into null. A value that does not fit the type (a text
// that is no number, a number outside an int16, a day count outside 0001-01-01 .. 9999-12-31) raises
// Error(InvalidValue) naming the field and `tableFile`.
Value fieldValue(const FieldDef& f, const Value& v, std::string_view tableFile);

// For test failure messages.
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace db
