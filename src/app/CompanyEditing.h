// The company register and the year parameters as the company backstage view edits them, without its widgets:
// the rules the view applies to the register's row of the loaded company (Uzytk_QJ.db), to the postal codes of
// the year (Miastau.db) and to the year's parameter row (Paramqj.db), as plain functions over open tables that
// tests call directly.
//
//   * The account fields' defaults: a field left empty or shorter than three characters takes its default.
//   * The company's postal code: a code of the form NN-NNN missing from the postal codes is added (code only).
//   * The NIP check: an empty NIP becomes the company's symbol; a NIP held by another company that is a VAT
//     payer (VATOWIEC "0") is refused and replaced by the symbol; the placeholder "0000000000" a new company
//     starts with is no NIP and never a duplicate.
//   * A new company: its symbol (letters and digits, capitals, at most 8), the reserved "SYSTEM", a symbol
//     already there; the register row with its defaults and the company's folders.
//   * The deletion refusals (the loaded company, "WZOR") and the question naming the row.
//   * The opening-balance month: the new DataBO, the fiscal-year variables and the opening-balance document.
//   * The business-register look-up: the differing values copied into the company row and its postal code.
//   * Closing the view: the year's parameter row written (appended first when the year has none) and the
//     program-wide company and year values taken from the rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CompanyYear.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"

// ---- account fields --------------------------------------------------------------------------------------------

// The account fields of the year parameters with their defaults, in the order of the view's fields.
const std::vector<std::pair<std::string, std::string>>& AccountFieldDefaults();

// The value an account field keeps when left: its default when `value` is shorter than 3 characters, else
// `value` as it stands. A field that is no account field keeps `value`.
std::string AccountFieldValue(std::string_view field, std::string_view value);

// The key filter of the account fields: digits, the comma and backspace pass; any other key is dropped.
bool AccountFieldKeyAccepted(char32_t ch);

// ---- postal codes ----------------------------------------------------------------------------------------------

// A company's postal code the postal-code table takes: 6 characters with "-" as the third.
bool IsCompanyPostCodeForm(std::string_view kod);

// Adds a row holding only KOD = `kod` to the open postal-code table when the code is missing and has the form
// NN-NNN; the table's cursor is left on the code's row when there is one. True when a row was added.
bool EnsureCompanyPostCode(db::Dataset& MiastauT, std::string_view kod);

// POCZTA of the postal-code row of `kod` in the open table (the cursor moves to it); empty when missing.
std::string PostOfficeOf(db::Dataset& MiastauT, std::string_view kod);

// ---- NIP -------------------------------------------------------------------------------------------------------

struct NipCheckResult {
  bool rejected = false;    // the NIP belongs to another VAT-payer company
  bool emptied = false;     // the field was empty and took the company's symbol
  std::string otherFolder;  // the company holding the NIP (rejected only)
};

// "Podany symbol NIP już istnieje dla firmy : ..." naming the company that holds the NIP.
std::string NipTakenText(std::string_view folder, std::string_view shortName);

// Checks NIP of the register's current row (the loaded company `loadedSymbol`, in edit or not). An empty NIP
// first takes the symbol, with the warning "Pole nie może byc puste.   ". A NIP held by another company whose
// VATOWIEC is "0", however either is written (by its key, text::nipKey), is refused with its warning, and the
// row's NIP is set to the symbol and posted. A placeholder (zeros only, as the start company and a new company
// hold) is no NIP: it is kept and matches no other company. The register's cursor stays on the row.
NipCheckResult CheckCompanyNipUnique(db::Dataset& UzytkowT, std::string_view loadedSymbol, const WarningPrompt& warn);

// The NIP's key holds nothing but zeros: the placeholder "0000000000", not a real NIP.
bool IsPlaceholderNip(std::string_view nip);

// The save of the company row: an empty KOD becomes "00-000" with MIASTO "DOMYŚLNE MIASTO"; an empty short name
// and an empty NIP become the company's symbol; the row is posted.
void SaveCompanyRowDefaults(db::Dataset& UzytkowT, std::string_view companySymbol);

// ---- new company and deletion ----------------------------------------------------------------------------------

inline constexpr const char* ReservedSystemSymbol = "SYSTEM";

// The symbol of a new company as typed: letters A..Z (made capitals) and digits only, at most 8 characters.
std::string NewCompanySymbolText(std::string_view typed);

// Appends the new company `typedSymbol` (taken as NewCompanySymbolText) to the open register and makes its
// folders DataRoot + symbol and its WSPOLNY. Refused with a warning: "SYSTEM", a symbol already there. Nothing
// for an empty symbol. Returns the symbol added, or nothing. The register's cursor is left on the new row.
std::optional<std::string> AddCompany(db::Dataset& UzytkowT, std::string_view typedSymbol, const WarningPrompt& warn);

// The refusal text of deleting `focused` while `loaded` is loaded ("Nie można usunąć bieżącej firmy.", "Nie
// można usunąć domyślnych zapisów."), or nothing when it may be deleted.
std::optional<std::string> CompanyDeletionRefusal(std::string_view focused, std::string_view loaded);

// The question before the register row is deleted.
std::string CompanyDeletionQuestion(std::string_view folder, std::string_view shortName);

// The warning of editing a company other than the loaded one; `fromButton` names <Zapisz>, else <Edytuj>.
std::string OtherCompanyEditText(std::string_view loadedSymbol, bool fromButton);

// ---- opening-balance month -------------------------------------------------------------------------------------

// The opening-balance date that the month `comboText` ("04") gives: the stored date's year, the month, day 01.
std::string OpeningBalanceDateFor(std::string_view storedDataBO, std::string_view comboText);

// (The fiscal year of a date is FiscalYearOf, CompanyYear.h; the window leaves it through CompanyYearEdge.h.)

// Moves the opening-balance document "00-00-00000-BO" of the open headers (their filter switched off) to
// `date`: DATAD and DATAR, posted. True when the document was there.
bool MoveOpeningBalanceDocument(db::Dataset& headers, const std::string& date);

// ---- business-register look-up ---------------------------------------------------------------------------------

// NAZWA1 and NAZWA2 of a name: the whole name and nothing when it has at most 60 characters, else the first 60
// characters and the rest.
std::pair<std::string, std::string> SplitCompanyName(std::string_view name);

// Copies every fetched value that differs from the company row's into it (the row put in edit mode and left
// there): REGON, NAZWASKR and NAZWA1/NAZWA2 (SplitCompanyName), KOD, MIASTO, ULICA, NRDOM, NRLOK, GMINA; a
// changed postal code is added to the postal codes (EnsureCompanyPostCode); then the postal-code row of the
// row's KOD takes POCZTA, POWIAT and WOJEW and is posted.
void ApplyFetchedCompanyData(db::Dataset& UzytkowT, db::Dataset& MiastauT, const CompanyRegisterData& fetched);

// ---- closing the view ------------------------------------------------------------------------------------------

// Writes the year's parameter row of the open ParamT (ROK = `yearText`, VATKWART 1 or 0 by `quarterly`, and any
// pending edit of the row), appending the year's built-in row first when the year has none, so that no other
// year's row is changed; then takes the row's values into `values` (QuarterlyVat, CostSettlementAccount, the
// prefixes, DeductionRatio, the VAT accounts, YearCitRate, CitRate; the others are left as they are). Returns
// CITPIT.
std::string WriteYearParametersOnClose(db::Table& ParamT, const std::string& yearText, int currentYear, bool quarterly,
                                       YearParameterValues& values);

// (The company values of the register's current row are CompanyRowOf, CompanyYear.h.)
