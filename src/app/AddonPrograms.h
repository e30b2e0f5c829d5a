// The programs of the family that this program starts but does not contain: the add-ons (started with the
// parameter file through the marker Wywolaj.log and the rename of their ".dll" to an ".exe") and the sibling
// programs (started with the marker Startprg.log, the cash program without one). Their file stems and their
// names in messages are this table's own; README.md lists them under what the program does not contain.
// Every file lies in the program folder (ProgramFolder).
#pragma once

#include <optional>
#include <string>
#include <vector>

// The add-ons by what they do. The declaration add-ons are not roles: each version of a declaration has a stem
// of its own (DeclarationAddonStem).
enum class AddonRole {
  InterestCalculator,      // "Kalkulator odsetkowy"
  Depreciation,            // fixed-asset depreciation, F6
  Equipment,               // equipment register, F7
  SalesRegister,           // sales VAT register (groups 10-15)
  PurchaseRegister,        // purchase VAT register (groups 20-23 and the fixed assets of 25-27)
  ExchangeDifferences,     // exchange differences, "-NBP-"
  Cit2,                    // CIT-2 declaration, print code 202
  BalanceSheetFull,        // print code 203
  BalanceSheetBudgetUnit,  // print code 204
  BalanceSheetSimplified,  // print code 206
  BalanceSheetMicro,       // print code 211
  BalanceSheetAnnex6,      // print code 214
  BalanceSheetAnnex4,      // print code 217
};

struct AddonProgram {
  AddonRole role;
  const char* stem;  // the file is stem + ".dll" while the add-on rests and stem + ".exe" while it starts
  int printCode;     // the print code that starts it from the print menus; 0 when a command of its own does
  const char* name;  // what it is, in the message that it is missing
};

// Every add-on role with its stem, in the order of AddonRole.
const std::vector<AddonProgram>& AddonPrograms();

// The stem of the role's add-on.
std::string AddonStem(AddonRole role);

// The role the print code starts (202, 203, 204, 206, 211, 214, 217); nothing for any other code.
std::optional<AddonRole> AddonRoleOfPrintCode(int printCode);

// What the add-on of a stem is, for the message that it is missing: the role's name, for a declaration add-on
// "deklaracja (wersja " + the code + ")", for any other stem the stem itself.
std::string AddonNameOfStem(const std::string& stem);

// The stem of the declaration add-on of a version code (DeclarationChoice.h): "QJDekl" + the code.
std::string DeclarationAddonStem(int version);

// The sibling programs.
enum class SiblingProgram { Invoicing, CashBook, Warehouse, Payroll, RevenueBook, LumpSum };

struct SiblingProgramInfo {
  SiblingProgram program;
  const char* button;  // the ribbon button of the add-ons tab (its caption is `name`)
  const char* stem;    // the program file is stem + ".exe"
  const char* name;    // the program's name in captions and messages
  bool adminOnly;      // only the administrator (operator "00") may start it
  bool marker;         // started through Startprg.log (all but the cash program)
};

// The six sibling programs in the order of their buttons.
const std::vector<SiblingProgramInfo>& SiblingPrograms();

// The entry of one sibling program.
const SiblingProgramInfo& SiblingProgramOf(SiblingProgram program);
