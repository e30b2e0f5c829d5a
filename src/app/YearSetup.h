// The year set-up: before a company's year is opened, every table the year needs is made to exist and to hold
// its minimal rows. For a company and year given as arguments (the window takes the loaded ones,
// CompanyYearEdge.h) each missing table is created with its layout (qjTables.h) and filled from the first source that
// exists: a file of an earlier program version in the same folder (converted, then deleted), the same table of
// the previous year, a template of the SYSTEM folder, or built-in rows. The set-up also upgrades an old layout of
// Paramqj.db, rebuilds Fakt_kontrahn.db, adds the income-tax scale row of the year, marks the year as set up in
// the company's years list and returns the year's document and posting counters. The edge runs it once per
// company and year in a run (InitialisedYear).
//
// Only a missing table is made. A file that is there and cannot be read as a table - emptied by a crash or a full
// disk, cut short, no table file at all - whether the table itself or a source it would be made from, is left as
// it is and named in the damaged-table message; the tables that the opening of the company-year reads next (the
// headers, lines, accounts, contractors and their companions, the parameters, the company register) are left to
// the opening's own message, so that the user is told once.
//
// Tables are prepared in a fixed order; a table that fails is reported and the set-up goes on with the next
// one. Every table is built complete or not at all (db::TableBuild): it is filled under a temporary name and
// appears under its own name only when complete, and the old-version file it was converted from is deleted
// only then. When filling fails, nothing changes and the source stays for the next set-up to try again; a
// set-up stopped at any point (the process killed) is finished by the next one. A table an earlier program
// version left without rows while the old file it converts is still there is built again from that file, and
// so is a Paramqj.db layout upgrade such a version left half-done ("Paramqj.db.old" set aside).
//
// The window TORokTransH (qjRoktrans.h) runs this while it is created; the user sees only its messages and
// the question which chart of accounts a year without one takes, which come through YearSetupPrompts.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace db {
class Table;
}

// How the set-up talks to the user.
struct YearSetupPrompts {
  // A warning box (caption, text with lines joined by "\r").
  std::function<void(const std::string& caption, const std::string& text)> warning;
  // The chart question: Yes (true) takes the extended chart Kontaqj1.db, No the simplified Kontaqj2.db.
  std::function<bool(const std::string& caption, const std::string& text)> askYesNo;
  // A table-engine error that stopped a table's preparation, shown as the application shows an exception.
  std::function<void(std::exception_ptr error)> failed;
};

// The installation's defaults for the start company, the default contractor and the default postal code.
namespace YearSetupDefaults {
inline constexpr const char* PostCode = "00-001";
inline constexpr const char* PostOffice = "Warszawa";
inline constexpr const char* County = "Warszawa";
inline constexpr const char* Voivodeship = "mazowieckie";
inline constexpr const char* Town = "Warszawa";
inline constexpr const char* Commune = "Warszawa";
inline constexpr const char* TaxOfficeCode = "1435";
}  // namespace YearSetupDefaults

// The company and year to set up and the folders the set-up takes its templates from.
struct YearSetupPlace {
  std::string companyFolder;  // the company's folder (CompanyFolder)
  std::string yearText;       // the year's folder name (YearText)
  int currentYear = 0;        // the year as a number (CurrentYear)
  std::string systemFolder;   // DataRoot + SystemFolderName
  std::string paramFolder;    // DataRoot + "-PARAM-"
};

// The counters of the year's headers (Rejestrqj.db: NRLP and the row count - 1 of the last row, its DOWOD and
// DATAD) and postings (the last IDNOTY of Notyqj.db), each nothing when its table could not be read.
struct HeaderCounters {
  int NrlpCounter = 0;
  int NrlpDataCounter = 0;
  std::string LastDocNumber;
  std::string LastDocDate;
};
struct YearSetupCounters {
  std::optional<HeaderCounters> headers;
  std::optional<int> PostingIdCounter;
};

// The year folder and the company's WSPOLNY folder, made when missing.
void MakeYearFolders(const YearSetupPlace& place);

// The year of a year folder's name (0 when it is none).
int WorkYearOf(const std::string& yearText);

// The whole set-up of `place` (steps in the order above), its folders made first. Reads and writes nothing of
// the program-wide state.
YearSetupCounters RunYearSetup(const YearSetupPlace& place, const YearSetupPrompts& prompts);

// Appends the built-in parameter row of a year to the open Paramqj.db and posts it: the row a year takes when
// nothing earlier exists (ROK = yearText, the year's VAT rates, income-tax rate 19, the default account
// prefixes, full VAT deduction, opening balance on 1 January, numbering per group and month). The settings
// dialog appends it too, for a year whose row is missing. Raises db::Error when the row cannot be written.
void AppendBuiltInParamRow(db::Table& paramqj, const std::string& yearText, int currentYear);

// An account symbol of an earlier year or version: Polish letters folded, only "-", digits and "A".."Z" kept
// (empty when nothing is left).
std::string ConvertedAccountSymbol(std::string_view oldSymbol);
