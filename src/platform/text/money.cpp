// Money and the amount helpers beside it.
#include "money.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/encoding.h"
#include "text/numfmt.h"

namespace {

// RoundAmount's rule: x rounded to a multiple of 10^n, the multiple as a whole number (a double).
double roundedMultiple(int n, double x) {
  const double p = std::pow(10.0, n);
  const double q = x >= 0 ? (x + p / 2) / p : (x - p / 2) / p;
  if (!std::isfinite(q)) return std::numeric_limits<double>::quiet_NaN();
  // q rounded to five decimals, then cut toward zero: its whole part, one further from zero when its fraction
  // rounds up to 1.00000 (above 0.999995: no double holds 0.999995 itself, so there is no tie). The fraction is
  // exact in binary, so this is the same whole number as writing q with five decimals and cutting the text at
  // the point, without going through text (whose decimal point the system locale may change).
  double k = std::trunc(q);
  if (std::fabs(q - k) > 0.999995) k += q < 0 ? -1 : 1;
  return k;
}

// Below this size RoundAmount's rule decides the grosz; from it on the double holds no part of a grosz that the
// rule could see, and adding half a grosz before dividing would lose the last one: the double's own shortest
// decimal text is rounded instead.
constexpr double LargeAmount = 1e12;

// Whole grosze of a large finite x: its shortest decimal text that reads back as x, rounded at the second decimal,
// halves away from zero. The caller keeps x inside the 64-bit range of grosze.
long long largeAmountGrosze(double x) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed);
  const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t point = s.find('.');
  long long whole = 0;
  std::from_chars(s.data(), s.data() + (point == std::string_view::npos ? s.size() : point), whole);
  long long grosze = whole * 100;
  if (point != std::string_view::npos) {
    const std::string_view fraction = s.substr(point + 1);
    const auto digit = [&fraction](std::size_t i) { return i < fraction.size() ? fraction[i] - '0' : 0; };
    grosze += digit(0) * 10 + digit(1);
    if (digit(2) >= 5) ++grosze;
  }
  return x < 0 ? -grosze : grosze;
}

}  // namespace

Money Money::ofAmount(double x) {
  if (!std::isfinite(x)) return Money();
  // The 64-bit range of grosze, kept inside by the largest double below it.
  constexpr double End = 92'233'720'368'547'758.0;
  if (x >= End) return Money(std::numeric_limits<long long>::max());
  if (x <= -End) return Money(std::numeric_limits<long long>::min() + 1);
  if (std::fabs(x) >= LargeAmount) return Money(largeAmountGrosze(x));
  return Money(static_cast<long long>(roundedMultiple(-2, x)));
}

std::optional<Money> Money::parse(std::string_view textIn) {
  const text::AmountRead r = text::readAmount(textIn);
  if (!r.ok()) return std::nullopt;
  return Money(r.grosze);
}

namespace {

// The digits of |grosze| / 100 and the two decimals: the magnitude as unsigned, so that the 64-bit minimum has
// one too.
struct Digits {
  bool negative = false;
  std::string whole;
  char fraction[2] = {'0', '0'};
};

Digits digitsOf(long long grosze) {
  Digits d;
  d.negative = grosze < 0;
  const unsigned long long a =
      d.negative ? 0ULL - static_cast<unsigned long long>(grosze) : static_cast<unsigned long long>(grosze);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, a / 100);
  d.whole.assign(buf, r.ptr);
  d.fraction[0] = static_cast<char>('0' + (a % 100) / 10);
  d.fraction[1] = static_cast<char>('0' + a % 10);
  return d;
}

}  // namespace

std::string Money::text() const {
  const Digits d = digitsOf(grosze_);
  std::string out;
  if (d.negative) out += '-';
  for (std::size_t i = 0; i < d.whole.size(); ++i) {
    if (i > 0 && (d.whole.size() - i) % 3 == 0) out += ' ';
    out += d.whole[i];
  }
  out += ',';
  out.append(d.fraction, 2);
  return out;
}

std::string Money::plainText() const {
  const Digits d = digitsOf(grosze_);
  std::string out = d.negative ? "-" : "";
  out += d.whole;
  out += '.';
  out.append(d.fraction, 2);
  return out;
}

void Money::appendXmlText(std::string& out) const {
  const Digits d = digitsOf(grosze_);
  if (d.negative) out += '-';
  out += d.whole;
  if (d.fraction[1] != '0') {
    out += '.';
    out.append(d.fraction, 2);
  } else if (d.fraction[0] != '0') {
    out += '.';
    out += d.fraction[0];
  }
}

std::string Money::xmlText() const {
  std::string out;
  appendXmlText(out);
  return out;
}

double RoundAmount(int n, double x) {
  if (!std::isfinite(x)) return x;
  // At the grosz, amounts too large for the rule's half-grosz step are rounded as Money rounds them.
  if (n == -2 && std::fabs(x) >= LargeAmount) return Money::ofAmount(x).amount();
  const double k = roundedMultiple(n, x);
  if (std::isnan(k)) return x;
  if (k == 0) return 0.0;
  return n < 0 ? k / std::pow(10.0, -n) : k * std::pow(10.0, n);
}

std::string IntToFixed(long long n, int width) { return text::strInt(n, width); }

std::string FloatToFixed(int width, int decimals, double x) { return text::strFixed(x, width, decimals); }

std::string FormatAmountGrouped(double x) {
  const std::string s = text::strFixed(x, 15, 2);
  if (!(x >= -99999999.99 && x <= 999999999.99) || s.size() != 15) return s;
  // s has its decimal point at position 13 (counted from 1).
  return " " + s.substr(3, 3) + " " + s.substr(6, 3) + " " + s.substr(9, 3) + "," + s.substr(13, 2);
}

std::string CommaToDot(std::string_view textIn) {
  std::string s(textIn);
  if (auto p = s.find(','); p != std::string::npos) s[p] = '.';
  return s;
}

std::string DropChars(std::string_view textIn, std::string_view c1, std::string_view c2, std::string_view c3) {
  // Characters of one byte dropped from valid UTF-8 (the usual case, and a million descriptions in an audit
  // file): a byte below 0x80 never lies inside a longer sequence, so the bytes are filtered as they stand.
  const auto asciiOrNone = [](std::string_view d) { return d.empty() || static_cast<unsigned char>(d[0]) < 0x80; };
  if (asciiOrNone(c1) && asciiOrNone(c2) && asciiOrNone(c3) && text::isValidUtf8(textIn)) {
    const auto dropped = [](std::string_view d, char c) { return !d.empty() && d[0] == c; };
    std::string out;
    out.reserve(textIn.size());
    for (char c : textIn)
      if (!dropped(c1, c) && !dropped(c2, c) && !dropped(c3, c)) out += c;
    return out;
  }
  const std::u32string drop1 = text::toUtf32(c1), drop2 = text::toUtf32(c2), drop3 = text::toUtf32(c3);
  auto dropped = [](const std::u32string& d, char32_t c) { return !d.empty() && d[0] == c; };
  std::u32string out;
  for (char32_t c : text::toUtf32(textIn))
    if (!dropped(drop1, c) && !dropped(drop2, c) && !dropped(drop3, c)) out += c;
  return text::toUtf8(out);
}
