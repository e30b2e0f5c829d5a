// A value a report prints: nothing (null), a text or a number. Data sources give field values in this form and
// value handlers answer report variables with it. Numbers are printed through the text object's display mask
// ("# ### ##0.00"), texts as they stand, null as nothing.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace report {

class Value {
 public:
  Value() = default;
  Value(std::string text) : v_(std::move(text)) {}
  Value(std::string_view text) : v_(std::string(text)) {}
  Value(const char* text) : v_(std::string(text)) {}
  Value(double number) : v_(number) {}
  Value(int number) : v_(static_cast<double>(number)) {}
  Value(long long number) : v_(static_cast<double>(number)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }

  // The text of a text value; empty for a number or null.
  const std::string& text() const;
  // The number: a number as it is, a text read as a number ("12,5" or "12.5"), 0 for null or other texts.
  double number() const;

  // The value as printed without a display mask: a whole number without decimals, other numbers with up to
  // 15 significant digits and the decimal separator given; a text as it is; null as "".
  std::string display(char decimalSep = ',') const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, std::string, double> v_;
};

}  // namespace report
