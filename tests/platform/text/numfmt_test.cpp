// Fixed-width texts, display masks and number reading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LocaleScope.h"
#include "text/numfmt.h"

namespace {

// The arguments are the value, the least width and the decimals. Halves are judged on the decimal
// figure, not on the binary one: 1.005 is held as 1.00499999999999989... and still gives "1.01".
TEST(StrFixed, RightAlignedWithPointAndRoundingHalfAway) {
  EXPECT_EQ(text::strFixed(5, 15, 2), "           5.00");
  EXPECT_EQ(text::strFixed(-1234.5, 15, 2), "       -1234.50");
  EXPECT_EQ(text::strFixed(2.345, 0, 2), "2.35");
  EXPECT_EQ(text::strFixed(-2.345, 0, 2), "-2.35");
  EXPECT_EQ(text::strFixed(1.005, 0, 2), "1.01");
  EXPECT_EQ(text::strFixed(0.5, 0, 0), "1");
  // A value that rounds to zero loses its minus.
  EXPECT_EQ(text::strFixed(-0.001, 6, 2), "  0.00");
  EXPECT_EQ(text::strFixed(1e20, 5, 2), "100000000000000000000.00");  // wider than asked
  EXPECT_EQ(text::strInt(7, 3), "  7");
  EXPECT_EQ(text::strInt(-12345, 3), "-12345");
}

// The words are padded to the width like figures, and the decimals play no part.
TEST(StrFixed, NonFiniteValuesGiveTextNotACrash) {
  EXPECT_EQ(text::strFixed(std::nan(""), 6, 2), "   Nan");
  EXPECT_EQ(text::strFixed(std::numeric_limits<double>::infinity(), 0, 2), "+Inf");
  EXPECT_EQ(text::strFixed(-std::numeric_limits<double>::infinity(), 0, 2), "-Inf");
}

// One mask, the value put through it and the text expected with the default decimal comma.
struct MaskCase {
  const char* mask;
  double value;
  const char* expected;
  // GoogleTest prints a parameter through this operator; without it a failure would show the raw
  // bytes of the struct.
  friend std::ostream& operator<<(std::ostream& os, const MaskCase& c) {
    return os << '"' << c.mask << "\" of " << c.value;
  }
};

// Holds no state; it ties the parameter type to the suite that the instantiation below fills.
class FormatFloatTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatFloatTest, FormatsLikeTheGrids) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(text::formatFloat(c.mask, c.value), c.expected) << c.mask << " of " << c.value;
}

// A "0" always prints its digit, a "#" only a digit that is there: 0.5 by "#.##" is ",5". A whole
// part longer than the mask is printed in full, with the grouping carried on. Rounding comes
// before grouping, so 999.999 becomes "1 000,00". The percent sign is plain text and multiplies
// nothing. A section after the semicolon serves negative values and brings its own sign, as in
// "(2,00)".
INSTANTIATE_TEST_SUITE_P(
    Masks, FormatFloatTest,
    ::testing::Values(MaskCase{"# ### ##0.00", 1234567.891, "1 234 567,89"}, MaskCase{"# ### ##0.00", 5, "5,00"},
                      MaskCase{"# ### ##0.00", -1234.5, "-1 234,50"}, MaskCase{"# ### ##0.00", 0, "0,00"},
                      MaskCase{"# ### ##0.00", 123456789012.5, "123 456 789 012,50"},
                      MaskCase{"# ### ### ##0.00", 1000, "1 000,00"}, MaskCase{"# ### ##0.00", 11121.44, "11 121,44"},
                      MaskCase{"# ### ##0.00", -12345678.9, "-12 345 678,90"},
                      MaskCase{"### ### ##0.00", 999.999, "1 000,00"}, MaskCase{"0.00", 3.14159, "3,14"},
                      MaskCase{"0.00", -0.004, "0,00"}, MaskCase{"#0", 12.5, "13"}, MaskCase{"#0", 0, "0"},
                      MaskCase{"#0 %", 12, "12 %"}, MaskCase{"0.00 %", 7.5, "7,50 %"}, MaskCase{"#.##", 0.5, ",5"},
                      MaskCase{"0.00;(0.00)", -2, "(2,00)"}));

// The mask has no say over a value that is not finite.
TEST(FormatFloat, NonFinite) {
  EXPECT_EQ(text::formatFloat("# ##0.00", std::nan("")), "Nan");
  EXPECT_EQ(text::formatFloat("# ##0.00", -std::numeric_limits<double>::infinity()), "-Inf");
  // Without decimals there is no decimal mark either: 42 gets 13 blanks in front to fill 15
  // places.
  EXPECT_EQ(text::formatFixedWidth(42, 15, 0), "             42");
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is held as
// 0.30000000000000004 and prints as "0,3".
TEST(PlainNumber, FifteenDigitsWithTheSeparatorNeverMinusZero) {
  EXPECT_EQ(text::plainNumber(1234.5), "1234.5");
  EXPECT_EQ(text::plainNumber(1234.5, ','), "1234,5");
  EXPECT_EQ(text::plainNumber(0.1 + 0.2, ','), "0,3");
  EXPECT_EQ(text::plainNumber(123456789012345.0), "123456789012345");
  EXPECT_EQ(text::plainNumber(-0.0), "0");
  // A whole number of more than 15 digits turns to the exponent form, unlike the 15-digit one
  // above.
  EXPECT_EQ(text::plainNumber(1e20, ','), "1e+20");
  EXPECT_EQ(text::plainNumber(std::nan("")), "Nan");
  EXPECT_EQ(text::plainNumber(-std::numeric_limits<double>::infinity()), "-Inf");
}

// A mask that readFixedFormat can read prints as fixed width with a point; the rest go by the grid
// rules with a comma. A percent sign alone does not decide: "0.00 %" is still a grid mask.
TEST(FormatMasked, CFormatMasksPrintFixedOthersByTheMask) {
  EXPECT_EQ(text::formatMasked("%15.0f", 12345.6), "          12346");
  EXPECT_EQ(text::formatMasked("%.2f", 2.345), "2.35");
  EXPECT_EQ(text::formatMasked("# ##0.00", 1234.5), "1 234,50");
  EXPECT_EQ(text::formatMasked("0.00 %", 7.5), "7,50 %");
  const auto f = text::readFixedFormat("%15.2f");
  // The result is optional, so it must be known to hold a value before the fields are read.
  ASSERT_TRUE(f);
  EXPECT_EQ(f->width, 15);
  EXPECT_EQ(f->decimals, 2);
  // A mask without a width reads as width 0, which means no padding.
  EXPECT_EQ(text::readFixedFormat("%.3f")->width, 0);
  EXPECT_FALSE(text::readFixedFormat("0.00"));
  EXPECT_FALSE(text::readFixedFormat(""));
}

// C-format masks whose width or decimals pass what an amount can show are refused with their message (a
// dataset refuses to take them) and never format: no text of gigabytes, no overflow of an int.
TEST(FormatMasked, MasksPastTheLimitsAreRefusedWithTheirMessage) {
  struct Case {
    const char* mask;
    const char* error;  // "" for a usable mask
    const char* shown;  // 1234.5 by the mask
  };
  // The limits are 64 characters and 15 decimals, and "%65.0f" and "%.16f" lie one past them. A
  // refused mask still shows the value, as the plain number "1234.5". The width is a minimum:
  // "%12.15f" gives 20 characters.
  const Case cases[] = {
      {"%2000000000.2f", "Format wyświetlania '%2000000000.2f' ma szerokość większą niż 64 znaki.", "1234.5"},
      {"%1.1500000000f", "Format wyświetlania '%1.1500000000f' ma więcej niż 15 miejsc po przecinku.", "1234.5"},
      {"%99999999999999999999999.2f",
       "Format wyświetlania '%99999999999999999999999.2f' ma szerokość większą niż 64 znaki.", "1234.5"},
      {"%.16f", "Format wyświetlania '%.16f' ma więcej niż 15 miejsc po przecinku.", "1234.5"},
      {"%65.0f", "Format wyświetlania '%65.0f' ma szerokość większą niż 64 znaki.", "1234.5"},
      {"%12.15f", "", "1234.500000000000000"},
      {"%8.1f", "", "  1234.5"},
      {"%.0f", "", "1235"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const auto error = text::maskError(c.mask);
    EXPECT_EQ(error.value_or(""), c.error);
    // maskError and readFixedFormat must agree: a mask has a message exactly when it cannot be
    // read.
    EXPECT_EQ(text::readFixedFormat(c.mask).has_value(), std::string(c.error).empty());
    // The point is passed so that usable masks and the plain fallback are compared with the same
    // decimal mark.
    EXPECT_EQ(text::formatMasked(c.mask, 1234.5, '.'), c.shown);
  }
  // Both limits are themselves allowed.
  EXPECT_EQ(text::readFixedFormat("%64.15f")->width, 64);
  // The fixed-width conversion itself stays within the limits whatever it is asked.
  EXPECT_EQ(text::strFixed(1.5, 2000000000, 1).size(), 64u);
  EXPECT_EQ(text::strFixed(1.5, 0, 1500000000), "1.500000000000000");
  // A negative width pads nothing, whereas printf given it through "*" would align to the left.
  EXPECT_EQ(text::strFixed(1.5, -5, 1), "1.5");
}

// Blanks at the ends are dropped, and by default both the comma and the point open the decimals.
TEST(ParseNumber, AcceptsNumbersAndRefusesTheRest) {
  EXPECT_EQ(text::parseNumber("12,5"), 12.5);
  EXPECT_EQ(text::parseNumber(" -3.25 "), -3.25);
  EXPECT_EQ(text::parseNumber("120"), 120);
  EXPECT_EQ(text::parseNumber("1e3"), 1000);
  EXPECT_EQ(text::parseNumber("12.5", '.'), 12.5);
  // The whole text must be used up, so "12a" is not 12 and "1e" is not 1. "1e999" is well formed
  // but past the range of a double, and gives no value instead of infinity.
  for (const char* bad : {"", " ", "-", ",", "abc", "1,2,3", "12a", "1e", "--1", "1e999"})
    EXPECT_FALSE(text::parseNumber(bad).has_value()) << '"' << bad << '"';
  EXPECT_EQ(text::parseInt(" 42 "), 42);
  EXPECT_EQ(text::parseInt("-7"), -7);
  // "1.0" is refused although its value is whole, and the last text is past a signed 64-bit
  // integer.
  for (const char* bad : {"", "-", "4x", "1.0", "9999999999999999999"})
    EXPECT_FALSE(text::parseInt(bad).has_value()) << '"' << bad << '"';
}

}  // namespace

namespace {

// The number texts of the program are the same whatever the C library's locale is: a Polish system writes
// "1230,01" with printf and reads "1230.01" with strtod only up to the point.
class NumberTextUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(NumberTextUnderLocale, WritesAndReadsTheSameFigures) {
  // The locale must be switched before the first conversion and the object kept to the end of the
  // test.
  testlocale::LocaleScope scope(GetParam());
  // A missing locale fails the test here; otherwise the checks below could pass without having met
  // a decimal comma.
  ASSERT_TRUE(scope.ok()) << GetParam() << " is not installed";
  // Confirms that the comma is really in force, since a scope without effect would prove nothing.
  if (std::string(GetParam()) == testlocale::Polish) ASSERT_EQ(testlocale::LocaleScope::decimalPoint(), ',');

  EXPECT_EQ(text::plainNumber(1230.01), "1230.01");
  EXPECT_EQ(text::plainNumber(1230.01, ','), "1230,01");
  EXPECT_EQ(text::plainNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(text::plainNumber(-1e20), "-1e+20");
  EXPECT_EQ(text::strFixed(1230.005, 15, 2), "        1230.01");
  EXPECT_EQ(text::formatFloat("# ### ### ##0.00", 1230), "1 230,00");
  EXPECT_EQ(text::formatFloat("# ### ### ##0.00", -1234567.891, '.'), "-1 234 567.89");
  EXPECT_EQ(text::formatMasked("%15.0f", 1234), "           1234");

  // "1e-400" is too small for a double and is taken as 0, while "1e400" below is too large and is
  // refused.
  for (const auto& [typed, value] : std::vector<std::pair<const char*, double>>{
           {"1230,01", 1230.01}, {"1230.01", 1230.01}, {"-0,5", -0.5}, {"+7", 7}, {"1e3", 1000}, {"1e-400", 0}}) {
    const auto x = text::parseNumber(typed);
    ASSERT_TRUE(x) << typed;
    EXPECT_EQ(*x, value) << typed;
  }
  EXPECT_FALSE(text::parseNumber("12a.5x"));
  EXPECT_FALSE(text::parseNumber("1,2,3"));
  EXPECT_FALSE(text::parseNumber("1e400"));
}

// The plain locale is the control run. GoogleTest allows only letters, digits and underscores in
// these names, so they come from a function of their own.
INSTANTIATE_TEST_SUITE_P(Locales, NumberTextUnderLocale, ::testing::Values(testlocale::Polish, testlocale::Plain),
                         [](const auto& info) { return testlocale::paramName(info.param); });

}  // namespace
