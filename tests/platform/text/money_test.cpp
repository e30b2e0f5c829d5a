// Money: the boundary amounts read and written to the grosz, the limit and one grosz beyond it, what the one
// reader refuses, and the rounding of a computed double at the grosz.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "LocaleScope.h"
#include "text/money.h"

namespace {

struct MoneyTextCase {
  const char* typed;
  long long grosze;
  const char* text;   // the Polish text
  const char* plain;  // the text of files
  const char* xml;    // the number text of the XML files
};

TEST(Money, BoundaryAmountsReadAndWrittenToTheGrosz) {
  const MoneyTextCase cases[] = {
      {"0,01", 1, "0,01", "0.01", "0.01"},
      {"-0,01", -1, "-0,01", "-0.01", "-0.01"},
      {"0", 0, "0,00", "0.00", "0"},
      {"1 234,56", 123456, "1 234,56", "1234.56", "1234.56"},
      {"1\xC2\xA0"
       "234,56",
       123456, "1 234,56", "1234.56", "1234.56"},  // a no-break blank between the groups
      {"1234.5", 123450, "1 234,50", "1234.50", "1234.5"},
      {"-1500", -150000, "-1 500,00", "-1500.00", "-1500"},
      {"9 999 999 999,99", 999'999'999'999, "9 999 999 999,99", "9999999999.99", "9999999999.99"},
      {"10000000000000,05", 1'000'000'000'000'005, "10 000 000 000 000,05", "10000000000000.05", "10000000000000.05"},
      {"70 000 000 000 000,00", text::MaxAmountGrosze, "70 000 000 000 000,00", "70000000000000.00", "70000000000000"},
      {"-70000000000000", -text::MaxAmountGrosze, "-70 000 000 000 000,00", "-70000000000000.00", "-70000000000000"},
  };
  const testlocale::LocaleScope polish(testlocale::Polish);
  for (const MoneyTextCase& c : cases) {
    const std::optional<Money> m = Money::parse(c.typed);
    ASSERT_TRUE(m.has_value()) << c.typed;
    EXPECT_EQ(m->grosze(), c.grosze) << c.typed;
    EXPECT_EQ(m->text(), c.text) << c.typed;
    EXPECT_EQ(m->plainText(), c.plain) << c.typed;
    EXPECT_EQ(m->xmlText(), c.xml) << c.typed;
    // Written back into a table file (a double) and read again, the amount is the same to the grosz.
    EXPECT_EQ(Money::ofAmount(m->amount()), *m) << c.typed;
  }
}

TEST(Money, RefusesWhatWouldLoseAGroszOrPassTheLimit) {
  for (const char* typed : {"70 000 000 000 000,01", "-70000000000000.01", "12,345", "1e15", "1.234,56", "", "abc"})
    EXPECT_FALSE(Money::parse(typed).has_value()) << typed;
  EXPECT_EQ(text::readAmount("70 000 000 000 000,01").fault, text::AmountFault::BeyondLimit);
  EXPECT_EQ(text::amountFaultText(text::AmountFault::BeyondLimit), "Kwota nie może przekroczyć 70 000 000 000 000,00.");
}

// Every amount up to the limit comes back from its double to the grosz, the largest ones included.
TEST(Money, EveryAmountUpToTheLimitSurvivesItsDouble) {
  for (long long g = text::MaxAmountGrosze; g > text::MaxAmountGrosze - 200'000; --g)
    ASSERT_EQ(Money::ofAmount(Money::ofGrosze(g).amount()).grosze(), g);
  for (long long g = -100'000; g <= 100'000; ++g) ASSERT_EQ(Money::ofAmount(Money::ofGrosze(g).amount()).grosze(), g);
}

struct RoundCase {
  double x;
  long long grosze;
};

TEST(Money, ComputedAmountsRoundHalvesAwayFromZeroAtTheGrosz) {
  const RoundCase cases[] = {
      {0.005, 1},
      {-0.005, -1},
      {2.675, 268},  // 2.675 is held as 2.67499999999999982...: still the half
      {-2.675, -268},
      {1.005, 101},
      {0.0049, 0},
      {-0.0049, 0},
      {1234.5649, 123456},
      {0.1 + 0.2, 30},
      {0.0, 0},
      {-0.0, 0},
      {1e13 + 0.05, 1'000'000'000'000'005},
      {70'000'000'000'000.0, text::MaxAmountGrosze},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(Money::ofAmount(c.x).grosze(), c.grosze) << c.x;
    EXPECT_EQ(RoundAmount(-2, c.x), static_cast<double>(c.grosze) / 100.0) << c.x;
  }
  EXPECT_EQ(Money::ofAmount(std::numeric_limits<double>::quiet_NaN()), Money());
}

// Sums are exact beyond what a double adds to the grosz: a thousand lines of 9 999 999 999,99 and more.
TEST(Money, SumsAreExactAtAnySize) {
  Money sum;
  const Money line = *Money::parse("9 999 999 999,99");
  for (int i = 0; i < 1000; ++i) {
    sum += line;
  }
  EXPECT_EQ(sum.text(), "9 999 999 999 990,00");
  Money big = Money::ofGrosze(text::MaxAmountGrosze);
  for (int i = 0; i < 1000; ++i) big += Money::ofGrosze(text::MaxAmountGrosze) + Money::ofGrosze(1);
  EXPECT_EQ(big.text(), "70 070 000 000 000 010,00");
  EXPECT_EQ(big.xmlText(), "70070000000000010");
  EXPECT_EQ((-big).plainText(), "-70070000000000010.00");
  EXPECT_EQ(Money::ofGrosze(std::numeric_limits<long long>::min()).plainText(), "-92233720368547758.08");
}

}  // namespace
