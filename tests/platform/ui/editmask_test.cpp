// Edit masks of the windows: the editing text a value is shown as, and the saved text of an editing text.
#include <gtest/gtest.h>

#include "ui/editmask.h"

namespace {

// One row of the format table: the mask and value go in, and the editing text and the text saved
// back from it are expected out. Both results are compared as whole UTF-8 strings, so every
// trailing blank in editText counts.
struct FormatCase {
  const char* name;
  const char* mask;
  const char* value;
  const char* editText;
  const char* saved;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class EditMaskFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(EditMaskFormat, ShowsValueAndSavesIt) {
  const auto& c = GetParam();
  const ui::EditMask mask(QString::fromUtf8(c.mask));
  const QString edit = mask.format(QString::fromUtf8(c.value));
  EXPECT_EQ(edit.toStdString(), c.editText);
  // Saving starts from the editing text just made, so this covers the way back: "12" is shown as
  // "12-   " and saved as "12-", with the literal kept and the trailing blanks cut.
  EXPECT_EQ(mask.saved(edit).toStdString(), c.saved);
}

// The mask's second field decides whether literals are saved (1 gives "12-345", 0 gives "12345"),
// and the third is the character shown at an unfilled position. A gap inside the text is saved as
// a space even when the blank is "_", so "2_1" gives "2 1". A leading "!" aligns a short value to
// the right: "5" under "!99" is shown as " 5".
INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskFormat,
    testing::Values(
        FormatCase{"PostCodeFull", "00-000;1; ", "12-345", "12-345", "12-345"},
        FormatCase{"PostCodeDigitsOnly", "00-000;1; ", "12345", "12-345", "12-345"},
        FormatCase{"PostCodePartial", "00-000;1; ", "12", "12-   ", "12-"},
        FormatCase{"PostCodeEmpty", "00-000;1; ", "", "  -   ", ""},
        FormatCase{"PrefixNonDigitLeavesGap", ">999;1;_", "2a1", "2_1", "2 1"},
        FormatCase{"PrefixDigits", ">999;1;_", "224", "224", "224"},
        FormatCase{"BankAccountGroups", "99 9999 9999 9999 9999 9999 9999;1;_", "12 3456",
                   "12 3456 ____ ____ ____ ____ ____", "12 3456"},
        FormatCase{"BankAccountDigits", "99 9999 9999 9999 9999 9999 9999;1;_", "12345678901234567890123456",
                   "12 3456 7890 1234 5678 9012 3456", "12 3456 7890 1234 5678 9012 3456"},
        FormatCase{"DateBlankPlaceholder", "!9999-99-99;1; ", "2019-03-15", "2019-03-15", "2019-03-15"},
        FormatCase{"DateEmpty", "!9999-99-99;1; ", "", "    -  -  ", ""},
        FormatCase{"BirthDateUnderscore", "!0000-00-00;1;_", "1970-01-02", "1970-01-02", "1970-01-02"},
        FormatCase{"AccountLowerCaseBecomesUpper", ">999\\-aaaaaaaaaaaaaaaa;1; ", "201-abc12", "201-ABC12           ",
                   "201-ABC12"},
        FormatCase{"AccountDefaultFrom", ">999\\-aaaaaaaaaaaaaaaa;1; ", "000-", "000-                ", "000-"},
        FormatCase{"DayRightAligned", "!99;1; ", "5", " 5", "5"}, FormatCase{"DayFull", "!99;1; ", "31", "31", "31"},
        FormatCase{"LiteralsNotSaved", "00-000;0;_", "12-345", "12-345", "12345"},
        FormatCase{"LiteralsNotSavedPartial", "00-000;0;_", "1234", "12-34_", "1234"}),
    [](const testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

TEST(EditMask, ReadsItsFields) {
  const ui::EditMask account(">999\\-aaaaaaaaaaaaaaaa;1; ");
  // Three digits, the dash and sixteen letter positions make 20. The ">" and the backslash take no
  // position of their own.
  EXPECT_EQ(account.length(), 20);
  EXPECT_TRUE(account.isLiteral(3));
  EXPECT_EQ(account.blank(), QChar(' '));
  EXPECT_TRUE(account.savesLiterals());
  EXPECT_FALSE(account.rightAligned());

  // A mask without the two trailing fields falls back to "_" as the blank and to saving its
  // literals.
  const ui::EditMask noFields("000");
  EXPECT_EQ(noFields.blank(), QChar('_'));
  EXPECT_TRUE(noFields.savesLiterals());

  const ui::EditMask day("!99;1; ");
  EXPECT_TRUE(day.rightAligned());
  EXPECT_EQ(day.length(), 2);
}

TEST(EditMask, AcceptsByPositionKindAndCase) {
  const ui::EditMask m(">0L<la\\9c#");
  // positions: 0 digit, L letter (upper), l letter (lower), a letter-or-digit (lower), literal "9", c any, # sign
  EXPECT_EQ(m.accept(0, '7'), QChar('7'));
  // A refused character gives an empty result, which tests as false.
  EXPECT_FALSE(m.accept(0, 'x'));
  EXPECT_EQ(m.accept(1, QChar(0x0105)), QChar(0x0104));  // "ą" -> "Ą"
  EXPECT_FALSE(m.accept(1, '1'));
  EXPECT_EQ(m.accept(2, 'Q'), QChar('q'));
  EXPECT_EQ(m.accept(3, '5'), QChar('5'));
  EXPECT_FALSE(m.accept(3, '-'));
  EXPECT_FALSE(m.accept(4, '9'));  // a literal takes nothing
  EXPECT_EQ(m.accept(5, '%'), QChar('%'));
  EXPECT_EQ(m.accept(6, '-'), QChar('-'));
}

TEST(EditMask, CompletenessCountsRequiredPositionsOnly) {
  const ui::EditMask postCode("00-000;1; ");
  // Positions 4 and 5 are still blank and "0" demands a digit there. The "9" of the mask below is
  // optional, so three blanks already count as complete.
  EXPECT_FALSE(postCode.isComplete("12-3  "));
  EXPECT_TRUE(postCode.isComplete("12-345"));
  const ui::EditMask optional("999;1;_");
  EXPECT_TRUE(optional.isComplete("___"));
}

TEST(EditMask, NormaliseKeepsPositionsAndLiterals) {
  // The text is read position by position and gaps are not closed up. In "1a-3" the "a" falls on a
  // digit position and leaves a blank, so the "3" stays at position 3.
  const ui::EditMask postCode("00-000;1; ");
  EXPECT_EQ(postCode.normalise("12x345").toStdString(), "12-345");  // the literal stays in place
  EXPECT_EQ(postCode.normalise("1a-3").toStdString(), "1 -3  ");    // a letter is no digit
  EXPECT_EQ(postCode.normalise("").toStdString(), "  -   ");
}

}  // namespace
