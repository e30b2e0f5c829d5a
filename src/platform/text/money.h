// Money: an amount of the books in whole grosze (a 64-bit integer), and the helpers every subsystem uses on
// amounts: the rounding of a computed amount at the grosz (RoundAmount), the grouped amount text of printouts
// and the fixed-width number texts, and the character filters of amount texts.
//
// Amounts are added as Money, never as double: a sum is exact at any size a 64-bit integer holds (over
// 92 233 720 368 547 758,07). The table files keep their amounts as doubles (other programs read them): a double
// read from a table becomes Money at the reader (Money::ofAmount, at the grosz), and Money written back
// (amount()) is the same value to the grosz for every amount up to MaxAmountGrosze. Formulas and rates compute
// in double and are rounded into Money where a result is rounded.
//
//   Money::parse("1 234,56")          1 234,56 (the one amount reader, text::readAmount)
//   Money::ofAmount(2.675)            2,68: halves away from zero at the grosz, as RoundAmount rounds
//   m.text()  m.plainText()  m.xmlText()    "1 234,56"  "1234.56"  "1234.56" ("1500", "0.5": no trailing zeros)
//
// Nothing here depends on the system locale.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "text/amount.h"

class Money {
 public:
  constexpr Money() = default;
  static constexpr Money ofGrosze(long long grosze) { return Money(grosze); }
  // The amount x rounded at the grosz by RoundAmount's rule (halves away from zero, a double just below a half
  // of a grosz written with two decimals counts as the half: 2.675 is 2,68). A value that is not finite gives 0;
  // one beyond the 64-bit range gives the nearest end of it.
  static Money ofAmount(double x);
  // An amount written as text, read by text::readAmount ("1 234,56", "1234.56", a no-break blank, a sign; more
  // than two decimals, an exponent or an amount beyond MaxAmountGrosze refused): std::nullopt when refused
  // (text::readAmount tells why).
  static std::optional<Money> parse(std::string_view text);

  constexpr long long grosze() const { return grosze_; }
  // The double nearest to the amount, as the table files and the amount boxes hold it.
  double amount() const { return static_cast<double>(grosze_) / 100.0; }
  constexpr bool isZero() const { return grosze_ == 0; }

  // The Polish text "-1 234 567,89": groups of three separated by a blank, a decimal comma, always two decimals.
  std::string text() const;
  // The plain text of files "-1234567.89": a full stop, always two decimals, no groups.
  std::string plainText() const;
  // The number text of the XML files "-1234567.8": a full stop, no trailing zeros of the fraction, "0" for 0;
  // exact at any size.
  std::string xmlText() const;
  void appendXmlText(std::string& out) const;

  constexpr Money operator-() const { return Money(-grosze_); }
  constexpr Money& operator+=(Money m) {
    grosze_ += m.grosze_;
    return *this;
  }
  constexpr Money& operator-=(Money m) {
    grosze_ -= m.grosze_;
    return *this;
  }
  friend constexpr Money operator+(Money a, Money b) { return a += b; }
  friend constexpr Money operator-(Money a, Money b) { return a -= b; }
  friend constexpr bool operator==(Money a, Money b) = default;
  friend constexpr auto operator<=>(Money a, Money b) = default;

 private:
  constexpr explicit Money(long long grosze) : grosze_(grosze) {}
  long long grosze_ = 0;
};

// x rounded to a multiple of 10 to the power n, halves away from zero (n = -2 rounds to grosze).
// Exact for every amount a company can have: no 32-bit overflow. A value that is not finite is returned as it is.
double RoundAmount(int n, double x);

// Str(n : width): n right-aligned in at least `width` characters.
std::string IntToFixed(long long n, int width);

// Str(x : width : decimals).
std::string FloatToFixed(int width, int decimals, double x);

// Fifteen characters, digit groups of three separated by blanks and a decimal comma, for
// -99999999.99 <= x <= 999999999.99 ("1 234 567,89" after three blanks); outside that range Str(x : 15 : 2).
std::string FormatAmountGrouped(double x);

// The first "," replaced by "." (later commas stay).
std::string CommaToDot(std::string_view text);

// The text without any character equal to c1, c2 or c3 (each one character; an empty one matches nothing).
std::string DropChars(std::string_view text, std::string_view c1, std::string_view c2, std::string_view c3);
