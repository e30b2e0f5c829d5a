// The rules of account symbols as tables of cases: the layout of each mask, the normalised segment, the
// composition by mask number, the proposal's tail, and the cleaning with the question and the warning it shows.
#include "AccountSymbol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(MaskLayout, SegmentsAndTailByMaskNumber) {
  ASSERT_TRUE(LayoutOfMask(0));
  EXPECT_EQ(LayoutOfMask(0)->segments, 0);
  EXPECT_EQ(LayoutOfMask(0)->tailLength, 16);
  EXPECT_EQ(LayoutOfMask(1)->segments, 1);
  EXPECT_EQ(LayoutOfMask(1)->tailLength, 13);
  EXPECT_EQ(LayoutOfMask(2)->segments, 2);
  EXPECT_EQ(LayoutOfMask(2)->tailLength, 10);
  EXPECT_FALSE(LayoutOfMask(3));
  EXPECT_FALSE(LayoutOfMask(-1));
}

TEST(NormalizeSegment, NeverBlankAlwaysTwoDigits) {
  const std::pair<const char*, const char*> cases[] = {{"  ", "00"}, {"5 ", "05"}, {" 5", "05"}, {"12", "12"},
                                                       {"A5", "05"}, {"5A", "05"}, {"AB", "00"}, {"", "00"},
                                                       {"5", "05"},  {"07", "07"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeSegment(in), out) << '"' << in << '"';
}

TEST(ComposeAccountSymbol, ByMaskNumber) {
  struct Case {
    long long mask;
    const char *synt, *seg1, *seg2, *tail;
    std::optional<std::string> symbol;
  };
  const Case cases[] = {
      {1, "201", "05", "  ", "", "201-05-"},         // an empty tail keeps the trailing dash
      {2, "201", "01", "  ", "AB", "201-01-00-AB"},  // a blank segment becomes 00
      {2, "201", "1 ", " 2", "X", "201-01-02-X"},    // a segment not left yet is normalised as on leaving
      {0, "201", "", "", "ABCDE", "201-ABCDE"},
      {0, "201", "99", "99", "", "201-"},  // mask 0 has no segments
      {1, "402", "AB", "", "7", "402-00-7"},
      {5, "201", "01", "02", "X", std::nullopt},  // no such mask: the proposal stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComposeAccountSymbol(c.mask, c.synt, c.seg1, c.seg2, c.tail), c.symbol) << c.mask << " " << c.tail;
}

TEST(ReduceAccountSymbol, FoldedAndOnlySymbolCharactersKept) {
  const std::pair<const char*, const char*> cases[] = {{"301-Łódź", "301-LODZ"}, {"402-01/x 1", "402-01X1"},
                                                       {"201-ab", "201-AB"},     {"ŻĄĆĘŃŚ-źó", "ZACENS-ZO"},
                                                       {"  100- ", "100-"},      {"/// ", ""},
                                                       {"7€0-ß", "70-"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ReduceAccountSymbol(in), out) << in;
}

TEST(ProposalTail, FromTheFifthCharacter) {
  EXPECT_EQ(ProposalTail("201-ABCDE"), "ABCDE");
  EXPECT_EQ(ProposalTail("201-Ż"), "Ż");
  EXPECT_EQ(ProposalTail("201-"), "");
  EXPECT_EQ(ProposalTail("201"), "");
  EXPECT_EQ(ProposalTail(""), "");
}

// What the cleaning asked and warned, and how the question was answered.
struct Cleaning {
  const char* composed;
  bool answerYes;
  std::optional<std::string> symbol;
  std::vector<std::string> shown;
};

void PrintTo(const Cleaning& c, std::ostream* os) { *os << c.composed; }

class CleanAccountSymbolCases : public testing::TestWithParam<Cleaning> {};

TEST_P(CleanAccountSymbolCases, AsksAndWarnsAsTheSymbolNeeds) {
  const Cleaning& c = GetParam();
  std::vector<std::string> shown;
  const AccountSymbolPrompts prompts{[&](std::string_view caption, std::string_view text) {
                                       shown.push_back("ask " + std::string(caption) + " | " + std::string(text));
                                       return c.answerYes;
                                     },
                                     [&](std::string_view caption, std::string_view text) {
                                       shown.push_back("warning " + std::string(caption) + " | " + std::string(text));
                                     }};
  EXPECT_EQ(CleanAccountSymbol(c.composed, prompts), c.symbol);
  EXPECT_EQ(shown, c.shown);
}

std::string question(const std::string& kept) {
  return "ask Pytanie ? | Program zmienił wpisany symbol pomijając polskie litery [Ą,Ę..Ź].\rDodanie nowej pozycji "
         "o symbolu <" +
         kept + ">.\rCzy chcesz wprowadzić NOWY rekord ?";
}
const std::string Warning = "warning Uwaga ! | Trzy pierwsze znaki konta muszą być cyfrowe [ 0..9 ] ";

INSTANTIATE_TEST_SUITE_P(
    Symbols, CleanAccountSymbolCases,
    testing::Values(Cleaning{"20", true, std::nullopt, {}},  // shorter than 3: refused without a word
                    Cleaning{"", true, std::nullopt, {}},
                    Cleaning{"201", true, "201-", {}},  // three characters get the dash
                    Cleaning{"201-05-AB", true, "201-05-AB", {}},
                    Cleaning{"201-ab", true, "201-AB", {}},      // raised silently
                    Cleaning{"201-żółw", true, "201-ZOLW", {}},  // Polish letters folded silently
                    Cleaning{"201-ŁĄKA ŚĆ", true, "201-LAKASC", {question("201-LAKASC")}},
                    Cleaning{"201-A B", true, "201-AB", {question("201-AB")}},
                    Cleaning{"201-A/B", true, "201-AB", {question("201-AB")}},
                    Cleaning{"201-A/B", false, std::nullopt, {question("201-AB")}},  // No: refused, no warning
                    Cleaning{"201-é", true, "201-", {question("201-")}},             // no Latin base letter
                    Cleaning{"AB1-01", true, std::nullopt, {Warning}}, Cleaning{"20A", true, std::nullopt, {Warning}},
                    Cleaning{"2 0", true, std::nullopt, {question("20"), Warning}},  // too short once cleaned
                    Cleaning{"2 0", false, std::nullopt, {question("20")}}),
    [](const testing::TestParamInfo<Cleaning>& i) { return "Case" + std::to_string(i.index); });

}  // namespace
