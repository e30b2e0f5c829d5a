// The shared helpers, with the examples the books depend on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "LocaleScope.h"
#include "Wfkproc.h"
#include "qjTyp.h"

namespace {

// The n is the power of ten of the last place kept: -2 rounds to cents, 0 to whole units, 1 to
// tens and 2 to hundreds, so n = 1 turns 15 into 20.
struct RoundCase {
  int n;
  double x;
  double expected;
  friend std::ostream& operator<<(std::ostream& os, const RoundCase& c) {
    return os << "RoundAmount(" << c.n << "," << c.x << ")";
  }
};

class RoundAmountTest : public ::testing::TestWithParam<RoundCase> {};

// The comparison allows a few units in the last place and takes -0.0 as equal to 0.0, so the sign
// of a zero result needs the separate test below.
TEST_P(RoundAmountTest, HalvesAwayFromZero) {
  const RoundCase& c = GetParam();
  EXPECT_DOUBLE_EQ(RoundAmount(c.n, c.x), c.expected) << "RoundAmount(" << c.n << ", " << c.x << ")";
}

const RoundCase kRoundCases[] = {
    RoundCase{-2, 0.005, 0.01}, RoundCase{-2, -0.005, -0.01}, RoundCase{0, 2.5, 3}, RoundCase{0, -2.5, -3},
    RoundCase{-2, 1.004, 1}, RoundCase{-2, 2.345, 2.35}, RoundCase{-2, -2.345, -2.35}, RoundCase{-2, 1.005, 1.01},
    RoundCase{-2, 0.285, 0.29}, RoundCase{-2, 1.015, 1.02}, RoundCase{-2, 21474836.475, 21474836.48},
    RoundCase{-2, -21474836.475, -21474836.48}, RoundCase{-2, 98765432109.125, 98765432109.13},
    RoundCase{-2, 123456789012.344, 123456789012.34}, RoundCase{-1, 12.35, 12.4}, RoundCase{-3, 0.0005, 0.001},
    RoundCase{-4, 1.23455, 1.2346}, RoundCase{1, 15, 20}, RoundCase{2, -150, -200}, RoundCase{0, 0.4999, 0},
    RoundCase{-2, -0.001, 0}, RoundCase{-2, 999999999.994, 999999999.99}, RoundCase{-2, 999999999.985, 999999999.99},
    RoundCase{-2, -999999999.994, -999999999.99}, RoundCase{-2, 1999999999.975, 1999999999.98},
    // A sale of 1000,00 at 23 %, and amounts whose scaled value lies just below or at the next whole number.
    RoundCase{-2, 1000.0 * 23 / 100, 230}, RoundCase{-2, 1230, 1230}, RoundCase{-2, 0.1 + 0.2, 0.3},
    RoundCase{-2, 1234567890123.455, 1234567890123.46}, RoundCase{0, 1e17, 1e17}, RoundCase{0, -0.49999, 0}};

INSTANTIATE_TEST_SUITE_P(Precisions, RoundAmountTest, ::testing::ValuesIn(kRoundCases));

// The rounding is arithmetic on the scaled amount: a Polish system (whose printf writes a decimal comma) gives
// the same cents as the C locale.
TEST(RoundAmount, SameCentsUnderThePolishAndTheCLocale) {
  for (const char* locale : {testlocale::Polish, testlocale::Plain}) {
    // A missing locale fails the test here; otherwise the rows could pass without the decimal
    // comma ever being in force. The scope ends with each pass of the loop, before the next locale
    // is set.
    testlocale::LocaleScope scope(locale);
    ASSERT_TRUE(scope.ok()) << locale << " is not installed";
    for (const RoundCase& c : kRoundCases)
      EXPECT_DOUBLE_EQ(RoundAmount(c.n, c.x), c.expected) << locale << ": RoundAmount(" << c.n << ", " << c.x << ")";
  }
}

// -0.001 scales to -0.1, which std::round would turn into -0.0. That equals 0.0 under ==, so only
// signbit can tell them apart; NaN likewise needs isnan because it is not equal even to itself.
TEST(RoundAmount, NoNegativeZeroAndNonFinitePassThrough) {
  EXPECT_FALSE(std::signbit(RoundAmount(-2, -0.001)));
  EXPECT_TRUE(std::isnan(RoundAmount(-2, std::nan(""))));
  EXPECT_EQ(RoundAmount(-2, std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

// The side is chosen by comparing the unrounded totals, and only then is the difference rounded.
// 100.004 against 100.00 makes the debit side larger, but its 0.004 rounds to 0, so both balances
// are zero.
TEST(SplitBalance, LargerSideGetsTheRoundedDifference) {
  struct Case {
    const char* name;
    int precision;
    double debit, credit;
    double debitBalance, creditBalance;
  };
  // Larger is meant with the sign: -50.25 exceeds -100.5, so the debit side gets 50.25, and -0.005
  // against 0 puts 0.01 on the credit side. In the row of 100.005 against 100.00 the subtraction
  // leaves slightly less than 0.005, which still has to round up to 0.01.
  const Case cases[] = {
      {"half a cent on the debit side", -2, 0.005, 0, 0.01, 0},
      {"half a cent on the credit side", -2, 0, 0.005, 0, 0.01},
      {"equal sums", -2, 250.5, 250.5, 0, 0},
      {"one cent more on the debit side", -2, 1000.00, 999.99, 0.01, 0},
      {"sides compared unrounded, difference rounds to 0", -2, 100.004, 100.00, 0, 0},
      {"negative totals", -2, -50.25, -100.5, 50.25, 0},
      {"negative debit against nothing", -2, -0.005, 0, 0, 0.01},
      {"equal negative totals", -2, -75.1, -75.1, 0, 0},
      {"negative totals, the credit side larger", -2, -100.5, -50.25, 0, 50.25},
      {"one cent more on the credit side", -2, 999.99, 1000.00, 0, 0.01},
      {"large debit", -2, 999999999.99, 0, 999999999.99, 0},
      {"large credit", -2, 0, 999999999.99, 0, 999999999.99},
      {"whole units", 0, 10.5, 0, 11, 0},
      {"credit larger: the difference on the credit side", -2, 30.00, 100.00, 0, 70.00},
      {"a debit larger by 0.005 after a subtraction", -2, 100.005, 100.00, 0.01, 0},
      {"negative amounts, credit larger", -2, -100.5, -50.25, 0, 50.25},
      {"near the largest amount on both sides", -2, 999999999.99, 999999999.98, 0.01, 0},
      {"the largest amounts of opposite signs", -2, -999999999.99, 999999999.99, 0, 1999999999.98},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure of any check in this pass, since the checks themselves
    // show only numbers.
    SCOPED_TRACE(c.name);
    const OneSidedBalance b = SplitBalance(c.precision, c.debit, c.credit);
    EXPECT_DOUBLE_EQ(b.DebitBalance, c.debitBalance);
    EXPECT_DOUBLE_EQ(b.CreditBalance, c.creditBalance);
    EXPECT_TRUE(b.DebitBalance == 0 || b.CreditBalance == 0) << "at most one side may hold a balance";
  }
}

// The text is right-aligned in 15 characters. In these rows the grouped form leaves at least one
// leading space: 999 999 999,99 takes 14 characters and is grouped, while -100 000 000,00 would
// take all 15 and comes out without groups and with a decimal dot. The limit is therefore reached
// ten times sooner for negative amounts.
TEST(FormatAmountGrouped, FifteenCharactersWithGroups) {
  EXPECT_EQ(FormatAmountGrouped(5), "           5,00");
  EXPECT_EQ(FormatAmountGrouped(0), "           0,00");
  EXPECT_EQ(FormatAmountGrouped(1234567.89), "   1 234 567,89");
  EXPECT_EQ(FormatAmountGrouped(-1234.5), "      -1 234,50");
  EXPECT_EQ(FormatAmountGrouped(999999999.99), " 999 999 999,99");
  EXPECT_EQ(FormatAmountGrouped(-99999999.99), " -99 999 999,99");
  EXPECT_EQ(FormatAmountGrouped(21474836.47), "  21 474 836,47");
  EXPECT_EQ(FormatAmountGrouped(1000000000), "  1000000000.00");
  EXPECT_EQ(FormatAmountGrouped(-100000000), "  -100000000.00");
}

// Both texts keep the width of 15, so a column of amounts stays aligned even with such a value in
// it.
TEST(FormatAmountGrouped, NonFiniteGivesDefinedText) {
  EXPECT_EQ(FormatAmountGrouped(std::nan("")), "            Nan");
  EXPECT_EQ(FormatAmountGrouped(std::numeric_limits<double>::infinity()), "           +Inf");
}

// The amount is worded in groups of three digits: 210017 gives 210 with "tyś", then 17. A group of
// zeros adds no words, so 1000000 has only its "mln" part and 0 has none, while the cents are
// always two digits here. The sign is dropped. The single and double spaces are part of the
// expected text.
TEST(AmountInWords, Polish) {
  EXPECT_EQ(AmountInWords("PLN", 0, 1234.56), " JEDEN tyś  DWIEŚCIE  TRZYDZIEŚCI  CZTERY  PLN 56/100");
  EXPECT_EQ(AmountInWords("PLN", 0, 1000000), " JEDEN mln  PLN 00/100");
  EXPECT_EQ(AmountInWords("PLN", 0, 0), " PLN 00/100");
  EXPECT_EQ(AmountInWords("PLN", 0, 15.3), " PIĘTNAŚCIE  PLN 30/100");
  EXPECT_EQ(AmountInWords("PLN", 0, 210017), " DWIEŚCIE  DZIESIĘĆ tyś  SIEDEMNAŚCIE  PLN 00/100");
  EXPECT_EQ(AmountInWords("PLN", 0, -1234.56), AmountInWords("PLN", 0, 1234.56));
}

// The second argument picks the language, 0 Polish and 1 English. 2000001000 has an empty group of
// millions, which is skipped between the billions and the thousands, and 342.07 keeps the leading
// zero of its cents.
TEST(AmountInWords, EnglishAndBillions) {
  EXPECT_EQ(AmountInWords("EUR", 1, 342.07), " THREE HUNDRED  FORTY  TWO  EUR 07/100");
  EXPECT_EQ(AmountInWords("EUR", 1, 2000001000), " TWO billion  ONE  thousand  EUR 00/100");
  EXPECT_EQ(AmountInWords("PLN", 0, 2000001000), " DWA mld  JEDEN tyś  PLN 00/100");
}

// With language 7 only the words are missing: 12.5 still gives the currency and 50/100. An amount
// that is not finite is written like zero.
TEST(AmountInWords, OtherLanguageAndBadAmountsGiveNoWords) {
  EXPECT_EQ(AmountInWords("PLN", 7, 12.5), " PLN 50/100");
  EXPECT_EQ(AmountInWords("PLN", 0, std::nan("")), " PLN 00/100");
  EXPECT_EQ(AmountInWords("PLN", 1, -std::numeric_limits<double>::infinity()), " PLN 00/100");
}

TEST(TextHelpers, PartsExamples) {
  // Only the first comma is changed; the second stays.
  EXPECT_EQ(CommaToDot("1,5,3"), "1.5,3");
  EXPECT_EQ(KeepNumericChars("PLN -1 234,56"), "-1234,56");
  EXPECT_EQ(PadRightFixed("ABCDEF", 3), "ABC");
  // The width counts characters, not bytes: "Łó" takes four bytes in UTF-8 and still gets two
  // spaces.
  EXPECT_EQ(PadRightFixed("Łó", 4), "Łó  ");
  EXPECT_EQ(PadRightFixed("x", -1), "");
  EXPECT_EQ(PadLeftWith("7", 3, "0"), "007");
  EXPECT_EQ(PadRightWith("AB", 5, "-"), "AB---");
  // PadLeftWith leaves a text longer than the width whole, where PadRightFixed above cuts ABCDEF
  // to ABC.
  EXPECT_EQ(PadLeftWith("ABCD", 3, "0"), "ABCD");
  EXPECT_EQ(IntToFixed(5, 2), " 5");
  EXPECT_EQ(FloatToFixed(8, 2, 3.14159), "    3.14");
  EXPECT_EQ(StripSpaces(" a b "), "ab");
  EXPECT_EQ(StripSpacesAndDashes("123-456 78-90"), "1234567890");
  EXPECT_EQ(DropChars("a&b\"c;d", "&", "\"", ";"), "abcd");
  EXPECT_EQ(DropChars("zażółć", "ż", "", "ć"), "zaół");
  // One-byte characters dropped from Polish text keep its letters; broken UTF-8 is repaired as always.
  EXPECT_EQ(DropChars("Piękna & \"Długa\"; źle", "&", "\"", ";"), "Piękna  Długa źle");
  // Each broken byte becomes one U+FFFD, while the & is still dropped. The input literal is split
  // after \xC5 because the compiler would otherwise read the following b as another hexadecimal
  // digit.
  EXPECT_EQ(DropChars("a&\xC5"
                      "b\xFF",
                      "&", "", ""),
            "a\uFFFD"
            "b\uFFFD");
  EXPECT_EQ(FoldPolishToAscii("Łódź"), "LODZ");
  EXPECT_EQ(FoldPolishToAscii(""), "");
  EXPECT_EQ(UpperCasePolish("gęś"), "GĘŚ");
}

// The expected value is text because that is how DaysInMonth leaves its answer in qj.
struct DaysCase {
  int month, year;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const DaysCase& c) { return os << c.month << "/" << c.year; }
};

class DaysInMonthTest : public ::testing::TestWithParam<DaysCase> {};

// DaysInMonth returns its result through qj.DaysInMonthText, which the next call overwrites, so it
// has to be read straight after the call.
TEST_P(DaysInMonthTest, GregorianRule) {
  const DaysCase& c = GetParam();
  DaysInMonth(c.month, c.year);
  EXPECT_EQ(qj.DaysInMonthText, c.expected) << c.month << "/" << c.year;
}

// 2000 is divisible by 400 and has 29 days in February; 2100 is divisible by 100 but not by 400
// and has 28. Months 0 and 13 are outside the calendar and give 31.
INSTANTIATE_TEST_SUITE_P(Months, DaysInMonthTest,
                         ::testing::Values(DaysCase{2, 2000, "29"}, DaysCase{2, 2024, "29"}, DaysCase{2, 2028, "29"},
                                           DaysCase{2, 2100, "28"}, DaysCase{2, 2019, "28"}, DaysCase{13, 2019, "31"},
                                           DaysCase{0, 2019, "31"}, DaysCase{4, 2019, "30"}, DaysCase{11, 2019, "30"},
                                           DaysCase{12, 2019, "31"}));

// The text form answers in the same field. The second call must replace the 29 left by the first:
// a month that is no number gives 31, as months 0 and 13 do.
TEST(DaysInMonth, TextArguments) {
  DaysInMonth("02", "2024");
  EXPECT_EQ(qj.DaysInMonthText, "29");
  DaysInMonth("x", "");
  EXPECT_EQ(qj.DaysInMonthText, "31");
}

}  // namespace
