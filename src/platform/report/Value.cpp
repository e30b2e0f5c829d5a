// Value of a report field or variable.
#include "report/Value.h"

#include "text/numfmt.h"

namespace report {

const std::string& Value::text() const {
  // The reference returned must outlive the call, so a number or null yields this one shared
  // static string.
  static const std::string empty;
  if (const auto* s = std::get_if<std::string>(&v_)) return *s;
  return empty;
}

double Value::number() const {
  if (const auto* d = std::get_if<double>(&v_)) return *d;
  if (const auto* s = std::get_if<std::string>(&v_)) return text::parseNumber(*s, ',').value_or(0.0);
  return 0.0;
}

std::string Value::display(char decimalSep) const {
  if (const auto* s = std::get_if<std::string>(&v_)) return *s;
  const auto* d = std::get_if<double>(&v_);
  // Texts have already returned, so a missing double here means null, printed as an empty string.
  if (!d) return {};
  return text::plainNumber(*d, decimalSep);
}

}  // namespace report
