// Calendar arithmetic on the proleptic Gregorian calendar.
#include "dates.h"

#include <charconv>
#include <vector>

#include "strings.h"

namespace text {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonthOf(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The guard comes before the table lookup, so a month outside 1..12 cannot index past kDays.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

bool isValidDate(const Date& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonthOf(d.year, d.month);
}

namespace {

// Days from 0000-03-01 (civil-from-days algorithm of H. Hinnant). 64-bit throughout, so that any int fields
// give a count without overflow.
long long daysFromCivil(long long y, long long m, long long d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day falls at its end.
  y -= m <= 2;
  // Division truncates towards zero, so a negative year is shifted by 399 first: year -1 lands in
  // era -1, not 0, and yoe stays in 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Days before the month, counted from March: for May the month index is 2 and (153 * 2 + 2) / 5
  // = 61, which is March's 31 plus April's 30.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}

Date civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1 =
  // 145999 gives year 399; a plain 146096 / 365 would give 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = yoe + era * 400;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February (mp 10 and 11) go back to the following calendar year, undoing the shift
  // in daysFromCivil.
  return Date{static_cast<int>(y + (m <= 2)), m, d};
}

constexpr long long kSerialEpoch = -25569;  // 1899-12-30 in days since 1970-01-01

std::optional<int> digits(std::string_view s) {
  // At most four characters, so the value cannot overflow an int; a sign or a blank is refused in
  // the loop.
  if (s.empty() || s.size() > 4) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

bool isValidSerial(long long serial) { return serial >= MinSerial && serial <= MaxSerial; }

// 1900-01-01 gives 2, as 1899-12-30 is day 0.
long long toSerial(const Date& d) { return daysFromCivil(d.year, d.month, d.day) - kSerialEpoch; }

Date fromSerial(long long serial) {
  if (!isValidSerial(serial)) return Date{};
  return civilFromDays(serial + kSerialEpoch);
}

Date addDays(const Date& d, long long days) {
  // The bounds are the widest distance between two valid days (3652058), checked first so that the
  // sum below cannot overflow.
  if (!isValidDate(d) || days < MinSerial - MaxSerial || days > MaxSerial - MinSerial) return Date{};
  return fromSerial(toSerial(d) + days);
}

namespace {

// `value` written with at least `width` digits, zeros in front (a negative value with its sign first).
void appendDigits(std::string& out, int value, int width) {
  char buf[16];
  // Widened before the sign is turned, because the smallest int has no positive counterpart in
  // int.
  const auto r = std::to_chars(buf, buf + sizeof buf, value < 0 ? -static_cast<long long>(value) : value);
  if (value < 0) out += '-';
  for (auto n = r.ptr - buf; n < width; ++n) out += '0';
  out.append(buf, r.ptr);
}

}  // namespace

// The fields are written unchecked: an empty Date gives "0000-00-00", which parseIso refuses.
std::string isoText(const Date& d) {
  std::string s;
  appendDigits(s, d.year, 4);
  s += '-';
  appendDigits(s, d.month, 2);
  s += '-';
  appendDigits(s, d.day, 2);
  return s;
}

std::string compactText(const Date& d) {
  std::string s;
  appendDigits(s, d.year, 4);
  appendDigits(s, d.month, 2);
  appendDigits(s, d.day, 2);
  return s;
}

std::optional<Date> parseIso(std::string_view s) {
  // The length is tested first, which makes the fixed positions below safe to read.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  auto y = digits(s.substr(0, 4)), m = digits(s.substr(5, 2)), d = digits(s.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  Date r{*y, *m, *d};
  if (!isValidDate(r)) return std::nullopt;
  return r;
}

std::string isoDateTimeText(const DateTime& t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.date.year, t.date.month, t.date.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::optional<DateTime> parseIsoDateTime(std::string_view s) {
  if (s.size() != 19 || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
  const auto d = parseIso(s.substr(0, 10));
  const auto h = digits(s.substr(11, 2)), m = digits(s.substr(14, 2)), sec = digits(s.substr(17, 2));
  if (!d || !h || !m || !sec || *h > 23 || *m > 59 || *sec > 59) return std::nullopt;
  return DateTime{*d, *h, *m, *sec};
}

std::string displayText(const Date& d, bool yearFirst, char sep) {
  std::string s;
  if (yearFirst) {
    appendDigits(s, d.year, 4);
    s += sep;
    appendDigits(s, d.month, 2);
    s += sep;
    appendDigits(s, d.day, 2);
  } else {
    appendDigits(s, d.day, 2);
    s += sep;
    appendDigits(s, d.month, 2);
    s += sep;
    appendDigits(s, d.year, 4);
  }
  return s;
}

std::optional<Date> parseDisplay(std::string_view s, bool yearFirst) {
  s = trimmed(s, " ");
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is stored too; "5.3.2024" gives "5", "3" and
  // "2024".
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '-' || s[i] == '.' || s[i] == '/') {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  if (parts.size() != 3) return std::nullopt;
  // Two separators in a row leave an empty part, which digits refuses.
  auto a = digits(parts[0]), b = digits(parts[1]), c = digits(parts[2]);
  if (!a || !b || !c) return std::nullopt;
  Date r = yearFirst ? Date{*a, *b, *c} : Date{*c, *b, *a};
  // The year needs all four digits, so "5.3.24" is not taken for the year 24, and "2024-03-05" is
  // refused when the day comes first.
  if ((yearFirst ? parts[0] : parts[2]).size() != 4) return std::nullopt;
  if (!isValidDate(r)) return std::nullopt;
  return r;
}

}  // namespace text
