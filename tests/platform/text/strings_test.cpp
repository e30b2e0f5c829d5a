// Trimming and splitting texts.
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

}  // namespace
