// The rules of the new-number dialog.
#include "NewNumber.h"

#include "Wfkproc.h"
#include "text/numfmt.h"

namespace {

std::string piece(std::string_view number, std::size_t from, std::size_t length) {
  // substr throws when the start lies past the end, so a short or empty number yields an empty
  // piece instead; a piece running over the end is merely cut.
  return from < number.size() ? std::string(number.substr(from, length)) : std::string();
}

}  // namespace

RegisterNumberPieces SplitRegisterNumber(std::string_view number) {
  // The offsets step over the separators: "10-03- 0008-SPV" gives "10", "03", "0008" and "-SPV".
  // The suffix keeps its hyphen, which is why CandidateNumber adds none before it.
  return {piece(number, 0, 2), piece(number, 3, 2), piece(number, 7, 4), piece(number, 11, 4)};
}

std::string CompleteSequence(std::string_view typed, int registerCounter) {
  std::string digits = PadLeftWith(typed, 4, "0");
  // With a proposal of 8, typing "7" gives "0007", while "0" or an empty box gives "0008".
  if (digits == "0000") digits = PadLeftWith(std::to_string(registerCounter), 4, "0");
  return digits;
}

std::string CandidateNumber(const RegisterNumberPieces& pieces, std::string_view sequence) {
  return pieces.group + "-" + pieces.month + "- " + std::string(sequence) + pieces.suffix;
}

int CounterAfterDialog(int registerCounter, std::string_view boxText) {
  const auto typed = text::parseInt(boxText);
  // Text that is no number, zero and negative values all fall back to the proposal.
  const int t = typed && *typed > 0 ? static_cast<int>(*typed) : registerCounter;
  // With a proposal of 8: typed 5 leaves 7, typed 12 leaves 12, and an empty box leaves 8.
  return registerCounter > t ? registerCounter - 1 : t;
}

std::string ExistingNumberText(std::string_view candidate, std::string_view found, std::string_view foundDate) {
  return "Podany symbol dokumentu <" + std::string(candidate) +
         "> już istnieje.\rSprawdź dowód : " + std::string(found) + "\rZ dnia: " + std::string(foundDate) +
         "\rWprowadź inny numer dokumentu. ";
}

std::string NewNumberCaption(int group, std::string_view monthName, std::string_view companySymbol,
                             std::string_view companyShortName) {
  return "Rejestr : " + std::to_string(group) + " - za m-c " + std::string(monthName) +
         "     dla firmy : " + std::string(companySymbol) + " - " + std::string(companyShortName);
}
