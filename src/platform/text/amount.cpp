// The one reader of amounts from outside the program.
#include "amount.h"

#include <cstddef>

namespace text {

namespace {

bool digitAt(std::string_view s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

// The length of a digit-group separator at `i`: a blank, a no-break blank (U+00A0) or a narrow no-break blank
// (U+202F) in UTF-8; 0 for anything else.
std::size_t groupSeparatorAt(std::string_view s, std::size_t i) {
  if (i < s.size() && s[i] == ' ') return 1;
  if (s.substr(i, 2) == "\xC2\xA0") return 2;
  if (s.substr(i, 3) == "\xE2\x80\xAF") return 3;
  return 0;
}

// The text without the blanks, tabs and no-break blanks around it; with `lineEnds`, without the line end
// characters there too.
std::string_view withoutBlanksAround(std::string_view s, bool lineEnds = false) {
  const auto plain = [lineEnds](char c) { return c == '\t' || (lineEnds && (c == '\r' || c == '\n')); };
  const auto blankAtFront = [&] { return !s.empty() && (plain(s.front()) || groupSeparatorAt(s, 0) > 0); };
  while (blankAtFront()) s.remove_prefix(plain(s.front()) ? 1 : groupSeparatorAt(s, 0));
  while (!s.empty()) {
    if (s.back() == ' ' || plain(s.back())) s.remove_suffix(1);
    else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") s.remove_suffix(2);
    else if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE2\x80\xAF") s.remove_suffix(3);
    else break;
  }
  return s;
}

// The currency word at the start of `s` (its length in bytes, 0 for none): "PLN" or "ZŁ" in any letter case.
std::size_t currencyAtFront(std::string_view s) {
  const auto is = [&s](std::size_t i, char upper) { return i < s.size() && (s[i] == upper || s[i] == upper + 32); };
  if (is(0, 'P') && is(1, 'L') && is(2, 'N')) return 3;
  // "Ł" is C5 81, "ł" C5 82.
  if (is(0, 'Z') && s.size() >= 3 && s[1] == '\xC5' && (s[2] == '\x81' || s[2] == '\x82')) return 3;
  return 0;
}

std::size_t currencyAtBack(std::string_view s) {
  return s.size() >= 3 && currencyAtFront(s.substr(s.size() - 3)) == 3 ? 3 : 0;
}

AmountRead refusedAs(AmountFault f) {
  AmountRead r;
  r.fault = f;
  return r;
}

// Adds the digits of `digits` to `value` (value * 10 + digit each); false when the result passes `limit`.
bool appendDigits(long long& value, std::string_view digits, long long limit) {
  for (const char c : digits) {
    if (value > (limit - (c - '0')) / 10) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

AmountRead readAmount(std::string_view textIn, AmountUnit unit) {
  std::string_view s = withoutBlanksAround(textIn);
  if (s.empty()) return refusedAs(AmountFault::Empty);
  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (!digitAt(s, 0) && !(unit == AmountUnit::Zloty && (s.substr(0, 1) == "," || s.substr(0, 1) == ".")))
    return refusedAs(AmountFault::NotANumber);

  // The integer part: digits, in groups of three after the first when a blank separates them.
  std::string whole;
  std::size_t i = 0;
  std::size_t group = 0;
  bool grouped = false;
  while (i < s.size()) {
    if (digitAt(s, i)) {
      whole += s[i++];
      ++group;
      continue;
    }
    const std::size_t sep = unit == AmountUnit::Zloty ? groupSeparatorAt(s, i) : 0;
    if (sep == 0) break;
    // A separator stands between digits, after a first group of one to three or a group of exactly three.
    if (group == 0 || group > 3 || (grouped && group != 3) || !digitAt(s, i + sep))
      return refusedAs(AmountFault::NotANumber);
    grouped = true;
    group = 0;
    i += sep;
  }
  if (grouped && group != 3) return refusedAs(AmountFault::NotANumber);

  std::string fraction;
  if (i < s.size()) {
    if (unit == AmountUnit::Grosze || (s[i] != ',' && s[i] != '.')) return refusedAs(AmountFault::NotANumber);
    ++i;
    while (digitAt(s, i)) fraction += s[i++];
    if (fraction.empty() || i != s.size()) return refusedAs(AmountFault::NotANumber);
  }
  if (whole.empty() && fraction.empty()) return refusedAs(AmountFault::NotANumber);
  // Zeros after the second decimal change nothing; any other digit there would be lost.
  for (std::size_t k = 2; k < fraction.size(); ++k)
    if (fraction[k] != '0') return refusedAs(AmountFault::TooManyDecimals);

  long long grosze = 0;
  if (!appendDigits(grosze, whole, MaxAmountGrosze)) return refusedAs(AmountFault::BeyondLimit);
  if (unit == AmountUnit::Zloty) {
    std::string cents = fraction.substr(0, 2);
    cents.resize(2, '0');
    if (!appendDigits(grosze, cents, MaxAmountGrosze)) return refusedAs(AmountFault::BeyondLimit);
  }
  AmountRead r;
  r.grosze = negative ? -grosze : grosze;
  return r;
}

std::string amountText(std::string_view field) {
  std::string_view s = withoutBlanksAround(field, true);
  if (const std::size_t word = currencyAtFront(s)) s = withoutBlanksAround(s.substr(word), true);
  else if (const std::size_t back = currencyAtBack(s)) s = withoutBlanksAround(s.substr(0, s.size() - back), true);
  return std::string(s);
}

std::string amountFaultText(AmountFault f, AmountUnit unit) {
  switch (f) {
    case AmountFault::None: break;
    case AmountFault::Empty: return "Brak kwoty.";
    case AmountFault::NotANumber:
      return unit == AmountUnit::Grosze ? "Kwota musi być liczbą całkowitą groszy."
                                        : "To nie jest kwota: kwotę zapisuje się cyframi, z przecinkiem lub kropką "
                                          "przed groszami (np. 1 234,56 lub 1234.56).";
    case AmountFault::TooManyDecimals: return "Kwota może mieć najwyżej dwa miejsca po przecinku.";
    case AmountFault::BeyondLimit: return "Kwota nie może przekroczyć " + std::string(MaxAmountText) + ".";
  }
  return {};
}

}  // namespace text
