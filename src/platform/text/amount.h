// The one reader of an amount written as text by another program or typed into an import file: every import
// reads its amounts here, so that a file is refused for the same reasons whatever window reads it. An amount is
// read into whole grosze (a 64-bit integer), exactly, and only then becomes the double the tables store: nothing
// is rounded on the way, and a text that would lose a grosz is refused instead.
//
//   "1 234,56"  "1234.56"  "-12,5"  "+7"        złoty, a comma or a point before the grosze, the integer part in
//   "1 234 567,00" (blank or no-break blank)    groups of three separated by a blank or a no-break blank
//   "100.0000"                                  zeros after the second decimal change nothing and are taken
//   "12,345"  "1e15"  "1.234,56"  "12 34"       refused: a third decimal, an exponent, two separators, a group
//                                               that is not three digits
//   "123456" (AmountUnit::Grosze)               whole grosze, a sign allowed, nothing else
//
// Blanks and tabs around the text are ignored. Nothing here depends on the system locale. An import hands the
// reader a column or field as amountText prepares it: the blanks at its ends and the currency word dropped, the
// blanks inside left to the reader's group rule.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The largest amount taken in, in grosze: 70 000 000 000 000,00, the one amount limit of the program (the amount
// boxes, the readers and the imports). Every amount up to it has a double of its own closer than half a grosz,
// so the table files, which store doubles, give back each such amount to the grosz. Sums are not limited by it.
inline constexpr long long MaxAmountGrosze = 7'000'000'000'000'000;

// The limit as the messages write it.
inline constexpr std::string_view MaxAmountText = "70 000 000 000 000,00";

enum class AmountFault {
  None,
  Empty,            // nothing but blanks
  NotANumber,       // not an amount at all (letters, an exponent, two separators, groups of other lengths)
  TooManyDecimals,  // a digit other than 0 after the second decimal
  BeyondLimit,      // more than MaxAmountGrosze
};

// How the text writes the amount.
enum class AmountUnit {
  Zloty,   // złoty with at most two decimals
  Grosze,  // a whole number of grosze
};

struct AmountRead {
  long long grosze = 0;  // the amount (0 unless fault is None)
  AmountFault fault = AmountFault::None;
  bool ok() const { return fault == AmountFault::None; }
  // The amount as the tables store it: the double nearest to the grosze / 100.
  double value() const { return static_cast<double>(grosze) / 100.0; }
};

AmountRead readAmount(std::string_view text, AmountUnit unit = AmountUnit::Zloty);

// An amount column or field of an import file made ready for readAmount, the one preparation of every import: the
// blanks at its ends dropped (blanks, tabs, line ends, no-break blanks U+00A0 and U+202F), then a currency word
// "PLN" or "ZŁ" (any letter case) at its start or at its end, with the blanks between it and the number. The
// blanks inside the number stay for the reader's digit-group rule and anything else stays for the reader to
// refuse: "-1 234,56 PLN" gives "-1 234,56"; "12 34", "12<Tab>34" and "1E3" stay as they are; blanks alone or the
// currency word alone give "" (no amount).
std::string amountText(std::string_view field);

// Why an amount was refused, as a sentence for the messages of the imports ("" for None).
std::string amountFaultText(AmountFault fault, AmountUnit unit = AmountUnit::Zloty);

}  // namespace text
