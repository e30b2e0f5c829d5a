// The rules of account symbols: how the mask of an account class cuts the analytic part into segments, how the
// new-account dialog (TONewKontoH) turns what was typed into one symbol, and the cleaning the chart of accounts
// applies to that symbol before it adds the account.
//
// A symbol is at most 20 characters: three digits of the synthetic account (the first is the account class),
// "-", then the analytic part. Each class has one of three masks ("9" a digit, "X" a digit or letter):
//
//   mask 0  "999-XXXXXXXXXXXXXXXX"   no two-digit segment,  a free tail of up to 16 characters
//   mask 1  "999-99-XXXXXXXXXXXXX"   one segment,           a tail of up to 13
//   mask 2  "999-99-99-XXXXXXXXXX"   two segments,          a tail of up to 10
//
// Any other mask number has no text and no segments: the dialog then hands the proposal back as it came.
// A stored symbol holds only "-", "0".."9" and "A".."Z".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the new-account dialog shows for a mask: the number of two-digit segments after the synthetic part and
// the longest free tail.
struct MaskLayout {
  int segments = 0;
  int tailLength = 16;
};

// The layout of mask 0, 1 or 2; nothing for any other number.
std::optional<MaskLayout> LayoutOfMask(long long maskNo);

// A segment as it is left: a first character that is not a digit becomes "0"; otherwise a second character
// that is not a digit makes the segment "0" and the first digit; a second character that is still not a digit
// becomes "0". "  " -> "00", "5 " -> "05", " 5" -> "05", "12" -> "12". A shorter text counts as padded with
// blanks.
std::string NormalizeSegment(std::string_view text);

// The whole symbol the dialog hands back when it is confirmed, by mask number: 0 synthetic + "-" + tail;
// 1 synthetic + "-" + segment 1 + "-" + tail; 2 synthetic + "-" + segment 1 + "-" + segment 2 + "-" + tail
// (segments normalised, so a blank one is "00"; an empty tail leaves the trailing "-"). Nothing for any other
// mask number: the proposal stays as it was.
std::optional<std::string> ComposeAccountSymbol(long long maskNo, std::string_view synthetic, std::string_view segment1,
                                                std::string_view segment2, std::string_view tail);

// The tail a proposal gives a mask-0 class: its characters from the fifth on ("201-ABCDE" -> "ABCDE"), empty
// for a proposal of at most four characters.
std::string ProposalTail(std::string_view proposal);

// The questions the cleaning may put to the user.
struct AccountSymbolPrompts {
  // A Yes/No question (information icon); true for Yes.
  std::function<bool(std::string_view caption, std::string_view text)> askYesNo;
  // A warning box.
  std::function<void(std::string_view caption, std::string_view text)> warning;
};

inline constexpr std::string_view DroppedCharactersCaption = "Pytanie ?";
inline constexpr std::string_view LeadingDigitsCaption = "Uwaga !";
inline constexpr std::string_view LeadingDigitsWarning = "Trzy pierwsze znaki konta muszą być cyfrowe [ 0..9 ] ";

// The question asked when the cleaning dropped characters, naming the symbol as it is kept.
std::string DroppedCharactersQuestion(std::string_view kept);

// The text upper-cased with the Polish letters folded, keeping only "-", "0".."9" and "A".."Z" ("301-zł/a" ->
// "301-ZLA"): the symbol an account of another chart enters this one with.
std::string ReduceAccountSymbol(std::string_view text);

// The symbol as the chart adds it, or nothing when it is refused. A symbol shorter than three characters is
// refused without a message. Otherwise it is upper-cased with the Polish letters folded (silently); when any
// character other than "-", "0".."9" and "A".."Z" has to be dropped, the user is asked whether the symbol
// without them is to be added (No refuses it, without a further message). A symbol whose first three characters
// are not all digits is then refused with the warning. An accepted symbol of exactly three characters gets "-".
std::optional<std::string> CleanAccountSymbol(std::string_view composed, const AccountSymbolPrompts& prompts);
