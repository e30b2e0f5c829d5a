// What every printout of the program says of the company: its lines at the top of a page and its variables.
// (The page footer the printouts share is report::StandardPageFooter, Report.h.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/Report.h"

namespace report {

// The company's lines at the top of a page, `width` millimetres wide: its name ([NazwaUPar1], 10 points, bold) on
// the left in `nameWidth` and `placeAndDate` at the right of the same line (8 points), its address ([AdresUPar])
// and "NIP : [NIPUPar]" under the name (8 points). The band's height and what follows are the printout's own.
void CompanyPageHeader(Band& b, double width, double nameWidth = 125,
                       std::string_view placeAndDate = "[MiastoWDR], dnia [DataWydr]");

// The company's variables of every printout, as the program knows them when it prints.
struct CompanyVariables {
  std::string system;       // SystemPar: the program's caption
  std::string city;         // MiastoWDR: where the printout is made
  std::string printDate;    // DataWydr
  std::string name;         // NazwaUPar1: both lines of the company's name
  std::string address;      // AdresUPar
  std::string nip;          // NIPUPar
  std::string bankAccount;  // RACHUPAR
  std::string shortName;    // NazSkrUPar
};

// The value of the company variable `name` (letter case aside), or nothing when `name` is no company variable.
std::optional<Value> CompanyVariable(const CompanyVariables& company, std::string_view name);

}  // namespace report
