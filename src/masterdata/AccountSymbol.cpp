// The rules of account symbols.
#include "AccountSymbol.h"
#include "text/strings.h"

#include "Wfkproc.h"
#include "text/encoding.h"

namespace {

// Lower-case letters don't pass, so text has to go through FoldPolishToAscii before it is tested
// here.
bool allowedInSymbol(char c) { return c == '-' || text::isDigit(c) || (c >= 'A' && c <= 'Z'); }

}  // namespace

// The second number falls by three for each segment, the two digits and the dash that
// ComposeAccountSymbol puts in. With a synthetic account of three digits and its dash, the sums
// 4+16, 4+3+13 and 4+6+10 all come to 20.
std::optional<MaskLayout> LayoutOfMask(long long maskNo) {
  switch (maskNo) {
    case 0: return MaskLayout{0, 16};
    case 1: return MaskLayout{1, 13};
    case 2: return MaskLayout{2, 10};
    default: return std::nullopt;
  }
}

// The result is two digits whatever the input: "12" stays, "7" gives "07", "a5" gives "05" and
// empty text gives "00".
std::string NormalizeSegment(std::string_view textIn) {
  // Two characters; a missing one counts as a blank (a mask edit shows an unfilled position as a blank).
  std::string s = text::left(textIn, 2);
  while (text::length(s) < 2) s += ' ';
  // Taken as whole characters, not bytes, so a Polish letter fills one position and both positions
  // exist.
  const std::u32string c = text::toUtf32(s);
  const auto digit = [](char32_t ch) { return ch >= U'0' && ch <= U'9'; };
  char first = digit(c[0]) ? static_cast<char>(c[0]) : '0';
  char32_t second = c[1];
  // A lone digit typed in the first position is moved to the units: "7" means 07, not 70.
  if (digit(c[0]) && !digit(second)) {
    second = static_cast<char32_t>(first);
    first = '0';
  }
  return std::string{first, digit(second) ? static_cast<char>(second) : '0'};
}

// Mask 1 with "201", "7" and "ABC" gives "201-07-ABC". Only the segments are normalised; the
// synthetic part and the tail go in as they are. Masks other than 0, 1 and 2 give nothing, as in
// LayoutOfMask.
std::optional<std::string> ComposeAccountSymbol(long long maskNo, std::string_view synthetic, std::string_view segment1,
                                                std::string_view segment2, std::string_view tail) {
  const std::string synt(synthetic);
  switch (maskNo) {
    case 0: return synt + "-" + std::string(tail);
    case 1: return synt + "-" + NormalizeSegment(segment1) + "-" + std::string(tail);
    case 2: return synt + "-" + NormalizeSegment(segment1) + "-" + NormalizeSegment(segment2) + "-" + std::string(tail);
    default: return std::nullopt;
  }
}

std::string ProposalTail(std::string_view proposal) {
  return text::length(proposal) > 4 ? text::mid(proposal, 4) : std::string();
}

std::string DroppedCharactersQuestion(std::string_view kept) {
  return "Program zmienił wpisany symbol pomijając polskie litery [Ą,Ę..Ź].\rDodanie nowej pozycji o symbolu <" +
         std::string(kept) + ">.\rCzy chcesz wprowadzić NOWY rekord ?";
}

std::string ReduceAccountSymbol(std::string_view textIn) {
  std::string symbol;
  for (char c : FoldPolishToAscii(textIn))
    if (allowedInSymbol(c)) symbol += c;
  return symbol;
}

// No symbol is returned in three cases: text under three characters, without a message; a "no" to
// the question about dropped characters; and a symbol that doesn't begin with three digits, after
// a warning.
std::optional<std::string> CleanAccountSymbol(std::string_view composed, const AccountSymbolPrompts& prompts) {
  if (text::length(composed) < 3) return std::nullopt;
  // Polish letters fold to their Latin letters; what is still outside the symbol's set (blanks, "/", other
  // letters, every byte of a character beyond ASCII) is dropped.
  std::string symbol = ReduceAccountSymbol(composed);
  // Compared with the folded text, not the typed one, because folding a Polish letter can itself
  // shorten the text in bytes. Folding alone therefore asks nothing.
  const bool dropped = symbol.size() != FoldPolishToAscii(composed).size();
  if (dropped && !prompts.askYesNo(DroppedCharactersCaption, DroppedCharactersQuestion(symbol))) return std::nullopt;
  // The blanks make positions 0 to 2 exist even in an empty symbol, and as they aren't digits,
  // "20" fails the test. Only this copy is padded.
  const std::string tested = symbol.size() < 4 ? symbol + "   " : symbol;
  if (!text::isDigit(tested[0]) || !text::isDigit(tested[1]) || !text::isDigit(tested[2])) {
    prompts.warning(LeadingDigitsCaption, LeadingDigitsWarning);
    return std::nullopt;
  }
  // A bare synthetic number gets its dash: "201" becomes "201-".
  if (symbol.size() == 3) symbol += '-';
  return symbol;
}
