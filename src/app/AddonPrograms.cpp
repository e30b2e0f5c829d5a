// The table of the add-on and sibling programs.
#include "AddonPrograms.h"

#include <cassert>

// Keeps two fixed tables, built on first use and not changed afterwards, and answers lookups over
// them: an add-on by role, print code or stem, a sibling program by its enum value. The enum value
// serves directly as the row index, so the rows must stand in enum order. Declaration add-ons have
// no row: their stem is composed from the version number, and the number is cut out of the stem
// again when a message has to name them.
const std::vector<AddonProgram>& AddonPrograms() {
  static const std::vector<AddonProgram> programs = {
      {AddonRole::InterestCalculator, "QJKalkOds", 0, "Kalkulator odsetkowy"},
      {AddonRole::Depreciation, "QJAmort", 0, "Amortyzacja środków trwałych"},
      {AddonRole::Equipment, "QJWyposaz", 0, "Ewidencja wyposażenia"},
      {AddonRole::SalesRegister, "QJRejSprz", 0, "Rejestr sprzedaży VAT"},
      {AddonRole::PurchaseRegister, "QJRejZak", 0, "Rejestr zakupów VAT"},
      {AddonRole::ExchangeDifferences, "QJNbp", 0, "NBP - bankowe różnice kursowe"},
      {AddonRole::Cit2, "QJCit2", 202, "Deklaracja CIT-2"},
      {AddonRole::BalanceSheetFull, "QJBilans", 203, "Bilans pełny"},
      {AddonRole::BalanceSheetBudgetUnit, "QJBilansBud", 204, "Bilans jednostki budżetowej"},
      {AddonRole::BalanceSheetSimplified, "QJBilansUpr", 206, "Bilans uproszczony"},
      {AddonRole::BalanceSheetMicro, "QJBilansMikro", 211, "Bilans jednostki mikro"},
      {AddonRole::BalanceSheetAnnex6, "QJBilansOP", 214, "Bilans organizacji pozarządowej (zał. 6)"},
      {AddonRole::BalanceSheetAnnex4, "QJBilansZ4", 217, "Bilans jednostki mikro (zał. 4)"},
  };
  return programs;
}

std::string AddonStem(AddonRole role) {
  // The role is the index: InterestCalculator reads row 0, Cit2 row 6. The assert stops on a row
  // out of order, but with NDEBUG it is gone and the stem of another add-on would be returned.
  const AddonProgram& p = AddonPrograms()[static_cast<std::size_t>(role)];
  assert(p.role == role);
  return p.stem;
}

std::optional<AddonRole> AddonRoleOfPrintCode(int printCode) {
  // Six rows carry print code 0, meaning no code. Without the test for 0, a call with 0 would
  // answer InterestCalculator, the first of them.
  for (const AddonProgram& p : AddonPrograms())
    if (p.printCode != 0 && p.printCode == printCode) return p.role;
  return std::nullopt;
}

std::string DeclarationAddonStem(int version) { return "QJDekl" + std::to_string(version); }

std::string AddonNameOfStem(const std::string& stem) {
  for (const AddonProgram& p : AddonPrograms())
    if (stem == p.stem) return p.name;
  // The same prefix as in DeclarationAddonStem, so the two change together. Searching backwards
  // from position 0 can match only at the start: "QJDekl12" gives "deklaracja (wersja 12)".
  const std::string declaration = "QJDekl";
  if (stem.rfind(declaration, 0) == 0) return "deklaracja (wersja " + stem.substr(declaration.size()) + ")";
  return stem;
}

const std::vector<SiblingProgramInfo>& SiblingPrograms() {
  // SiblingProgramOf indexes this table by enum value, so a new program takes the same place here
  // and in SiblingProgram.
  static const std::vector<SiblingProgramInfo> programs = {
      {SiblingProgram::Invoicing, "RibBtnDodFaktury", "QJFaktury", "QJ Faktury", false, true},
      {SiblingProgram::CashBook, "RibBtnDodKasa", "QJKasa", "QJ Kasa", false, false},
      {SiblingProgram::Warehouse, "RibBtnDodMagazyn", "QJMagazyn", "QJ Magazyn", false, true},
      {SiblingProgram::Payroll, "RibBtnDodPlace", "QJPlace", "QJ Płace", true, true},
      {SiblingProgram::RevenueBook, "RibBtnDodKPiR", "QJKPiR", "QJ KPiR", true, true},
      {SiblingProgram::LumpSum, "RibBtnDodRyczalt", "QJRyczalt", "QJ Ryczałt", true, true},
  };
  return programs;
}

const SiblingProgramInfo& SiblingProgramOf(SiblingProgram program) {
  const SiblingProgramInfo& p = SiblingPrograms()[static_cast<std::size_t>(program)];
  assert(p.program == program);
  return p;
}
