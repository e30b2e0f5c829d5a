// The rules of the new-number dialog TODowRR2H as plain code: the pieces of a proposed number of numbering mode
// "1" ("10-03- 0008-SPV": group, month, four-digit sequence, suffix), the typed sequence completed to four
// digits, the candidate number, the counter the dialog leaves for the month's store, and its texts.
#pragma once

#include <string>
#include <string_view>

// A number of mode "1" cut at characters 1-2 (group), 4-5 (month), 8-11 (sequence) and 12-15 (suffix).
struct RegisterNumberPieces {
  std::string group, month, sequence, suffix;
};
RegisterNumberPieces SplitRegisterNumber(std::string_view number);

// The typed sequence padded on the left with "0" to four digits; "0000" (an empty box too) becomes the proposed
// sequence `registerCounter`.
std::string CompleteSequence(std::string_view typed, int registerCounter);

// Group, "-", month, "- ", the four digits and the suffix.
std::string CandidateNumber(const RegisterNumberPieces& pieces, std::string_view sequence);

// The counter the dialog leaves when it closes with `boxText` in the number box (empty: the proposal): a lower
// number than the proposal leaves the stored counter (the proposal less one), so that filling a gap does not
// advance the month; otherwise the typed number.
int CounterAfterDialog(int registerCounter, std::string_view boxText);

// The warning on a number the month already holds.
std::string ExistingNumberText(std::string_view candidate, std::string_view found, std::string_view foundDate);

// The dialog's caption: "Rejestr : " + group + " - za m-c " + month name + "     dla firmy : " + symbol + " - "
// + short name.
std::string NewNumberCaption(int group, std::string_view monthName, std::string_view companySymbol,
                             std::string_view companyShortName);
