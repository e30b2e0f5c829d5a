// Number texts of the program: the classic fixed-width conversion Str(x:w:d) that the helpers build on to the
// character, the display masks of the grids and printouts ("# ### ##0.00", "0.00 %", ...), and the reading of
// typed numbers. Nothing here throws or crashes on bad input: a non-finite value gives "Nan", "+Inf" or "-Inf",
// a text that is not a number gives std::nullopt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The widest number text and the most decimals a mask or a fixed-width conversion gives: past what any amount
// can show, and small enough that no mask can make a text of gigabytes.
inline constexpr int MaxFormatWidth = 64;
inline constexpr int MaxFormatDecimals = 15;

// Str(x : width : decimals): x with `decimals` decimals (halves away from zero, decimal point "."),
// right-aligned with leading blanks in at least `width` characters. A negative `decimals` counts as 0; a
// width or number of decimals past MaxFormatWidth or MaxFormatDecimals counts as that limit.
std::string strFixed(double x, int width, int decimals);

// Str(n : width) for a whole number.
std::string strInt(long long n, int width);

// The display mask language of the grids and printouts:
//   "0"  a digit, always shown;  "#"  a digit, shown only when significant;
//   "."  the decimal separator (shown as `decimalSep`);
//   " " or "," between integer digit placeholders: a group separator, shown as a blank between digits that are
//        printed and never in front of the first one;
//   any other character (such as "%" or a blank after the number) is copied; "%" does not scale the value;
//   "pos;neg;zero" sections as usual (the negative section prints the value without its sign).
// "# ### ##0.00" of 1234567.891 is "1 234 567,89"; of 5 is "5,00"; of -1234.5 is "-1 234,50".
// "#0 %" of 12 is "12 %"; "0.00 %" of 7.5 is "7,50 %".
std::string formatFloat(std::string_view mask, double x, char decimalSep = ',');

// One section of a display mask, as formatFloat reads it: literal text before the first and after the last
// digit placeholder, the "0" placeholders before the point, the "0" and "#" after it, and whether a blank or
// "," among the integer placeholders asks for digit groups.
struct MaskSection {
  std::string prefix, suffix;
  bool hasDigits = false;  // the section has at least one digit placeholder
  bool hasPoint = false;
  int intMin = 0;
  int fracMin = 0, fracMax = 0;
  bool grouped = false;
};

// The "pos;neg;zero" sections of a mask (at least one, possibly empty).
std::vector<std::string_view> splitMaskSections(std::string_view mask);
MaskSection readMaskSection(std::string_view section);

// x with up to 15 significant digits and no trailing zeros ("1234.5", "12", "1e+20"), the decimal point shown as
// `decimalSep`: the text of a number that no display mask formats. Never "-0".
std::string plainNumber(double x, char decimalSep = '.');

// The C format "%<width>.<decimals>f" (used with width 15, decimals 0 for transaction numbers).
std::string formatFixedWidth(double x, int width, int decimals);

// A display mask written as a C format, "%<width>.<decimals>f" or "%.<decimals>f" ("%15.0f"): its width (0 when
// it gives none) and decimals; std::nullopt for a mask that is not one, or whose width or decimals pass
// MaxFormatWidth or MaxFormatDecimals.
struct FixedFormat {
  int width = 0;
  int decimals = 0;
};
std::optional<FixedFormat> readFixedFormat(std::string_view mask);

// Why a display mask cannot be used, as a message naming it: a C format whose width or decimals pass the
// limits ("%2000000000.2f", "%1.1500000000f"); std::nullopt for a usable mask.
std::optional<std::string> maskError(std::string_view mask);

// x by a display mask of the grids and datasets: a C format mask through formatFixedWidth, a mask maskError
// refuses as plainNumber, any other mask through formatFloat.
std::string formatMasked(std::string_view mask, double x, char decimalSep = ',');

// Reads a number typed or stored as text, with the given decimal separator ("." is accepted as well);
// blanks around it are ignored. Empty text, a lone "-", letters or two separators give std::nullopt.
std::optional<double> parseNumber(std::string_view s, char decimalSep = ',');

// Reads a whole number (optional sign, digits, blanks around). Anything else gives std::nullopt.
std::optional<long long> parseInt(std::string_view s);

}  // namespace text
