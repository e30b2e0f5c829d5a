// Trimming, splitting and joining texts.
#include <gtest/gtest.h>

#include "text/strings.h"

namespace {

TEST(Strings, TrimmedDropsOnlyTheGivenBlanksAtTheEnds) {
  EXPECT_EQ(text::trimmed(" \t a b \r\n"), "a b");
  EXPECT_EQ(text::trimmed(" \t "), "");
  EXPECT_EQ(text::trimmed(" x\n", " "), "x\n");
  EXPECT_EQ(text::trimmed(" Łódź "), "Łódź");
}

TEST(Strings, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(text::split("a||b", '|'), (V{"a", "", "b"}));
  EXPECT_EQ(text::split("", '|'), (V{""}));
  EXPECT_EQ(text::split("a|", '|'), (V{"a", ""}));
  EXPECT_EQ(text::split("KONTO; SORTR", ';'), (V{"KONTO", " SORTR"}));
}

// A message's empty line stays a line of its own: the box shows two breaks in a row.
TEST(Strings, JoinedPutsTheSeparatorBetweenEveryTwoPiecesEmptyOnesIncluded) {
  EXPECT_EQ(text::joined({"Uwaga !", "", "Plik istnieje."}, '\r'), "Uwaga !\r\rPlik istnieje.");
  EXPECT_EQ(text::joined({"", "x"}, '\r'), "\rx");
  EXPECT_EQ(text::joined({"x", ""}, '\r'), "x\r");
  EXPECT_EQ(text::joined({"Łódź"}, '\r'), "Łódź");
  EXPECT_EQ(text::joined({}, '\r'), "");
  EXPECT_EQ(text::split(text::joined({"a", "", "b"}, '|'), '|'), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
