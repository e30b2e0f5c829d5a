/*
 * Writes the company's lines into a band as template text and, separately, answers the names that
 * stand there in brackets from a CompanyVariables. The two halves meet only through those names,
 * so a name changed in the band text must change in the lookup table too.
 */
#include "report/CompanyHeader.h"

#include <utility>

#include "text/polish.h"

namespace report {

void CompanyPageHeader(Band& b, double width, double nameWidth, std::string_view placeAndDate) {
  b.text(0, 0, nameWidth, 5, "[NazwaUPar1]").size(10).makeBold();
  b.text(nameWidth, 0, width - nameWidth, 5, std::string(placeAndDate)).size(8).right();
  b.text(0, 5, nameWidth, 4, "[AdresUPar]").size(8);
  b.text(0, 9, nameWidth, 4, "NIP : [NIPUPar]").size(8);
}

std::optional<Value> CompanyVariable(const CompanyVariables& company, std::string_view name) {
  // Pointers into `company`, so that only the matching string is copied.
  const std::pair<const char*, const std::string*> variables[] = {
      {"SystemPar", &company.system},     {"MiastoWDR", &company.city},      {"DataWydr", &company.printDate},
      {"NazwaUPar1", &company.name},      {"AdresUPar", &company.address},   {"NIPUPar", &company.nip},
      {"RACHUPAR", &company.bankAccount}, {"NazSkrUPar", &company.shortName}};
  for (const auto& [variable, value] : variables)
    if (text::equalNoCase(name, variable)) return Value(*value);
  return std::nullopt;
}

}  // namespace report
