// The one reader of amounts from outside the program: what it takes, to the grosz, and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "LocaleScope.h"
#include "text/amount.h"

namespace {

using text::AmountFault;
using text::AmountUnit;

// One row of the taking and of the refusing table. The text goes into readAmount, and the grosze
// and the fault are both compared, so a refused row carries 0 as its amount.
struct AmountCase {
  const char* text;
  long long grosze;  // when taken
  AmountFault fault;
};

// A comma or a point opens the decimals, and blanks may only part the whole part into groups of
// three. Missing decimals count as zeros: "+7" is 700 grosze and "12,5" is 1250.
TEST(ReadAmount, TakesEveryWayAnAmountIsWrittenToTheGrosz) {
  // Literals with a no-break blank are split right after it, because a hex escape in C++ swallows
  // every hex digit that follows: "\xA0234" would be one oversized character.
  const AmountCase cases[] = {
      {"1 234,56", 123456, AmountFault::None},
      {"1\xC2\xA0"
       "234,56",
       123456, AmountFault::None},  // a no-break blank between the groups
      {"1\xE2\x80\xAF"
       "234,56",
       123456, AmountFault::None},  // a narrow no-break blank
      {"1234.56", 123456, AmountFault::None},
      {"-1 234 567,89", -123456789, AmountFault::None},
      {"+7", 700, AmountFault::None},
      {"  12,5\t", 1250, AmountFault::None},
      {"\xC2\xA0"
       "0,01 ",
       1, AmountFault::None},
      {"-0,01", -1, AmountFault::None},
      {",50", 50, AmountFault::None},
      {"100.0000", 10000, AmountFault::None},  // zeros after the second decimal lose nothing
      {"9 999 999 999 999,99", 999999999999999, AmountFault::None},
      {"-9999999999999.99", -999999999999999, AmountFault::None},
      {"70 000 000 000 000,00", 7'000'000'000'000'000, AmountFault::None},  // the limit
      {"0012,30", 1230, AmountFault::None},
  };
  for (const AmountCase& c : cases) {
    // The expectations below print only figures, so the trace is what names the failing row.
    SCOPED_TRACE(c.text);
    const text::AmountRead r = text::readAmount(c.text);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.grosze, c.grosze);
  }
  // The double the tables get is the one nearest to the decimal amount.
  EXPECT_EQ(text::readAmount("1 234,56").value(), 1234.56);
  // The comparison has no tolerance: value() must give the very double the compiler makes of the
  // literal. At 15 significant digits a result one step off already fails.
  EXPECT_EQ(text::readAmount("9999999999999,99").value(), 9999999999999.99);
}

// The fault tells a well-formed amount from a malformed one: "12,345" is a number with a decimal
// too many, while "1.234,56" mixes two marks and is no number. The 26-digit row is more than a
// long long holds and must end as BeyondLimit, not wrap round.
TEST(ReadAmount, RefusesWhatWouldLoseAGroszOrIsNoAmount) {
  // The rows with blanks each break the group rule in another way: "12 34" has a last group of two
  // digits, "1234 567" a first group of four, "1 234 5" a last group of one, and "1  234" two
  // blanks in a row.
  const AmountCase cases[] = {
      {"", 0, AmountFault::Empty},
      {"   ", 0, AmountFault::Empty},
      {"12,345", 0, AmountFault::TooManyDecimals},
      {"0,001", 0, AmountFault::TooManyDecimals},
      {"1.2301", 0, AmountFault::TooManyDecimals},
      {"1e15", 0, AmountFault::NotANumber},
      {"1E2", 0, AmountFault::NotANumber},
      {"70 000 000 000 000,01", 0, AmountFault::BeyondLimit},
      {"100000000000000.01", 0, AmountFault::BeyondLimit},
      {"99999999999999999999999999", 0, AmountFault::BeyondLimit},
      {"1.234,56", 0, AmountFault::NotANumber},
      {"1,234.56", 0, AmountFault::NotANumber},
      {"12 34", 0, AmountFault::NotANumber},
      {"1234 567", 0, AmountFault::NotANumber},
      {"1 234 5", 0, AmountFault::NotANumber},
      {"1  234", 0, AmountFault::NotANumber},
      {"12,", 0, AmountFault::NotANumber},
      {"-", 0, AmountFault::NotANumber},
      {"--5", 0, AmountFault::NotANumber},
      {"12 PLN", 0, AmountFault::NotANumber},
      {"NETTO", 0, AmountFault::NotANumber},
      {"0x10", 0, AmountFault::NotANumber},
      {"inf", 0, AmountFault::NotANumber},
      {"nan", 0, AmountFault::NotANumber},
      {"1,2,3", 0, AmountFault::NotANumber},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.text);
    const text::AmountRead r = text::readAmount(c.text);
    EXPECT_EQ(r.fault, c.fault);
    // A refusal leaves no half-read digits behind, such as the 12 of "12 34".
    EXPECT_EQ(r.grosze, 0);
    EXPECT_FALSE(r.ok());
  }
  // The limit stands written out in the message, so a changed limit needs this text changed along
  // with the boundary rows.
  EXPECT_EQ(text::amountFaultText(AmountFault::TooManyDecimals), "Kwota może mieć najwyżej dwa miejsca po przecinku.");
  EXPECT_EQ(text::amountFaultText(AmountFault::BeyondLimit), "Kwota nie może przekroczyć 70 000 000 000 000,00.");
}

// In this unit nothing is scaled: "12345" stays 12345, where the default unit counts whole zlotys.
// The decimal mark and the group blanks that the default unit takes are refused here.
TEST(ReadAmount, WholeGroszeTakeOnlyASignAndDigits) {
  EXPECT_EQ(text::readAmount("12345", AmountUnit::Grosze).grosze, 12345);
  EXPECT_EQ(text::readAmount("-500", AmountUnit::Grosze).grosze, -500);
  // The limit is the same sum in both units: 7000000000000000 grosze are 70 000 000 000 000,00,
  // and one grosz more is refused.
  EXPECT_EQ(text::readAmount("7000000000000000", AmountUnit::Grosze).grosze, 7000000000000000);
  EXPECT_EQ(text::readAmount("7000000000000001", AmountUnit::Grosze).fault, AmountFault::BeyondLimit);
  for (const char* bad : {"12.5", "12,50", "1 000", "12A", "1e3"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(text::readAmount(bad, AmountUnit::Grosze).fault, AmountFault::NotANumber);
  }
  EXPECT_EQ(text::readAmount("", AmountUnit::Grosze).fault, AmountFault::Empty);
}

// The one preparation of an import's amount column: only the ends and the currency word go, so that what stands
// between the digits reaches the reader's group rule.
TEST(AmountText, DropsTheBlanksAtTheEndsAndTheCurrencyWordOnly) {
  // In UTF-8 these blanks take two and three bytes, so the trimming has to take them off as whole
  // characters.
  const std::string nbsp = "\xC2\xA0", narrow = "\xE2\x80\xAF";
  // Blanks must go again once the currency word is off. In the row ending with "ZŁ" the last blank
  // goes first, then the word, then the narrow blank it uncovers, while the blank inside "1
  // 234,56" stays.
  const std::pair<std::string, std::string> cases[] = {
      {" \t-1 234,56 PLN\r\n", "-1 234,56"},
      {"zł 0,01", "0,01"},
      {"12,50zł", "12,50"},
      {"Pln" + nbsp + "7", "7"},
      {narrow + "1" + nbsp + "234,56" + narrow + "ZŁ" + nbsp, "1" + nbsp + "234,56"},
      {"12 34", "12 34"},
      {"12\t34", "12\t34"},
      {"1 23,45", "1 23,45"},
      {"12\xEF\xBF\xBD" "34", "12\xEF\xBF\xBD" "34"},  // a control character the line reader marked
      {"1e3", "1e3"},
      {"PLN 12 PLN", "12 PLN"},  // one currency word
      {"", ""},
      {" \t" + nbsp, ""},
      {"PLN", ""},
      {" zł ", ""},
  };
  for (const auto& [field, prepared] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(text::amountText(field), prepared);
  }
  // What the reader then makes of them.
  EXPECT_EQ(text::readAmount(text::amountText("-1 234,56 PLN")).grosze, -123456);
  EXPECT_EQ(text::readAmount(text::amountText("1" + nbsp + "234,56")).grosze, 123456);
  // Preparing a field must not mend it: with its inner blank dropped, "12 34" would pass as 1234.
  // Of "PLN 12 PLN" the second word remains, and the reader refuses it.
  for (const char* refused : {"12 34", "12\t34", "1 23,45", "12\xEF\xBF\xBD" "34", "PLN 12 PLN"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(text::readAmount(text::amountText(refused)).fault, AmountFault::NotANumber);
  }
  // A currency word without figures counts as an empty field, not as a malformed number.
  for (const char* empty : {"", "   ", "PLN"}) EXPECT_EQ(text::readAmount(text::amountText(empty)).fault, AmountFault::Empty);
}

TEST(ReadAmount, TheSystemLocaleChangesNothing) {
  // The scope object needs its name: an unnamed temporary would be destroyed before the reads
  // below.
  const testlocale::LocaleScope polish(testlocale::Polish);
  EXPECT_EQ(text::readAmount("1234.56").grosze, 123456);
  EXPECT_EQ(text::readAmount("1234,56").grosze, 123456);
}

}  // namespace
