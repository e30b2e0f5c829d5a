// Polish case and folding.
#include <gtest/gtest.h>

#include "text/polish.h"

namespace {

TEST(PolishCase, UpperAndLowerEveryPolishLetter) {
  EXPECT_EQ(text::upperPl("ąćęłńóśźż"), "ĄĆĘŁŃÓŚŹŻ");
  EXPECT_EQ(text::lowerPl("ĄĆĘŁŃÓŚŹŻ"), "ąćęłńóśźż");
  EXPECT_EQ(text::upperPl("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  EXPECT_EQ(text::upperPl(""), "");
}

// Both cases fold to the same capital ASCII letter, so "Łódź" gives "LODZ". Spaces and digits pass
// through.
TEST(PolishCase, FoldEveryPolishLetter) {
  EXPECT_EQ(text::foldPl("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"), "ACELNOSZZACELNOSZZ");
  EXPECT_EQ(text::foldPl("Łódź"), "LODZ");
  EXPECT_EQ(text::foldPl("Żuk 1"), "ZUK 1");
  EXPECT_EQ(text::foldPl(""), "");
}

TEST(PolishCase, ComparisonIgnoresCaseOfPolishLetters) {
  EXPECT_TRUE(text::equalNoCase("żółw", "ŻÓŁW"));
  // Only case is ignored: "ż" and "Z" stay different letters here, unlike after foldPl.
  EXPECT_FALSE(text::equalNoCase("żółw", "ZOLW"));
  EXPECT_LT(text::compareNoCase("abc", "ABD"), 0);
  // When one text is the start of the other, the longer one sorts after it.
  EXPECT_GT(text::compareNoCase("abcd", "ABC"), 0);
  EXPECT_TRUE(text::startsWithNoCase("Łódzka 5", "łÓD"));
  EXPECT_TRUE(text::containsNoCase("Sprzedaż towarów", "TOWARÓW"));
  // An empty text is found in any text, but nothing is found in an empty one.
  EXPECT_TRUE(text::containsNoCase("x", ""));
  EXPECT_FALSE(text::containsNoCase("", "x"));
}

}  // namespace
