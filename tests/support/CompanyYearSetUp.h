// The smallest company-year of the program's tests, on real table files: the data root under a test's folder
// with its parameter folder and the SYSTEM folder of shipped tables, the program-wide state naming the company
// and the year, and the year set up from them as the start-up sets it up (the simplified chart).
//
//   TempFolder root;
//   qj.CompanyCaption = "...";                 // anything else the test's windows read, set first
//   testyear::SetUpCompanyYear(root.path());  // FIRMA, 2019, June: the tables of FK/FIRMA/2019 exist
#pragma once

#include <string>

struct YearSetupPrompts;

namespace testyear {

// Which of the shipped SYSTEM tables the data root receives.
enum class SystemTables {
  Chart,  // the tables the year set-up reads: the account types and masks, both charts, the postal codes
  All,    // the whole shipped SYSTEM folder
};

// The program-wide state naming the company `company` and its year under the data root `root` + "/FK/":
// DataRoot, SystemFolderName ("SYSTEM"), CompanySymbol, CompanyFolder, CurrentYear, YearText and MonthText. For a
// year whose tables the test makes itself; no folder is made.
void NameCompanyYear(const std::string& root, const std::string& company = "FIRMA", int year = 2019,
                     const std::string& month = "06");

// The data root `root` + "/FK/" with its folders "-PARAM-" and "SYSTEM" (holding `tables`); qj names it, its
// SYSTEM folder and the company `company` (DataRoot, SystemFolderName, CompanySymbol, CompanyFolder).
void ShipCompanyData(const std::string& root, const std::string& company = "FIRMA",
                     SystemTables tables = SystemTables::Chart);

// The year `year` of the company qj names, with the month `month` loaded, set up by the year set-up: a warning
// or a table it could not prepare fails the test, the chart question is answered No.
void SetUpYear(int year = 2019, const std::string& month = "06");
// The same with the set-up's prompts of the caller.
void SetUpYear(int year, const std::string& month, const YearSetupPrompts& prompts);

// Both: the company FIRMA in `root` with the year 2019 set up, June loaded.
inline void SetUpCompanyYear(const std::string& root, int year = 2019, const std::string& month = "06") {
  ShipCompanyData(root);
  SetUpYear(year, month);
}

}  // namespace testyear
