// Fixed-width and masked number formatting.
#include "numfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "strings.h"

namespace text {

namespace {

// Writes doubles and integers as text, by width and decimals or by a mask, and reads typed numbers
// back. Fixed-decimal and sectioned-mask output share one rounding step on decimal digits, so both
// round a half the same way. For a mask, the C form is tried first; one beyond the limits falls
// back to plain number text, and any other mask is read as sections split by semicolons. Doubles
// are converted by to_chars and from_chars, so the process locale has no say.
std::string nonFinite(double x) {
  if (std::isnan(x)) return "Nan";
  return x > 0 ? "+Inf" : "-Inf";
}

// The width is a minimum counted in bytes: longer text is returned whole, and a zero or negative
// width adds nothing.
std::string padLeft(std::string s, int width) {
  if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// Digits of |x| rounded half away from zero to `decimals` places: the integer part and the fraction part.
// printf rounds the exact binary value; a value such as 1.005 (stored as 1.00499999...) would then give 1.00.
// Rounding the shortest decimal that reads back as the same double instead rounds the decimal the user typed.
void roundedDigits(double x, int decimals, std::string& intPart, std::string& fracPart) {
  // x must be finite, which the callers see to first: the text of an infinity has no "e" to split
  // at. The shortest scientific form of a double is well under 64 characters, so the buffer cannot
  // run out.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  const std::string sci(buf, res.ptr);  // d[.ddd]e[+-]xx
  const std::size_t e = sci.find('e');
  std::string mant;
  for (std::size_t k = 0; k < e; ++k)
    if (sci[k] != '.') mant += sci[k];
  // The exponent "e+dd" or "e-dd".
  int exp10 = 0;
  std::from_chars(sci.data() + e + 2, sci.data() + sci.size(), exp10);
  if (sci[e + 1] == '-') exp10 = -exp10;
  // `point` counts the digits before the decimal point. 1.005 is "1.005e+00", so the digits are
  // "1005" and point is 1; at two decimals "100" is kept, the next digit 5 rounds it to "101", and
  // the result is "1" and "01".
  int point = exp10 + 1;
  std::string digits = mant;
  // A value below 0.1 needs its leading zeros written out: 0.05 is "5e-02", giving point -1, which
  // becomes the digits "05" with point 0.
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  // The zeros guarantee that a digit exists at the rounding place, which is read below without a
  // check: 2 at two decimals becomes "2000".
  if (static_cast<int>(digits.size()) < point + decimals + 1)
    digits.append(static_cast<std::size_t>(point + decimals + 1) - digits.size(), '0');
  // Keep point+decimals digits, round on the next one.
  std::string kept = digits.substr(0, static_cast<std::size_t>(point + decimals));
  const bool roundUp = digits[static_cast<std::size_t>(point + decimals)] >= '5';
  if (roundUp) {
    // The carry turns trailing nines to zeros and raises the digit before them. When none is left,
    // a new leading 1 moves the point: 9.995 at two decimals goes from "999" to "1000" with point
    // 2, so 10.00. `kept` may also be empty, as for 0.6 at no decimals, and then becomes "1".
    int k = static_cast<int>(kept.size()) - 1;
    while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
    if (k >= 0) ++kept[static_cast<std::size_t>(k)];
    else {
      kept.insert(0, "1");
      ++point;
    }
  }
  intPart = kept.substr(0, static_cast<std::size_t>(point));
  fracPart = kept.substr(static_cast<std::size_t>(point));
  // Leading zeros go, and an empty or all-zero integer part becomes a single "0", the form
  // formatFloat tests for.
  std::size_t nz = intPart.find_first_not_of('0');
  intPart = (nz == std::string::npos) ? "0" : intPart.substr(nz);
}

bool allZero(const std::string& a, const std::string& b) {
  return a.find_first_not_of('0') == std::string::npos && b.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::vector<std::string_view> splitMaskSections(std::string_view mask) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  // The loop runs one step past the end to close the last section. Even an empty mask therefore
  // gives one section, which formatFloat takes without checking, and empty sections keep their
  // place in the order. The views point into `mask`, which must outlive them.
  for (std::size_t i = 0; i <= mask.size(); ++i) {
    if (i == mask.size() || mask[i] == ';') {
      sections.push_back(mask.substr(start, i - start));
      start = i + 1;
    }
  }
  return sections;
}

MaskSection readMaskSection(std::string_view m) {
  MaskSection s;
  const std::size_t first = m.find_first_of("#0");
  const std::size_t last = m.find_last_of("#0");
  // Without a placeholder the whole section is literal text.
  if (first == std::string_view::npos) {
    s.prefix = std::string(m);
    return s;
  }
  s.hasDigits = true;
  s.prefix = std::string(m.substr(0, first));
  s.suffix = std::string(m.substr(last + 1));
  bool afterPoint = false;
  // Between the first and last placeholder only "0", "#", the point, blanks and commas have an
  // effect; other characters there are dropped. "# ##0.0#" gives grouping, at least one integer
  // digit, and one to two decimals.
  for (std::size_t i = first; i <= last; ++i) {
    const char c = m[i];
    if (c == '.') {
      afterPoint = s.hasPoint = true;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++s.fracMax;
        // The minimum reaches to the last "0" of the fraction, so "0.#0" demands two decimals even
        // though its first place is optional.
        if (c == '0') s.fracMin = s.fracMax;
      } else if (c == '0') {
        ++s.intMin;
      }
    } else if (!afterPoint && (c == ' ' || c == ',')) {
      // A comma only switches grouping on; formatFloat separates the groups with a blank either
      // way.
      s.grouped = true;
    }
  }
  return s;
}

std::string strFixed(double x, int width, int decimals) {
  width = std::min(width, MaxFormatWidth);
  if (!std::isfinite(x)) return padLeft(nonFinite(x), width);
  decimals = std::clamp(decimals, 0, MaxFormatDecimals);
  std::string ip, fp;
  roundedDigits(x, decimals, ip, fp);
  // The digits come from |x|, so the sign is added here, and only when a nonzero digit is left to
  // carry it.
  std::string s = (std::signbit(x) && !allZero(ip, fp)) ? "-" : "";
  s += ip;
  if (decimals > 0) s += "." + fp;
  return padLeft(s, width);
}

std::string strInt(long long n, int width) { return padLeft(std::to_string(n), width); }

std::string formatFloat(std::string_view mask, double x, char decimalSep) {
  if (!std::isfinite(x)) return nonFinite(x);
  const std::vector<std::string_view> sections = splitMaskSections(mask);
  std::string_view chosen = sections[0];
  bool printSign = true;
  // A negative value takes the second section, whose own text marks the sign: -1.5 in
  // "0.00;(0.00)" is "(1.50)". An empty second section falls back to the first with a minus.
  if (x < 0 && sections.size() >= 2 && !sections[1].empty()) {
    chosen = sections[1];
    printSign = false;
  }
  MaskSection sec = readMaskSection(chosen);
  std::string ip, fp;
  roundedDigits(x, sec.fracMax, ip, fp);
  // Zero is judged after rounding in the chosen section, so -0.001 under two decimals also takes
  // the third section. The digits are then made again, as that section may have another number of
  // decimals.
  if (x == 0 || allZero(ip, fp)) {
    if (sections.size() >= 3 && !sections[2].empty()) {
      sec = readMaskSection(sections[2]);
      roundedDigits(0.0, sec.fracMax, ip, fp);
    }
  }
  const bool negative = std::signbit(x) && !allZero(ip, fp);
  // Integer digits: drop a lone "0" unless the mask asks for one, pad with zeros to intMin.
  if (ip == "0" && sec.intMin == 0) ip.clear();
  // Padding comes before grouping, so the added zeros are grouped too: 7 in "0 000" becomes "0007"
  // and then "0 007".
  if (static_cast<int>(ip.size()) < sec.intMin) ip.insert(0, static_cast<std::size_t>(sec.intMin) - ip.size(), '0');
  if (sec.grouped && ip.size() > 3) {
    std::string g;
    for (std::size_t i = 0; i < ip.size(); ++i) {
      if (i != 0 && (ip.size() - i) % 3 == 0) g += ' ';  // a blank before every third digit from the right
      g += ip[i];
    }
    ip = g;
  }
  // Fraction: trim optional trailing zeros down to fracMin.
  while (static_cast<int>(fp.size()) > sec.fracMin && !fp.empty() && fp.back() == '0') fp.pop_back();
  std::string out = sec.prefix;
  // The minus stands after the prefix, next to the digits: -5 in "EUR 0.00" is "EUR -5.00".
  if (negative && printSign) out += '-';
  out += ip;
  // The separator goes with the fraction: 3 in "0.##" is "3", without a trailing point.
  if (!fp.empty()) {
    out += decimalSep;
    out += fp;
  }
  out += sec.suffix;
  return out;
}

std::string plainNumber(double x, char decimalSep) {
  if (!std::isfinite(x)) return nonFinite(x);
  char buf[40];
  // As "%.15g" writes it in the C locale, whatever the process locale is.
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  // A negative zero would otherwise show its sign.
  if (s == "-0") return "0";
  for (char& c : s)
    if (c == '.') c = decimalSep;
  return s;
}

std::string formatFixedWidth(double x, int width, int decimals) { return strFixed(x, width, decimals); }

namespace {

// A C format mask read by its form alone: "%" [digits] "." digits "f", with its width and decimals (each
// capped at a value past every limit, so that no digit string overflows).
struct CFormat {
  long long width = 0, decimals = 0;
};

std::optional<CFormat> readCFormat(std::string_view m) {
  // The shortest mask of this form is "%.2f": the width may be missing, the decimals may not.
  // Flags such as "-" and a second point fail in the digit reader below.
  if (m.size() < 4 || m.front() != '%' || m.back() != 'f') return std::nullopt;
  const std::string_view body = m.substr(1, m.size() - 2);
  const std::size_t point = body.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  const auto number = [](std::string_view digits, bool mayBeEmpty) -> std::optional<long long> {
    if (digits.empty()) return mayBeEmpty ? std::optional<long long>(0) : std::nullopt;
    long long v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      v = std::min(v * 10 + (c - '0'), 1000000000000LL);
    }
    return v;
  };
  const auto width = number(body.substr(0, point), true);
  const auto decimals = number(body.substr(point + 1), false);
  if (!width || !decimals) return std::nullopt;
  return CFormat{*width, *decimals};
}

}  // namespace

std::optional<FixedFormat> readFixedFormat(std::string_view mask) {
  const auto c = readCFormat(mask);
  // The limits are tested before the casts to int, so the capped values cannot be cut. An empty
  // result covers both a mask of another form and one too large; maskError tells them apart.
  if (!c || c->width > MaxFormatWidth || c->decimals > MaxFormatDecimals) return std::nullopt;
  return FixedFormat{static_cast<int>(c->width), static_cast<int>(c->decimals)};
}

std::optional<std::string> maskError(std::string_view mask) {
  const auto c = readCFormat(mask);
  if (!c) return std::nullopt;
  // Only a mask of "%", digits, a point and "f" gets here, so cutting at 40 bytes cannot split a
  // character.
  const std::string shown(mask.substr(0, 40));
  if (c->width > MaxFormatWidth)
    return "Format wyświetlania '" + shown + "' ma szerokość większą niż " + std::to_string(MaxFormatWidth) + " znaki.";
  if (c->decimals > MaxFormatDecimals)
    return "Format wyświetlania '" + shown + "' ma więcej niż " + std::to_string(MaxFormatDecimals) +
           " miejsc po przecinku.";
  return std::nullopt;
}

std::string formatMasked(std::string_view mask, double x, char decimalSep) {
  // The order matters: once this fails, maskError can only mean a C mask beyond the limits, and
  // what remains is a sectioned mask. This branch writes a full stop whatever `decimalSep` is.
  if (const auto f = readFixedFormat(mask)) return formatFixedWidth(x, f->width, f->decimals);
  if (maskError(mask)) return plainNumber(x, decimalSep);
  return formatFloat(mask, x, decimalSep);
}

std::optional<double> parseNumber(std::string_view s, char decimalSep) {
  s = trimmed(s, " \t");
  if (s.empty()) return std::nullopt;
  std::string t;
  std::size_t i = 0;
  if (s[0] == '-' || s[0] == '+') t += s[i++];
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      t += c;
      digits = true;
    } else if ((c == decimalSep || c == '.') && !point) {
      t += '.';
      point = true;
    } else if ((c == 'e' || c == 'E') && digits) {
      // Exponent: sign and digits only.
      std::string e = "e";
      std::size_t j = i + 1;
      if (j < s.size() && (s[j] == '-' || s[j] == '+')) e += s[j++];
      // An "e" with no digits after it is refused here, since from_chars would otherwise stop
      // before it and leave it unread.
      if (j >= s.size()) return std::nullopt;
      for (; j < s.size(); ++j) {
        if (s[j] < '0' || s[j] > '9') return std::nullopt;
        e += s[j];
      }
      t += e;
      break;
    } else {
      return std::nullopt;
    }
  }
  // Refuses a lone sign or point, while ",5" and "5," are numbers.
  if (!digits) return std::nullopt;
  // from_chars reads the C form whatever the process locale is; it takes no "+" sign.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  const char* last = t.data() + t.size();
  double v = 0;
  const auto r = std::from_chars(first, last, v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to hold reads as 0; too large is no number the program can keep.
    if (t.find("e-") == std::string::npos) return std::nullopt;
    v = 0;
  } else if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

std::optional<long long> parseInt(std::string_view s) {
  s = trimmed(s, " ");
  if (s.empty()) return std::nullopt;
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // Eighteen digits stay below the 64-bit limit, so neither the loop nor the negation can
  // overflow. Leading zeros count towards the eighteen, and a lone sign is refused.
  if (i == s.size() || s.size() - i > 18) return std::nullopt;
  long long v = 0;
  for (std::size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
    v = v * 10 + (s[k] - '0');
  }
  return s[0] == '-' ? -v : v;
}

}  // namespace text
