// Conversions of field values. A typed number may use "," or "." as its decimal separator.
#include "value.h"

#include <cmath>
#include <ostream>

#include "error.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace db {

// Converts field values along two paths. The as... readers are lenient: a value with no sensible
// reading becomes a neutral one, such as 0, false or the date of serial 0. fieldValue() is the
// strict path: it picks a conversion by the field's type, turns null and empty text into null, and
// raises Error(InvalidValue) through invalid() for input the field cannot take. Its helpers use
// the lenient readers only on kinds or ranges they have already checked.
std::string Value::asString() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Integer: return std::to_string(std::get<long long>(v_));
    case Kind::Float: return text::plainNumber(std::get<double>(v_));
    case Kind::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case Kind::Text: return std::get<std::string>(v_);
    case Kind::Date: return text::isoText(text::fromSerial(std::get<DateSerial>(v_).days));
  }
  return {};
}

double Value::asFloat() const {
  switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return static_cast<double>(std::get<long long>(v_));
    case Kind::Float: return std::get<double>(v_);
    case Kind::Boolean: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Kind::Text: return text::parseNumber(std::get<std::string>(v_)).value_or(0.0);
    case Kind::Date: return static_cast<double>(std::get<DateSerial>(v_).days);
  }
  return 0.0;
}

// Text that parseInt refuses falls through to the default branch, which reads it with asFloat()
// and rounds; unreadable text thus ends as 0. Null and Boolean take the same branch, so true gives
// 1.
long long Value::asInteger() const {
  switch (kind()) {
    case Kind::Integer: return std::get<long long>(v_);
    case Kind::Date: return std::get<DateSerial>(v_).days;
    case Kind::Text:
      if (auto n = text::parseInt(std::get<std::string>(v_))) return *n;
      [[fallthrough]];
    default: {
      const double x = asFloat();
      // The bound lies just under the largest long long (about 9.22e18), so llround below cannot
      // overflow; infinities and NaN give 0 as well.
      if (!std::isfinite(x) || std::fabs(x) > 9.2e18) return 0;
      return std::llround(x);
    }
  }
}

bool Value::asBoolean() const {
  switch (kind()) {
    case Kind::Null: return false;
    case Kind::Integer: return std::get<long long>(v_) != 0;
    case Kind::Float: return std::get<double>(v_) != 0.0;
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Text: {
      const std::string u = text::upperAscii(std::get<std::string>(v_));
      return u == "TRUE" || u == "T" || u == "1" || u == "YES" || u == "Y";
    }
    case Kind::Date: return std::get<DateSerial>(v_).days != 0;
  }
  return false;
}

// Only dates and ISO text are read here. A number gives the date of serial 0, not the day it
// counts; dateField() is what turns day counts into dates.
text::Date Value::asDate() const {
  if (kind() == Kind::Date) return text::fromSerial(std::get<DateSerial>(v_).days);
  if (kind() == Kind::Text)
    if (auto d = text::parseIso(std::get<std::string>(v_))) return *d;
  return text::fromSerial(0);
}

// Integer, Float and Date compare by number across kinds, so integer 5 equals float 5.0 and the
// date of serial 5. Boolean is not among them: true does not equal integer 1, since different
// kinds otherwise compare unequal.
bool operator==(const Value& a, const Value& b) {
  using K = Value::Kind;
  const K ka = a.kind(), kb = b.kind();
  auto numeric = [](K k) { return k == K::Integer || k == K::Float || k == K::Date; };
  if (numeric(ka) && numeric(kb)) {
    // Doubles are used only when a Float takes part; two whole numbers compare as long long,
    // because a double cannot tell neighbouring values above 2^53 apart.
    if (ka == K::Float || kb == K::Float) return a.asFloat() == b.asFloat();
    return a.asInteger() == b.asInteger();
  }
  return a.v_ == b.v_;
}

namespace {

// A number typed or pasted in the program's own display form: the blanks (also the no-break blank) that group its
// digits ("1 000,50") dropped. A blank anywhere else is left for the number's reader to refuse.
std::string withoutDigitGroups(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  const auto digitAt = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The no-break blank takes two bytes in UTF-8, hence a width of 2; 0 means the byte at i
    // starts no blank.
    const std::size_t width = s[i] == ' ' ? 1 : s.compare(i, 2, "\xC2\xA0") == 0 ? 2 : 0;
    // A blank goes only between a digit already kept and a digit right after it: "1 000,50"
    // becomes "1000,50", while "1  000" keeps both blanks, as neither has digits on both sides.
    if (width > 0 && !out.empty() && out.back() >= '0' && out.back() <= '9' && digitAt(i + width)) {
      i += width - 1;
      continue;
    }
    out += s[i];
  }
  return out;
}

// Callers rely on this not returning: they dereference the parsed optional straight after the
// check that calls it.
[[noreturn]] void invalid(const FieldDef& f, const Value& v, std::string_view tableFile, const char* what) {
  std::string msg = "Wartość '" + v.asString() + "' " + what + " (pole " + f.name;
  if (!tableFile.empty()) msg += ", zbiór " + std::string(tableFile);
  msg += ").";
  throw Error(Error::Kind::InvalidValue, std::string(tableFile), msg);
}

// A whole number for an Int16, Int32 or AutoInc field: a text as typed (a fraction rounded), a float rounded,
// within the field's range.
Value integerField(const FieldDef& f, const Value& v, std::string_view tableFile) {
  using K = Value::Kind;
  long long n = 0;
  if (v.kind() == K::Text) {
    if (v.textView().empty()) return {};
    auto i = text::parseInt(v.textView());
    if (!i) {
      auto x = text::parseNumber(v.textView(), ',');
      if (!x) invalid(f, v, tableFile, "nie jest liczbą całkowitą");
      if (!std::isfinite(*x) || std::fabs(*x) > 9.2e18) invalid(f, v, tableFile, "jest poza zakresem pola");
      i = std::llround(*x);
    }
    n = *i;
  } else if (v.kind() == K::Float) {
    const double x = v.asFloat();
    if (!std::isfinite(x) || std::fabs(x) > 9.2e18) invalid(f, v, tableFile, "jest poza zakresem pola");
    n = std::llround(x);
  } else {
    n = v.asInteger();
  }
  const long long lo = f.type == FieldType::Int16 ? -32768 : -2147483648LL;
  const long long hi = f.type == FieldType::Int16 ? 32767 : 2147483647LL;
  // The range is tested after rounding: for an Int16 field 32767.4 becomes 32767 and passes, while
  // 32767.6 becomes 32768 and is refused.
  if (n < lo || n > hi) invalid(f, v, tableFile, "jest poza zakresem pola");
  return Value(n);
}

// Stricter than asBoolean() for text: an unknown word is an error here instead of false, and empty
// text is null. Numbers and dates still count as true when not zero.
Value booleanField(const FieldDef& f, const Value& v, std::string_view tableFile) {
  if (v.kind() == Value::Kind::Text) {
    const std::string u = text::upperAscii(v.textView());
    if (u.empty()) return {};
    if (u == "TRUE" || u == "T" || u == "1" || u == "YES" || u == "Y") return Value(true);
    if (u == "FALSE" || u == "F" || u == "0" || u == "NO" || u == "N") return Value(false);
    invalid(f, v, tableFile, "nie jest wartością logiczną");
  }
  return Value(v.asBoolean());
}

// A date from a date, a text (ISO or as displayed) or a day count.
Value dateField(const FieldDef& f, const Value& v, std::string_view tableFile) {
  using K = Value::Kind;
  if (v.kind() == K::Date) return v;
  if (v.kind() == K::Text) {
    if (v.textView().empty()) return {};
    auto d = text::parseIso(v.textView());
    if (!d) d = text::parseDisplay(v.textView(), true);
    if (!d) invalid(f, v, tableFile, "nie jest datą");
    return Value(*d);
  }
  if (v.kind() == K::Integer || v.kind() == K::Float) {
    // A day count: only one of a calendar day from 0001-01-01 to 9999-12-31.
    const double x = v.asFloat();
    if (!std::isfinite(x) || x < static_cast<double>(text::MinSerial) || x > static_cast<double>(text::MaxSerial))
      invalid(f, v, tableFile, "jest poza zakresem dat");
    // A fractional day count is rounded to the nearest day by asInteger(), so 10.6 is stored as
    // day 11.
    return Value::fromDateSerial(v.asInteger());
  }
  invalid(f, v, tableFile, "nie jest datą");
}

}  // namespace

Value fieldValue(const FieldDef& f, const Value& v, std::string_view tableFile) {
  if (v.isNull()) return {};
  switch (f.type) {
    case FieldType::String: {
      std::string s = v.asString();
      if (f.size > 0 && s.size() > static_cast<std::size_t>(f.size))
        s = text::left(s, static_cast<std::size_t>(f.size));
      // Empty text is stored as null, so a text field has a single empty state; TableWriter's
      // check for repeated empty keys counts on null meaning empty.
      if (s.empty()) return {};
      return Value(std::move(s));
    }
    case FieldType::Memo: {
      std::string s = v.asString();
      if (s.empty()) return {};
      return Value(std::move(s));
    }
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::AutoInc: return integerField(f, v, tableFile);
    case FieldType::Float: {
      if (v.kind() == Value::Kind::Text) {
        if (v.textView().empty()) return {};
        auto x = text::parseNumber(withoutDigitGroups(v.textView()), ',');
        if (!x) invalid(f, v, tableFile, "nie jest liczbą");
        return Value(*x);
      }
      return Value(v.asFloat());
    }
    case FieldType::Boolean: return booleanField(f, v, tableFile);
    case FieldType::Date: return dateField(f, v, tableFile);
  }
  return v;
}

// The quotes and the "date" prefix keep kinds apart in the output: text "5" prints with quotes,
// integer 5 without, and the text "null" differs from a null value.
std::ostream& operator<<(std::ostream& os, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: return os << "null";
    case Value::Kind::Text: return os << '"' << v.asString() << '"';
    case Value::Kind::Date: return os << "date " << v.asString();
    default: return os << v.asString();
  }
}

}  // namespace db
