/*
 * Fills the company variables of the printouts from the given program state; the two name parts
 * are joined by one space, even when the second is empty.
 */
#include "PrintedCompany.h"

report::CompanyVariables CompanyVariablesOf(const ProgramState& state) {
  return {.system = state.SystemCaption,
          .city = state.CompanyCity,
          .printDate = state.PrintDate,
          .name = state.CompanyName1 + " " + state.CompanyName2,
          .address = state.CompanyAddress,
          .nip = state.CompanyNip,
          .bankAccount = state.CompanyBankAccount,
          .shortName = state.CompanyShortName};
}
