// Numbers of the tests' own texts (tool output, SQL results, expected figures) read and written in the C
// notation whatever the locale: the suite runs under the users' Polish locale, where strtod and printf would take
// and give a decimal comma.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace testnum {

// The number at the start of `text` (blanks and a '+' skipped), as strtod reads it under the C locale; 0 when
// there is none.
inline double plainDouble(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0.0;
  if (text[i] == '+') ++i;
  double x = 0.0;
  std::from_chars(text.data() + i, text.data() + text.size(), x);
  return x;
}

// `x` with `decimals` digits after a full stop ("%.2f" of the C locale).
inline std::string fixedText(double x, int decimals) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

// `x` with `digits` significant digits ("%.15g", "%.17g" of the C locale).
inline std::string generalText(double x, int digits) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
  return std::string(buf, r.ptr);
}

}  // namespace testnum
