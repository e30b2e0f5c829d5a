// The shared helpers. The grouped amount text and the amount in words work on the fixed-width text of the
// amount, position by position, so their output is exact to the blank.
#include "Wfkproc.h"
#include "text/strings.h"

#include <array>
#include <cmath>
#include <vector>

#include "qjTyp.h"
#include "sys/environment.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

std::string PadRightFixed(std::string_view textIn, int n) {
  // A negative n would turn into a huge count in the unsigned casts below, so it ends here as an
  // empty text.
  if (n <= 0) return "";
  const std::size_t len = text::length(textIn);
  std::string s(textIn);
  // The shortfall is counted in characters, and a blank is one byte, so the appended byte count
  // matches. A text already longer than n skips this and is only cut.
  if (len < static_cast<std::size_t>(n)) s.append(static_cast<std::size_t>(n) - len, ' ');
  return text::left(s, static_cast<std::size_t>(n));
}

std::string PadLeftWith(std::string_view textIn, int width, std::string_view ch) {
  std::string s(textIn);
  // Without a pad character the loop could never widen the text, so it comes back unpadded.
  if (ch.empty()) return s;
  const std::string c = text::left(ch, 1);
  // Only the first character of ch is used. It may take several bytes, so len counts the added
  // characters rather than relying on s.size(). A text longer than width is not cut: "7" with
  // width 3 and "0" gives "007", "1234" stays "1234".
  for (std::size_t len = text::length(s); static_cast<int>(len) < width; ++len) s.insert(0, c);
  return s;
}

std::string PadRightWith(std::string_view textIn, int width, std::string_view ch) {
  std::string s(textIn);
  if (ch.empty()) return s;
  const std::string c = text::left(ch, 1);
  for (std::size_t len = text::length(s); static_cast<int>(len) < width; ++len) s += c;
  return s;
}

OneSidedBalance SplitBalance(int precision, double debit, double credit) {
  // Sums of 100 and 30 give {70, 0}. A NaN on either side fails this comparison and ends up on the
  // credit side.
  if (debit >= credit) return {RoundAmount(precision, debit - credit), 0};
  return {0, RoundAmount(precision, credit - debit)};
}

std::string StripSpaces(std::string_view textIn) {
  std::string out;
  for (char c : textIn)
    if (c != ' ') out += c;
  return out;
}

std::string StripSpacesAndDashes(std::string_view textIn) {
  std::string out;
  for (char c : textIn)
    if (c != ' ' && c != '-') out += c;
  return out;
}

std::string KeepNumericChars(std::string_view textIn) {
  std::string out;
  for (char c : textIn)
    if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.') out += c;
  return out;
}

std::string FoldPolishToAscii(std::string_view textIn) { return text::foldPl(textIn); }

std::string SymbolChars(std::string_view textIn) {
  std::string out;
  // Folding comes first because the filter below knows only capital ASCII letters; unfolded, "ż"
  // or "a" would be dropped instead of kept as "Z" or "A".
  for (char c : FoldPolishToAscii(textIn))
    if (c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) out += c;
  return out;
}

std::string ConvertedContractorSymbol(std::string_view sourceSymbol) {
  // Padding only lengthens: a symbol of more than five characters keeps its full length.
  return PadRightWith(SymbolChars(sourceSymbol), 5, "-");
}

std::string UpperCasePolish(std::string_view textIn) { return text::upperPl(textIn); }

void SignalBeep() { sys::beep(); }

namespace {

// The first entries stand for 100, 10, 20 and 1, so the index is the digit minus '1' for hundreds
// and units, minus '0' for teens and minus '2' for tens. The blanks inside the entries reach the
// output as they stand, since AmountInWords joins them without trimming.
struct WordTables {
  std::array<const char*, 9> hundreds;
  std::array<const char*, 10> teens;
  std::array<const char*, 8> tens;
  std::array<const char*, 9> units;
  std::array<const char*, 2> magnitudes3;  // after the first and second of three groups
  std::array<const char*, 3> magnitudes4;  // after the first three of four groups
};

const WordTables kPolish = {
    {" STO ", " DWIEŚCIE ", " TRZYSTA ", " CZTERYSTA ", " PIĘĆSET ", " SZEŚĆSET ", " SIEDEMSET ", " OSIEMSET ",
     " DZIEWIĘĆSET "},
    {" DZIESIĘĆ ", " JEDENAŚCIE ", " DWANAŚCIE ", " TRZYNAŚCIE ", " CZTERNAŚCIE ", " PIĘTNAŚCIE ", " SZESNAŚCIE ",
     " SIEDEMNAŚCIE ", " OSIEMNAŚCIE ", " DZIEWIĘTNAŚCIE "},
    {" DWADZIEŚCIA ", " TRZYDZIEŚCI ", " CZTERDZIEŚCI ", " PIĘĆDZIESIĄT ", " SZEŚĆDZIESIĄT ", " SIEDEMDZIESIĄT ",
     " OSIEMDZIESIĄT ", " DZIEWIĘĆDZIESIĄT "},
    {" JEDEN ", " DWA ", " TRZY ", " CZTERY ", " PIĘĆ ", " SZEŚĆ ", " SIEDEM ", " OSIEM ", " DZIEWIĘĆ "},
    {"mln ", "tyś "},
    {"mld ", "mln ", "tyś "},
};

const WordTables kEnglish = {
    {" HUNDRED ", " TWO HUNDRED ", " THREE HUNDRED ", " FOUR HUNDRED ", " FIVE HUNDRED ", " SIX HUNDRED ",
     " SEVEN HUNDRED ", " EIGHT HUNDRED ", " NINE HUNDRED "},
    {" TEN ", " ELEVEN ", " TWELVE ", " THIRTEEN ", " FOURTEEN ", " FIFTEEN ", " SIXTEEN ", " SEVENTEEN ", " EIGHTEEN ",
     " NINETEEN "},
    {" TWENTY ", " THIRTY ", " FORTY ", " FIFTY ", " SIXTY ", " SEVENTY ", " EIGHTY ", " NINETY "},
    {" ONE ", " TWO ", " THREE ", " FOUR ", " FIVE ", " SIX ", " SEVEN ", " EIGHT ", " NINE "},
    {"million ", "thousand "},
    {"billion ", "million ", " thousand "},
};

// s[from..from+2] counted from 1, blanks where s is shorter.
std::string group(const std::string& s, std::size_t from) {
  // The result has three characters even past the end of s, so the caller can read all three
  // digits unchecked. from must be at least 1.
  std::string g;
  for (std::size_t i = from - 1; i < from + 2; ++i) g += i < s.size() ? s[i] : ' ';
  return g;
}

}  // namespace

// Reads the digits out of the grouped text instead of calculating with x, so the words match the
// printed amount. The group offsets here depend on the layout FormatAmountGrouped produces;
// changing one means changing the other.
std::string AmountInWords(std::string_view currency, int language, double x) {
  const std::string s = FormatAmountGrouped(x);
  std::vector<std::string> groups;
  // Up to this limit the groups are separated, so their starts lie four apart; above it the digits
  // run together and the starts lie three apart. In both layouts the last group ends at position
  // 12 and the cents stand at 14 and 15.
  if (x <= 999999999.99) groups = {group(s, 2), group(s, 6), group(s, 10)};
  else groups = {group(s, 1), group(s, 4), group(s, 7), group(s, 10)};
  // The size test keeps substr from throwing on a short text; "Nan" or "+Inf" gets "00".
  const std::string cents = std::isfinite(x) && s.size() >= 15 ? s.substr(13, 2) : std::string("00");

  std::string words;
  const WordTables* t = language == 0 ? &kPolish : language == 1 ? &kEnglish : nullptr;
  if (t != nullptr && std::isfinite(x)) {
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
      const std::string& g = groups[gi];
      const char h = g[0], d = g[1], u = g[2];
      // Blanks, zeros and a sign fall outside the digit ranges and add no word.
      if (h >= '1' && h <= '9') words += t->hundreds[static_cast<std::size_t>(h - '1')];
      // A tens digit of 1 takes one word for both digits, and the units line below then stays
      // silent: "215" gives DWIEŚCIE and PIĘTNAŚCIE.
      if (d == '1' && text::isDigit(u)) words += t->teens[static_cast<std::size_t>(u - '0')];
      if (d >= '2' && d <= '9') words += t->tens[static_cast<std::size_t>(d - '2')];
      if (d != '1' && u >= '1' && u <= '9') words += t->units[static_cast<std::size_t>(u - '1')];
      const bool last = gi + 1 == groups.size();
      // The magnitude follows a group only once something has been spoken and the group is not all
      // zeros: 1 000 005 gets "mln" after JEDEN, but no "tyś" for its middle group.
      if (!last && !words.empty() && g != "000" && text::isDigit(u))
        words += groups.size() == 3 ? t->magnitudes3[gi] : t->magnitudes4[gi];
    }
  }
  // An amount below one has no words: 0.50 with currency "PLN" gives " PLN 50/100".
  return words + " " + std::string(currency) + " " + cents + "/100";
}

std::string DaysInMonthOf(int month, int year) {
  if (month == 4 || month == 6 || month == 9 || month == 11) return "30";
  if (month == 2) return text::isLeapYear(year) ? "29" : "28";
  return "31";
}

// The result goes into the shared qj record, so each call overwrites the previous one.
void DaysInMonth(int month, int year) { qj.DaysInMonthText = DaysInMonthOf(month, year); }

void DaysInMonth(std::string_view month, std::string_view year) {
  // An unreadable month becomes 0, which DaysInMonthOf answers with "31".
  DaysInMonth(static_cast<int>(text::parseInt(month).value_or(0)), static_cast<int>(text::parseInt(year).value_or(0)));
}
